#pragma once
// One run of messages in a contact's conversation, ending with its reply choices.

#include <vector>

#include "game/chat/ChatReplyData.hpp"

namespace game {

struct MessageSegment {
    int SegmentId = -1;
    int FriendId = -1;
    std::vector<int> messageIdList;        // playing order
    std::vector<ChatReplyData> replyList;  // button order
};

}  // namespace game
