#pragma once
// One forum thread: its id (levels show threads by it), its title and its replies in display
// order. A reply may be missing; its row is then left out.

#include <optional>
#include <string>
#include <vector>

#include "game/browser/TiebaReplyData.hpp"

namespace game {

struct PostData {
    int postId = 0;
    std::string MainTitleText;
    std::vector<std::optional<TiebaReplyData>> replyList;
};

}  // namespace game
