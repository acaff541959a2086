#pragma once
// One warning of a level's catalogue: the icon and the (rich) text the warning dialog shows.

#include <string>

#include "engine/ui/Sprite.hpp"

namespace game {

struct WarnData {
    eng::SpritePtr WarnIcon;
    std::string WarnText;  // may hold markup
};

}  // namespace game
