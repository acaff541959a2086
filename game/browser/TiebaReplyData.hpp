#pragma once
// One reply of a forum thread: who wrote it (their avatar) and what they wrote (rich text).

#include <string>

#include "engine/ui/Sprite.hpp"

namespace game {

struct TiebaReplyData {
    eng::SpritePtr avatar;
    std::string replyText;
};

}  // namespace game
