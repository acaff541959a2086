#pragma once
// One message of the chat script: a received one, or one of the player's (also the texts of
// reply choices). The text is rich text and may hold links.

#include <string>

namespace game {

struct MessageData {
    int messageId = 0;
    bool IsSend = false;  // true: the player's, shown on the sending side
    std::string text;
};

}  // namespace game
