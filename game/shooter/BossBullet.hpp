#pragma once
// One bullet of the boss: a body of its own that flies on its velocity, hurts and pushes the
// player on contact (unless the player is blinking) and flies on; it is gone after five
// seconds. Boss bullets are not pooled.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {

class BossBullet : public eng::Component, public eng::ContactListener {
public:
    static constexpr float kLifetime = 5.f;

    eng::Handle<eng::Rigidbody2D> rb;
    float Damage = 20.f;
    float time = 0.f;  // age, seconds
    float Strength = 150.f;

    void Init(float damage, float strength, glm::vec3 position, glm::vec2 speed);

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

protected:
    void Update() override;
};

}  // namespace game
