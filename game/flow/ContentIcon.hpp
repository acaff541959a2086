#pragma once
// The picture and tint of one completion-panel row.

#include <glm/glm.hpp>

#include "engine/ui/Sprite.hpp"

namespace game {

struct ContentIcon {
    eng::SpritePtr sprite;
    glm::vec4 color{1.f, 1.f, 1.f, 1.f};
};

}  // namespace game
