#pragma once
// Demo motion: moves its object at a constant velocity and bounces off the edges of an area.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace app {

class Bouncer : public eng::Component {
public:
    glm::vec2 velocity{300.f, 220.f};          // world units per second
    glm::vec4 area{0.f, 0.f, 1920.f, 1080.f};  // xMin, yMin, xMax, yMax its centre stays in

protected:
    void Update() override;
};

}  // namespace app
