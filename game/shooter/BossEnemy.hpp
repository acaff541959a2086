#pragma once
// The boss of the last wave: the desktop's system icon turned bad. It closes in only while the
// player is far away, and after half a second of idling picks one of three attacks at random:
// the warn attack (heavy bullets from a line across the boss), the error attack (a spinning
// spray of fast bullets around the player) and the wait attack (it stands, turns on its
// vertical axis and streams spinning bullets straight at the player). Its picture loses up to
// half of its area as it loses hit points; its death wins the game.

#include <glm/glm.hpp>

#include "engine/core/Routine.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "game/shooter/BasicEnemy.hpp"
#include "game/shooter/BossStatue.hpp"

namespace game {

class BossEnemy : public BasicEnemy {
public:
    static constexpr float kChaseDistance = 1080.f;  // closes in only while farther than this
    static constexpr float kIdleSeconds = 0.5f;

    eng::Handle<eng::Image> image;  // the boss's picture (filled: its area shows the hit points)
    float IdleTime = 0.f;
    BossStatue statue = BossStatue::idle;
    eng::Template WarnBulletTemplate;  // the roots carry BossBullet
    eng::Template ErrorBulletTemplate;
    eng::Template WaitBulletTemplate;
    eng::Handle<eng::Transform> canvasTransform;  // the level's UI layer

    // Stands at `position`, full of hit points, facing the front.
    void Init(glm::vec3 position, BasicPlayer* player, EnemyManager* manager);
    void ChasePlayer();
    // 1, 2 or 3 starts that attack; 4 idles another half second.
    void DecideAttack();
    eng::Routine Attack1();
    eng::Routine Attack2();
    eng::Routine Attack3();
    void GetDamage(float damage, glm::vec2 force) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    // From the boss toward the player, and that turned a quarter turn in the screen plane.
    struct Aim {
        glm::vec3 dir{0.f};
        glm::vec3 side{0.f};
    };
    Aim AimAtPlayer() const;
    void Fire(const eng::Template& bullet, eng::Transform* parent, float damage, float strength,
              glm::vec3 start, glm::vec2 velocity, float spin = 0.f);
    eng::Transform* LevelLayer() const;
};

}  // namespace game
