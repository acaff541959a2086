/*
 * Init overwrites what an earlier flight left in a pooled bullet, Update moves and ages it, and a
 * hit or old age deactivates it. Being inactive is what lets PlayerWeapon::GetBullet hand it out
 * again.
 */
#include "game/shooter/PlayerBullet.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/shooter/BasicEnemy.hpp"

namespace game {

void PlayerBullet::Init(eng::SpritePtr sprite, float damage, float strength, glm::vec3 position,
                        glm::vec2 speed) {
    time = 0.f;
    if (eng::Image* picture = spriteView.get()) picture->sprite = std::move(sprite);
    Damage = damage;
    Speed = speed;
    Strength = strength;
    transform().SetPosition(position);
    gameObject().SetActive(true);
}

void PlayerBullet::Update() {
    const float dt = static_cast<float>(world().deltaTime());
    const glm::vec3 p = transform().position();
    transform().SetPosition({p.x + Speed.x * dt, p.y + Speed.y * dt, p.z});
    time += dt;
    if (time > kLifetime) gameObject().SetActive(false);  // back to the pool
}

void PlayerBullet::OnTriggerEnter2D(eng::Collider2D& other) {
    // A bullet already deactivated by a hit ignores further contacts, so two overlapping enemies
    // do not both take its damage.
    if (other.gameObject().tag() != "Enemy" || !gameObject().activeInHierarchy()) return;
    auto* enemy = other.gameObject().GetComponent<BasicEnemy>();
    if (!enemy) return;
    const float length = glm::length(Speed);
    // Only the direction of flight counts for the push: Speed (1000, 0) with Strength 100 gives
    // (100, 0), and a bullet standing still gives none.
    const glm::vec2 dir = length > 0.00001f ? Speed / length : glm::vec2(0.f);
    enemy->GetDamage(Damage, dir * Strength);
    gameObject().SetActive(false);  // one enemy per bullet
}

}  // namespace game
