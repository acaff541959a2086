#pragma once
// The start-up demo shown until the desktop exists: a window on a teal desktop with Chinese
// text (a coloured word and a link), the monitor picture, a button and a moving square.

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Sprite.hpp"

namespace app {

class DemoScene {
public:
    // Builds the scene in `world`; pictures come from `assetDir` (the build's asset folder).
    // False, with the reason in the log, when a picture is missing.
    static bool Build(eng::World& world, const std::string& assetDir);
    // The pictures it uses, for packing at start.
    static std::vector<eng::SpritePtr> Sprites(const eng::World& world);
};

}  // namespace app
