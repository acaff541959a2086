#pragma once
// One reply choice at the end of a segment.

namespace game {

struct ChatReplyData {
    int replyId = 0;         // told to the current level when chosen
    int messageId = 0;       // labels the button; posted when chosen
    int nextSegmentId = -1;  // the answering segment; -1: none
};

}  // namespace game
