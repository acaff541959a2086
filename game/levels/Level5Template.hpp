#pragma once
// The template of level 5: the level on a plain root object with the UI layer of the beach
// game's launch (BlackScreenLaunch::Build), the same as level 1's; its black screen also covers
// the virus's spreading.

#include "engine/core/Template.hpp"
#include "game/levels/Level5Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level5Template {
public:
    static eng::Template Build(const Level5Data& data, const LevelArt& art);
};

}  // namespace game
