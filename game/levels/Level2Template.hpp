#pragma once
// The template of level 2: the level on a plain root object with the two UI layers of the farm
// game's launch (DisplayModeLaunch::Build), both above the windows and the task bar and below
// the assistant's hints.

#include "engine/core/Template.hpp"
#include "game/levels/DisplayModeLaunch.hpp"
#include "game/levels/Level2Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level2Template {
public:
    static constexpr int kLaunchOrder = DisplayModeLaunch::kLaunchOrder;
    static constexpr int kLevelOrder = DisplayModeLaunch::kLevelOrder;

    static eng::Template Build(const Level2Data& data, const LevelArt& art);
};

}  // namespace game
