/*
 * A timer in Update spends each firing interval either on a shot at the current target or, without
 * one, on asking the enemy manager for the closest enemy. Shots draw on a pool that grows only
 * when no bullet is free. A bullet copies its values when fired, so upgrades affect later shots
 * only.
 */
#include "game/shooter/PlayerWeapon.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/shooter/BasicEnemy.hpp"
#include "game/shooter/EnemyManager.hpp"
#include "game/shooter/PlayerBullet.hpp"

namespace game {

void PlayerWeapon::Update() {
    // A target killed (and perhaps taken over by a new spawn since) is dropped at once; the
    // next interval chooses anew.
    if (BasicEnemy* target = TargetEnemy.get();
        target && (!target->gameObject().activeInHierarchy() || target->life != targetLife))
        TargetEnemy = nullptr;
    time += static_cast<float>(world().deltaTime());
    if (fireRate <= 0.f) return;
    const float interval = 1.f / fireRate;
    if (time <= interval) return;
    // A long frame handles every shot interval it holds, all from the same position.
    do {
        // Read afresh on each pass, since SetTarget may have chosen an enemy in the pass before,
        // which this one can then shoot.
        BasicEnemy* target = TargetEnemy.get();
        if (target && target->gameObject().activeInHierarchy()) {
            const glm::vec3 from = transform().position();
            const glm::vec3 gap = target->transform().position() - from;
            const float dist = glm::length(gap);
            // A gap of (300, 400, 0) has length 500 and direction (0.6, 0.8), so the bullet flies
            // at (600, 800).
            const glm::vec3 dir = dist > 0.00001f ? gap / dist : glm::vec3(0.f);
            PlayerBullet* bullet = GetBullet();
            eng::SpritePtr picture = GetRandomSprite();
            if (bullet)
                bullet->Init(picture, Damage, Strength, from,
                             {dir.x * kBulletSpeed, dir.y * kBulletSpeed});
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfxByName("Shoot");
        } else {
            SetTarget();  // this interval goes on choosing
        }
        // The remainder is kept so the rate does not depend on frame length: at 5 shots per
        // second, a timer of 0.5 s covers two intervals and leaves 0.1 s.
        time -= interval;
    } while (time > interval);
}

void PlayerWeapon::SetTarget() {
    EnemyManager* manager = enemyManager.get();
    BasicEnemy* closest = manager ? manager->GetClosetEnemy(transform().position()) : nullptr;
    TargetEnemy = closest;
    // Stored together with the handle, because a pooled enemy that respawns is still the same
    // object and only its life tells Update that the target has changed.
    targetLife = closest ? closest->life : 0;
}

PlayerBullet* PlayerWeapon::GetBullet() {
    // Init activates a bullet at once, so a second shot in the same frame gets a different one.
    for (auto& handle : bulletsPool)
        if (PlayerBullet* bullet = handle.get(); bullet && !bullet->gameObject().activeSelf())
            return bullet;
    return CreateBullet();
}

PlayerBullet* PlayerWeapon::CreateBullet() {
    if (!BulletTemplate.valid()) return nullptr;
    eng::GameObject* parent = BulletParentTrans ? &BulletParentTrans->gameObject() : nullptr;
    eng::GameObject& copy = BulletTemplate.Instantiate(world(), parent);
    // Inactive means free, so the copy stays that way until Init has given it its values.
    copy.SetActive(false);
    auto* bullet = copy.GetComponent<PlayerBullet>();
    if (!bullet) return nullptr;
    bulletsPool.emplace_back(bullet);
    copy.SetName(std::to_string(bulletsPool.size()));
    return bullet;
}

eng::SpritePtr PlayerWeapon::GetRandomSprite() {
    // Without sprites the weapon still fires, with a null picture.
    if (sprites.empty()) return nullptr;
    return sprites[static_cast<size_t>(
        world().random().Range(0, static_cast<int>(sprites.size())))];
}

void PlayerWeapon::UpGrade() {
    // From the default 5, the first upgrade shortens the interval from 0.2 s to about 0.167 s.
    fireRate += 1.f;
    Strength += 20.f;
    Damage += 5.f;
}

}  // namespace game
