#pragma once
// The assistant pet. Placeholder until the pop-up exists: it only remembers the hints it was
// asked to show, so callers can be checked.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace game {

class PetController : public eng::Component {
public:
    // Shows `text` at the world point `position` for `disappearTime` seconds. Placeholder:
    // records the call below.
    void ShowAtWithTextThenDisappear(glm::vec3 position, std::string text, float disappearTime);

    // The last hint asked for, and how many were asked for.
    int shownCount = 0;
    glm::vec3 lastPosition{0.f};
    std::string lastText;
    float lastDisappearTime = 0.f;
};

}  // namespace game
