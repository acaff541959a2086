#pragma once
// A level's warning catalogue (authored, read-only). Levels pick a warning by its position.

#include <vector>

#include "game/assistant/WarnData.hpp"

namespace game {

class WarnSo {
public:
    std::vector<WarnData> WarnDatas;

    int GetCount() const { return static_cast<int>(WarnDatas.size()); }
    // The warning at `position`, or none (with an error in the log) when the catalogue is too
    // short: a level's catalogue must hold every position the level uses.
    const WarnData* GetWarnData(int position) const;
};

}  // namespace game
