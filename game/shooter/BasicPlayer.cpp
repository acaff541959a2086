/*
 * Steers the player, keeps its hit points and shows them on the task bar. A press, caught by the
 * press action or by polling in FixedUpdate, stores a world target; the physics steps then
 * accelerate toward it until the player is close enough. GetDamage raises isInvincible, and the
 * blink it starts lowers the flag again, so one blink separates two hits. Init has to supply the
 * level and the bar before health can be drawn or a death reported.
 */
#include "game/shooter/BasicPlayer.hpp"

#include <cmath>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/levels/Level_9.hpp"
#include "game/shooter/PlayerWeapon.hpp"

namespace game {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void BasicPlayer::Init(Level_9* level, TaskBar* taskbar) {
    level9 = level;
    bar = taskbar;
    nowHp = MaxHp;
    if (TaskBar* b = bar.get())
        if (eng::Image* image = b->taskBarImage.get()) image->fillAmount = 1.f;
}

void BasicPlayer::ShowHealth() {
    if (TaskBar* b = bar.get()) {
        Level_9* level = level9.get();
        b->ShowHealth(MaxHp != 0.f ? nowHp / MaxHp : 0.f, level ? level->healthLabel : "");
    }
}

void BasicPlayer::FixedUpdate() {
    const float step = static_cast<float>(world().clock().fixedDeltaTime);

    // Regeneration: back up to half health, never beyond.
    if (nowHp < MaxHp * 0.5f) {
        // With 300 hit points at most, a player left at 30 needs 30 seconds to creep back to 150.
        nowHp += step * kRegenerationPerSecond;
        ShowHealth();
    }

    // Movement toward the pressed point; holding the press drags the target along.
    if (eng::EventSystem* events = eng::EventSystem::Of(world());
        events && events->pointerPressed())
        TargetThePointer();
    if (!IsMoving) return;
    eng::Rigidbody2D* body = rb2D.get();
    if (!body) return;
    const glm::vec3 p = transform().position();
    const glm::vec2 d{targetPosition.x - p.x, targetPosition.y - p.y};
    const float dist = glm::length(d);
    // Stopping inside a radius keeps the player from overshooting the point and swinging back and
    // forth across it.
    if (dist <= kArrivalRadius) {
        body->SetVelocity({0.f, 0.f});
        IsMoving = false;
        return;
    }
    const glm::vec2 dir = dist > 0.00001f ? d / dist : glm::vec2(0.f);
    // The pull is four times top speed per second: at 500 that is 2000, so full speed comes after
    // about a quarter of a second from rest. The cap below also trims knock-back while the player
    // is moving.
    glm::vec2 v = body->velocity() + dir * Speed * 4.f * step;
    const float speed = glm::length(v);
    if (speed > Speed) v *= Speed / speed;
    body->SetVelocity(v);
}

void BasicPlayer::OnEnable() {
    // OnDisable removes an equal delegate; the two must name the same object and method or the
    // subscription would outlive the enabled state.
    if (eng::EventSystem* events = eng::EventSystem::Of(world()))
        events->pressAction.Add(eng::Delegate<>(this, &BasicPlayer::OnPress));
}

void BasicPlayer::OnDisable() {
    if (eng::EventSystem* events = eng::EventSystem::Of(world()))
        events->pressAction.Remove(eng::Delegate<>(this, &BasicPlayer::OnPress));
}

void BasicPlayer::OnPress() {
    TargetThePointer();
}

void BasicPlayer::TargetThePointer() {
    eng::EventSystem* events = eng::EventSystem::Of(world());
    eng::Camera* cam = eng::Camera::Main(world());
    if (!events || !cam) return;
    IsMoving = true;
    targetPosition = cam->ScreenToWorldPoint(events->pointerPosition());
}

void BasicPlayer::GetDamage(float damage, glm::vec2 force) {
    if (isInvincible) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfxByName("Hurt");
    // Raised before anything else happens, so that further contacts during the blink return at the
    // top. A fatal hit skips Flash and thereby leaves it raised.
    isInvincible = true;
    nowHp -= damage;
    ShowHealth();
    if (eng::Rigidbody2D* body = rb2D.get()) body->AddImpulse(force);
    if (nowHp < 0.f) {
        // Dead: the level takes over; the player stays invincible from here on.
        if (Level_9* level = level9.get()) level->Restart();
        return;
    }
    StartRoutine(Flash());
}

eng::Routine BasicPlayer::Grace(float seconds) {
    // Shares its flag with the blink; GetDamage turns hits away meanwhile, so none can start a
    // blink that would end the grace early.
    isInvincible = true;
    co_await eng::Seconds(seconds);
    isInvincible = false;
}

eng::Routine BasicPlayer::Flash() {
    // Only the alpha is animated, and the tint is kept from the start. The cosine has a period of
    // half a second: alpha is 1 at 0 s, 0 at 0.25 s and 1 again at 0.5 s.
    const glm::vec3 rgb = sr ? glm::vec3(sr->color) : glm::vec3(1.f);
    float elapsed = 0.f;
    while (elapsed < kBlinkSeconds) {
        if (eng::Image* picture = sr.get())
            picture->color = glm::vec4(rgb, 0.5f * std::cos(4.f * kPi * elapsed) + 0.5f);
        co_await eng::NextFrame();
        elapsed += static_cast<float>(world().deltaTime());
    }
    if (eng::Image* picture = sr.get()) picture->color = glm::vec4(rgb, 1.f);
    isInvincible = false;
}

void BasicPlayer::UpGrade() {
    MaxHp += 100.f;
    Speed += 50.f;
    // Raising both values keeps the number of missing points: 120 of 300 becomes 220 of 400.
    nowHp += 100.f;
    if (PlayerWeapon* w = weapon.get()) w->UpGrade();
}

void BasicPlayer::OnDestroy() {
    // The task bar is the desktop's again.
    if (TaskBar* b = bar.get()) b->HideHealth();
}

}  // namespace game
