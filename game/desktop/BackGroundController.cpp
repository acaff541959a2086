/*
 * Controls the colours of the wallpaper and its emblem. Awake stores the authored colours, which
 * the fade and the reset rely on; before it runs, both stored values are plain white.
 */
#include "game/desktop/BackGroundController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace game {

namespace {
constexpr float kShiftSeconds = 3.f;
}

void BackGroundController::Awake() {
    if (auto* bg = BackGround.get()) ogColor = bg->color;
    if (auto* icon = Icon.get()) ogIconColor = icon->color;
}

void BackGroundController::OnPointerDown(eng::PointerEventData& e) {
    if (!OnPointerDownEvent_.empty()) OnPointerDownEvent_.Invoke(e);
}

void BackGroundController::SetColorAlpha(float alpha) {
    if (auto* bg = BackGround.get()) bg->color = glm::vec4(glm::vec3(ogColor), alpha);
}

void BackGroundController::SetIconColor(glm::vec4 color) {
    StopRoutine(shift_);
    shift_ = StartRoutine(ChangeIconColor(color));
}

eng::Routine BackGroundController::ChangeIconColor(glm::vec4 color) {
    if (!Icon) co_return;
    // The difference is taken once, so the speed stays constant: a frame of 0.3 s adds a tenth of
    // it. The handle is looked up again after each wait, as the picture may be gone by then. The
    // last assignment removes rounding error and overshoot.
    const glm::vec4 diff = color - Icon->color;
    float t = 0.f;
    do {
        const float dt = static_cast<float>(world().deltaTime());
        if (auto* icon = Icon.get()) icon->color += diff * (dt / kShiftSeconds);
        co_await eng::NextFrame();
        t += static_cast<float>(world().deltaTime());
    } while (t < kShiftSeconds);
    if (auto* icon = Icon.get()) icon->color = color;
}

void BackGroundController::ResetToDefault() {
    // A shift left running would go on changing the colour restored below.
    StopRoutine(shift_);
    if (auto* bg = BackGround.get()) {
        bg->gameObject().SetActive(true);
        bg->color = ogColor;
    }
    if (auto* icon = Icon.get()) {
        icon->gameObject().SetActive(true);
        icon->color = ogIconColor;
    }
}

}  // namespace game
