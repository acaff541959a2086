#pragma once
// The scene's one light: content drawn with a lit material is multiplied by colour x intensity.
// Without a light, lit content draws as if under white light of intensity 1.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class GlobalLight : public Component {
public:
    glm::vec3 color{1.f};
    float intensity = 1.f;

    // colour x intensity: what lit content is multiplied by.
    glm::vec3 tint() const { return color * intensity; }

    // The first enabled light of a world, or nullptr.
    static GlobalLight* Main(const World& world);
    // The tint of the world's light, white when it has none.
    static glm::vec3 TintOf(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
