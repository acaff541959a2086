/*
 * Play puts a pooled object back to full size and opacity, activates it and starts Run, which
 * changes scale and alpha each frame until it deactivates the object.
 */
#include "game/shooter/EnemyPuff.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace game {

void EnemyPuff::Play(glm::vec3 position, const eng::SpritePtr& sprite) {
    transform().SetPosition(position);
    transform().SetLocalScale(glm::vec3(1.f));
    if (eng::Image* picture = image.get()) {
        picture->sprite = sprite;
        picture->color = glm::vec4(1.f);
    }
    gameObject().SetActive(true);
    // A routine left from an earlier play would keep fading the picture and switch the object off
    // too early.
    StopAllRoutines();
    StartRoutine(Run());
}

eng::Routine EnemyPuff::Run() {
    float elapsed = 0.f;
    while (elapsed < kSeconds) {
        const float t = std::clamp(elapsed / kSeconds, 0.f, 1.f);
        // Halfway, at 0.1 s, t is 0.5, giving scale 1.4 and alpha 0.5.
        transform().SetLocalScale(glm::vec3(1.f + kGrowth * t, 1.f + kGrowth * t, 1.f));
        if (eng::Image* picture = image.get()) picture->color.a = 1.f - t;
        co_await eng::NextFrame();
        elapsed += static_cast<float>(world().deltaTime());
    }
    gameObject().SetActive(false);
}

}  // namespace game
