#pragma once
// One bullet of the player's weapon: flies straight (moved by its transform), hits the first
// enemy whose body it touches and goes back to the pool, or after five seconds.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/ui/Image.hpp"

namespace game {

class PlayerBullet : public eng::Component, public eng::ContactListener {
public:
    static constexpr float kLifetime = 5.f;

    eng::Handle<eng::Image> spriteView;
    float Damage = 20.f;
    float time = 0.f;  // age, seconds
    float Strength = 150.f;
    glm::vec2 Speed{0.f};  // units per second

    // Takes the picture and values, stands at `position` and flies.
    void Init(eng::SpritePtr sprite, float damage, float strength, glm::vec3 position,
              glm::vec2 speed);

    void OnTriggerEnter2D(eng::Collider2D& other) override;

protected:
    void Update() override;
};

}  // namespace game
