#pragma once
// The player's weapon: fires on its own at a steady rate, always at one chosen enemy until
// that enemy is gone, with bullets kept in a pool.

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Sprite.hpp"

namespace game {

class BasicEnemy;
class EnemyManager;
class PlayerBullet;

class PlayerWeapon : public eng::Component {
public:
    static constexpr float kBulletSpeed = 1000.f;  // units per second

    std::vector<eng::Handle<PlayerBullet>> bulletsPool;  // every bullet made; inactive are free
    eng::Template BulletTemplate;  // one bullet; its root carries PlayerBullet
    eng::Handle<eng::Transform> BulletParentTrans;
    std::vector<eng::SpritePtr> sprites;  // each shot takes one at random
    float fireRate = 5.f;                 // shots per second; +1 per upgrade
    float Strength = 100.f;               // knock-back given to a hit enemy; +20 per upgrade
    float Damage = 40.f;                  // +5 per upgrade
    eng::Handle<EnemyManager> enemyManager;
    eng::Handle<BasicEnemy> TargetEnemy;
    uint32_t targetLife = 0;  // the life of TargetEnemy that was chosen
    float time = 0.f;         // the fire timer

    // Takes the enemy closest to the weapon as the target (none when no enemy is alive).
    void SetTarget();
    // A free bullet of the pool, or a new one.
    PlayerBullet* GetBullet();
    PlayerBullet* CreateBullet();
    eng::SpritePtr GetRandomSprite();
    void UpGrade();

protected:
    void Update() override;
};

}  // namespace game
