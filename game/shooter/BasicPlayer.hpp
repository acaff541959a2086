#pragma once
// The player's icon in the final fight: it heads for the point where the screen is pressed,
// creeps back to half health, blinks (and cannot be hurt) for half a second after each hit,
// grows stronger with the spawner's upgrades, and tells the level when it dies. Its hit points
// are drawn as the fill of the desktop's task bar.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Image.hpp"

namespace game {

class Level_9;
class PlayerWeapon;
class TaskBar;

class BasicPlayer : public eng::Component {
public:
    static constexpr float kArrivalRadius = 36.f;  // the player halts this close to its target
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kRegenerationPerSecond = 4.f;

    eng::Handle<eng::Image> sr;  // the player's picture; blinks while invincible
    eng::Handle<Level_9> level9;
    eng::Handle<TaskBar> bar;  // its picture's fill is the health bar
    eng::Handle<PlayerWeapon> weapon;
    eng::Handle<eng::Rigidbody2D> rb2D;
    float Speed = 500.f;  // top speed, units per second; +50 per upgrade
    float nowHp = 0.f;
    float MaxHp = 300.f;  // +100 per upgrade
    glm::vec3 targetPosition{0.f};
    bool IsMoving = false;
    bool isInvincible = false;

    // Ready for the fight: hit points full, health bar full.
    void Init(Level_9* level, TaskBar* taskbar);
    // A hit: costs `damage` and pushes with the impulse `force`, unless the player is blinking.
    // Below 0 hit points the level shows its system error.
    void GetDamage(float damage, glm::vec2 force);
    // The hurt blink: one fade out and in over half a second, invincible meanwhile.
    eng::Routine Flash();
    // Cannot be hurt for the first `seconds` of the fight, while the player reads how to steer.
    eng::Routine Grace(float seconds);
    // More hit points, speed and fire power (the spawner's reward for kills).
    void UpGrade();
    // The task bar shows the hit points left (its fill, its name and the share in the tray).
    void ShowHealth();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // The press action: a tap sets the target even when it is let go within the same frame.
    void OnPress();
    void TargetThePointer();
};

}  // namespace game
