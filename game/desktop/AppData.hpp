#pragma once
// One application of the catalogue: id, display name (rich text, may hold "<br>") and picture.

#include <string>

#include "engine/ui/Sprite.hpp"

namespace game {

struct AppData {
    int AppId = -1;
    std::string AppName;
    eng::SpritePtr AppSprite;

    AppData() = default;
    // A record from a name alone: id -1, no picture.
    explicit AppData(std::string str) : AppId(-1), AppName(std::move(str)) {}
    AppData(int id, std::string name, eng::SpritePtr sprite)
        : AppId(id), AppName(std::move(name)), AppSprite(std::move(sprite)) {}
};

}  // namespace game
