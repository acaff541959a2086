#pragma once
// A contact's history as a save would keep it. The chat keeps no history between runs, so
// nothing reads or writes it yet.

#include <vector>

namespace game {

struct FriendSaveData {
    int FriendId = -1;
    std::vector<int> messagesId;
};

}  // namespace game
