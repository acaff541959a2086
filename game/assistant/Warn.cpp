#include "game/assistant/Warn.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/desktop/App.hpp"
#include "game/input/ViewFollower.hpp"

namespace game {

namespace {

void PlaySfx(const char* name) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySfxByName(name);
}

}  // namespace

void Warn::Awake() {
    if (auto* image = shadow.get()) ShadowOgAlpha = image->color.a;
}

void Warn::OnDisable() {
    // Ends a flash in progress (its routine dies with the deactivation anyway) and restores the
    // shadow, so that the dialog comes back with its authored look.
    SetShadowAlpha(ShadowOgAlpha);
    ++ShakeID;
}

void Warn::Init(eng::SpritePtr appSprite, const std::string& appStr) {
    if (auto* image = appIcon.get()) image->sprite = std::move(appSprite);
    if (auto* label = appName.get()) label->SetText(appStr);
}

void Warn::Init(App* app) {
    if (!app) return;
    eng::SpritePtr sprite = app->iconImage ? app->iconImage->sprite : nullptr;
    Init(std::move(sprite), app->GetTitleWithoutNewLine());
}

void Warn::SetWarn(const WarnData& data) {
    if (auto* image = warnIcon.get()) image->sprite = data.WarnIcon;
    if (auto* label = warnText.get()) label->SetText(data.WarnText);
}

void Warn::ShowWarn() {
    PlaySfx("Warn");
    gameObject().SetActive(true);
    ViewFollower::Attend(gameObject());
}

void Warn::UnShowWarn() {
    gameObject().SetActive(false);
}

void Warn::EnableShadow() {
    if (auto* image = shadow.get()) image->SetEnabled(true);
}

void Warn::DisableShadow() {
    if (auto* image = shadow.get()) image->SetEnabled(false);
}

void Warn::StartShadowShake() {
    PlaySfx("ShadowShake");
    StartRoutine(ShadowShake());
}

eng::Routine Warn::ShadowShake() {
    const int number = ++ShakeID;
    // The flash keeps the colour the shadow had when it began and changes only the alpha.
    const eng::Image* image = shadow.get();
    const glm::vec3 rgb = image ? glm::vec3(image->color) : glm::vec3(0.f);
    auto setAlpha = [this, rgb](float alpha) {
        if (auto* img = shadow.get()) img->color = glm::vec4(rgb, alpha);
    };
    // The swing starts at 0.5 + 0.5 (ShadowOgAlpha - 0.5): the authored alpha only when that
    // is 0.5. The clamp keeps asin defined should an alpha be authored far outside 0..1.
    const double phase = std::asin(std::clamp(ShadowOgAlpha - 0.5, -1.0, 1.0));
    constexpr double kTurnsPerSecond = 4.0;
    // Frame times summed in double with a little slack: 50 frames of 0.02 s are one second.
    constexpr double kSlack = 1e-6;
    double t = 0.0;
    for (;;) {
        if (ShakeID != number) {
            setAlpha(ShadowOgAlpha);
            co_return;
        }
        setAlpha(0.5f + 0.5f * static_cast<float>(
                                   std::sin(2.0 * std::numbers::pi * kTurnsPerSecond * t + phase)));
        co_await eng::NextFrame();
        t += world().deltaTime();
        if (t + kSlack >= 1.0) {
            setAlpha(ShadowOgAlpha);
            co_return;
        }
    }
}

void Warn::SetShadowAlpha(float alpha) {
    // Red, green and blue stay as they are; only the alpha changes.
    if (auto* image = shadow.get()) image->color.a = alpha;
}

}  // namespace game
