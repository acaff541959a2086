#pragma once
// One enemy of the final fight: an application icon gone bad (a virus later on) that chases
// the player, hurts it on contact, takes hits with knock-back and a short white flash, and goes
// back to the spawner's pool when its hit points fall below zero.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/desktop/AppData.hpp"

namespace game {

class BasicPlayer;
class EnemyManager;

class BasicEnemy : public eng::Component, public eng::ContactListener {
public:
    static constexpr float kFlashSeconds = 0.1f;

    eng::Handle<eng::Image> spriteView;  // the application's picture
    eng::Handle<eng::Label> nameLabel;   // the application's name
    float nowHp = 0.f;
    float maxHp = 0.f;
    float Speed = 0.f;       // top speed, units per second
    float strength = 150.f;  // knock-back given to the player on contact
    float Damage = 30.f;     // hit points the player loses on contact
    eng::Handle<eng::Rigidbody2D> rb2D;
    eng::Handle<BasicPlayer> Player;  // the chased player; without one the enemy stands still
    // The picture's own material; its flash parameter ("_Boolean") draws the hit flash.
    eng::Material* material = nullptr;
    eng::Handle<EnemyManager> enemyManager;
    // Counts the lives of this pooled object: each Init starts a new one, so that whoever
    // aimed at an earlier life can tell it has ended.
    uint32_t life = 0;

    // Virtual operations, in this order: (when created = Awake), (every physics step =
    // FixedUpdate), GetDamage.

    // Wears the record's picture and name, with fresh hit points and speed, at `position`.
    void Init(const AppData& data, float Hp, float speed, glm::vec3 position, BasicPlayer* player,
              EnemyManager* manager);
    void Init(eng::SpritePtr sprite, const std::string& text, float Hp, float speed,
              glm::vec3 position, BasicPlayer* player, EnemyManager* manager);
    // A hit from the player's weapon: hit points off, knock-back `force` (an impulse).
    virtual void GetDamage(float damage, glm::vec2 force);
    // The hit flash: the flash parameter on for 0.1 s.
    eng::Routine Flash();

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

    // One chase step toward the player at `speed`: accelerates at its top speed per second.
    void ChaseStep(float speed);
    void SetFlash(int on);
};

}  // namespace game
