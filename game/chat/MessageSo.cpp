/*
 * Looks up script records by id through one shared template, returning a pointer into the vectors,
 * valid only while the catalogue lives unchanged.
 */
#include "game/chat/MessageSo.hpp"

namespace game {

namespace {

template <class T, class Id>
const T* FindById(const std::vector<T>& list, int id, Id idOf) {
    if (id < 0) return nullptr;
    // Id 3 stored at position 3 is found without a scan; the negative check above keeps the cast
    // from wrapping.
    if (static_cast<size_t>(id) < list.size() && idOf(list[id]) == id) return &list[id];
    for (const T& item : list)
        if (idOf(item) == id) return &item;
    return nullptr;
}

}  // namespace

const FriendData* MessageSo::GetFriendById(int id) const {
    return FindById(friendsList, id, [](const FriendData& f) { return f.FriendId; });
}

const MessageData* MessageSo::GetMessageById(int id) const {
    return FindById(messageList, id, [](const MessageData& m) { return m.messageId; });
}

const MessageSegment* MessageSo::GetSegmentById(int id) const {
    return FindById(messageSegmentList, id, [](const MessageSegment& s) { return s.SegmentId; });
}

}  // namespace game
