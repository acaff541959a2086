#include "game/assistant/PetController.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/input/ViewFollower.hpp"

namespace game {

namespace {

// Frame times are summed in double and compared with a little slack, so that 25 frames of
// 0.02 s make a 0.5 s fade exactly and not one frame more.
constexpr double kSlack = 1e-6;

}  // namespace

void PetController::Awake() {
    // Hidden from the start: invisible and click-through.
    SetInteractive(false);
    SetAlpha(0.f);
}

void PetController::ShowAtWithText(glm::vec3 position, std::string text) {
    SetText(std::move(text));
    MoveTo(position);
    ViewFollower::Attend(gameObject());
    StartShow();
}

void PetController::ShowAtWithTextThenDisappear(glm::vec3 position, std::string text,
                                                float disappearTime) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySfxByName("PetMessage");
    SetText(std::move(text));
    MoveTo(position);
    ViewFollower::Attend(gameObject());
    StartShow();
    StartWaitAndDisapper(disappearTime);
}

void PetController::StartShow() {
    StartShow(BasicDelegate(this, &PetController::VoidDelegate));
}

void PetController::StartShow(BasicDelegate callBack) {
    StartRoutine(Showing(std::move(callBack)));
    if (auto* rect = rectTrans.get()) DesktopManager::FullyShowAdjust(*rect);
}

void PetController::StartUnShow() {
    StartUnShow(BasicDelegate(this, &PetController::VoidDelegate));
}

void PetController::StartUnShow(BasicDelegate callBack) {
    StartRoutine(UnShowing(std::move(callBack)));
}

void PetController::StartWaitAndDisapper(float disappearTime) {
    StartRoutine(WaitAndDisapper(disappearTime));
}

eng::Routine PetController::Showing(BasicDelegate callBack) {
    const int number = ++runCounter;
    SetInteractive(true);
    // Always from 0: a new hint over an old one blinks out and fades in again.
    double t = 0.0;
    while (t + kSlack < appearTime && runCounter == number) {
        t += world().deltaTime();
        SetAlpha(std::min(static_cast<float>(t / appearTime), 1.f));
        co_await eng::NextFrame();
    }
    if (runCounter != number) co_return;
    SetAlpha(1.f);
    callBack();
}

eng::Routine PetController::UnShowing(BasicDelegate callBack) {
    const int number = ++runCounter;
    SetInteractive(false);
    // From wherever an overtaken fade-in had got to.
    const float a0 = Alpha();
    double t = 0.0;
    while (t + kSlack < disappearTime && runCounter == number) {
        t += world().deltaTime();
        SetAlpha(std::max(a0 * (1.f - static_cast<float>(t / disappearTime)), 0.f));
        co_await eng::NextFrame();
    }
    if (runCounter != number) co_return;
    SetAlpha(0.f);
    callBack();
}

eng::Routine PetController::WaitAndDisapper(float disappearTime) {
    // The number is taken when the hint is asked for (its fade-in has just taken it), so that
    // only fades started later cancel the disappearance, even in the same frame.
    const int number = runCounter;
    co_await eng::Seconds(disappearTime);
    if (runCounter == number) StartUnShow();
}

void PetController::SetText(std::string text) {
    if (auto* label = PetText.get()) label->SetText(std::move(text));
}

void PetController::MoveTo(glm::vec3 position) {
    if (auto* rect = rectTrans.get()) rect->SetPosition(position);
}

void PetController::SetAlpha(float alpha) {
    if (auto* group = fadeGroup.get()) group->alpha = alpha;
}

float PetController::Alpha() const {
    const auto* group = fadeGroup.get();
    return group ? group->alpha : 0.f;
}

void PetController::SetInteractive(bool on) {
    if (auto* group = fadeGroup.get()) {
        group->blocksRaycasts = on;
        group->interactable = on;
    }
}

}  // namespace game
