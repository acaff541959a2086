#pragma once
// The application catalogue: id 0 is the chat, id 1 the browser, the others the levels' games;
// the simulator record is the final level's own application.

#include <vector>

#include "game/desktop/AppData.hpp"

namespace game {

class ApplicationSo {
public:
    std::vector<AppData> apps;
    AppData simulatorAppdata;

    // The record at position `id` if it carries that id, else the first with that id, else a
    // placeholder named "找不到对应AppData" (and a log line). Never none.
    AppData GetAppDataById(int id) const;
    int GetCount() const { return static_cast<int>(apps.size()); }
};

}  // namespace game
