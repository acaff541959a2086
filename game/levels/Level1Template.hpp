#pragma once
// The template of level 1: the level on a plain root object with the UI layer of the beach
// game's launch (BlackScreenLaunch::Build), above the windows and the task bar (a game started
// full screen covers the whole desktop; the assistant's hints stay above it).

#include "engine/core/Template.hpp"
#include "game/levels/BlackScreenLaunch.hpp"
#include "game/levels/Level1Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level1Template {
public:
    static constexpr int kLevelOrder = BlackScreenLaunch::kLevelOrder;

    static eng::Template Build(const Level1Data& data, const LevelArt& art);
};

}  // namespace game
