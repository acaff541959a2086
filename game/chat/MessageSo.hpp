#pragma once
// The chat script: contacts, the player's own record, segments and messages. Read-only once
// loaded; the chat keeps references into it (hold it through a shared pointer).

#include <vector>

#include "game/chat/FriendData.hpp"
#include "game/chat/MessageData.hpp"
#include "game/chat/MessageSegment.hpp"

namespace game {

class MessageSo {
public:
    std::vector<FriendData> friendsList;
    FriendData PlayerData;
    std::vector<MessageSegment> messageSegmentList;
    std::vector<MessageData> messageList;

    // By id: the record at the position equal to the id first, then the first from the start
    // that carries it; nothing for a negative id.
    const FriendData* GetFriendById(int id) const;
    const MessageData* GetMessageById(int id) const;
    const MessageSegment* GetSegmentById(int id) const;
};

}  // namespace game
