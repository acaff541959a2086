/*
 * Runs the crash counter and the overlay fade as coroutines that advance by the world's frame
 * time. Both look their handles up again after each wait and skip a null result, so a screen that
 * goes away midway does not stop the timing.
 */
#include "game/levels/SystemCrash.hpp"

#include <cmath>

#include "engine/widgets/Button.hpp"
#include "game/assistant/AudioManager.hpp"

namespace game {

eng::Routine SystemCrash::CountToHundred(eng::World& world, eng::Handle<eng::GameObject> screen,
                                         eng::Handle<eng::Label> percent,
                                         eng::Delegate<> onReboot) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfxByName("Crash");
    auto show = [&percent](const std::string& text) {
        if (eng::Label* label = percent.get()) label->SetText(text);
    };
    show("0%");
    eng::Handle<eng::Button> button;
    if (eng::GameObject* object = screen.get()) {
        object->SetActive(true);
        button = object->GetComponent<eng::Button>();
        if (eng::Button* b = button.get()) b->onClick.RemoveAllListeners();
    }
    // The loop ends by time, not by text: at t = 2.99 of 3 the label already rounds to 100%, but
    // the button has no handler until the loop is left.
    float t = 0.f;
    show(Percent(t, kCountSeconds));
    co_await eng::NextFrame();
    while (true) {
        t += float(world.deltaTime());
        if (t >= kCountSeconds) break;
        show(Percent(t, kCountSeconds));
        co_await eng::NextFrame();
    }
    show("100%");
    if (eng::Button* b = button.get()) b->onClick.AddListener(onReboot);
}

eng::Routine SystemCrash::FadeOff(eng::World& world, eng::Handle<eng::FadeGroup> group,
                                  float seconds) {
    float t = 0.f;
    if (eng::FadeGroup* g = group.get()) g->alpha = 1.f;
    co_await eng::NextFrame();
    while (true) {
        t += float(world.deltaTime());
        if (t >= seconds) break;
        // Halfway, at 0.15 of 0.3 seconds, alpha is 0.5.
        if (eng::FadeGroup* g = group.get()) g->alpha = 1.f - t / seconds;
        co_await eng::NextFrame();
    }
}

std::string SystemCrash::Percent(float t, float total) {
    // `total` must not be zero. For example, 1.11 of 3 gives 37.
    return std::to_string(static_cast<int>(std::lround(t / total * 100.f))) + "%";
}

// `active` drives both input flags, independently of `alpha`, so callers pass a matching pair.
void SystemCrash::SetGroup(eng::FadeGroup* group, float alpha, bool active) {
    if (!group) return;
    group->alpha = alpha;
    group->blocksRaycasts = active;
    group->interactable = active;
}

}  // namespace game
