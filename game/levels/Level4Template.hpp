#pragma once
// The template of level 4: the level on a plain root object with the two UI layers of the farm
// game's launch (DisplayModeLaunch::Build), the same as level 2's; the black screen on the
// launch's layer also covers the computer change.

#include "engine/core/Template.hpp"
#include "game/levels/Level4Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level4Template {
public:
    static eng::Template Build(const Level4Data& data, const LevelArt& art);
};

}  // namespace game
