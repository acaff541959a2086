/*
 * Moves a boss bullet through its short life: Init launches and activates it, the body carries it
 * along, and Update destroys the object once its age passes the limit. A contact passes damage and
 * a push to the player but leaves the bullet alive.
 */
#include "game/shooter/BossBullet.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/shooter/BasicPlayer.hpp"

namespace game {

void BossBullet::Init(float damage, float strength, glm::vec3 position, glm::vec2 speed) {
    if (eng::Rigidbody2D* body = rb.get()) body->SetVelocity(speed);
    time = 0.f;
    Damage = damage;
    Strength = strength;
    transform().SetPosition(position);
    gameObject().SetActive(true);
}

void BossBullet::Update() {
    time += static_cast<float>(world().deltaTime());
    if (time > kLifetime) world().Destroy(&gameObject());
}

void BossBullet::OnCollisionEnter2D(const eng::Collision2D& collision) {
    eng::GameObject& other = collision.gameObject();
    if (other.tag() != "Player") return;
    auto* player = other.GetComponent<BasicPlayer>();
    if (!player || player->isInvincible) return;
    // The push points from the bullet to the player, whatever way the bullet was flying.
    const glm::vec3 gap = player->transform().position() - transform().position();
    const float dist = glm::length(gap);
    const glm::vec3 d = dist > 0.00001f ? gap / dist : glm::vec3(0.f);
    player->GetDamage(Damage, glm::vec2(d.x, d.y) * Strength);
}

}  // namespace game
