/*
 * Builds the layer of a full-screen launch and plays the launch on it as a coroutine. Build hands
 * back the pieces as handles in Parts, and the other functions work only through what they are
 * given, so all lasting state sits in the layer's objects and in the caller. Play turns the layer
 * and the picture on but never off: the caller has to have both hidden before it starts, and has
 * to hide the layer again after a failure.
 */
#include "game/levels/BlackScreenLaunch.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AssistantLayout.hpp"
#include "game/flow/FlowLayout.hpp"
#include "game/input/WorldSpaceCanvasScaler.hpp"
#include "game/levels/LevelLayout.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

BlackScreenLaunch::Built BlackScreenLaunch::Build(eng::GameObject& root,
                                                  eng::SpritePtr successSprite,
                                                  const LevelArt& art) {
    Built built;
    eng::Canvas& layer = LevelLayout::Layer(root, "LevelCanvas", kLevelOrder);
    eng::GameObject& layerObject = layer.gameObject();

    auto& black = Child(layerObject, "BlackScreen");
    black.rectTransform()->StretchToParent();
    auto& blackImage = Fill(black, nullptr, kBlack);

    // An old game's 4:3 picture, filling the height of the wide screen.
    auto& success = Child(layerObject, "SuccessImage");
    auto* srt = success.rectTransform();
    // The width follows from the height: a view 900 high gives a picture 1200 wide.
    srt->SetSizeDelta({DesktopLayout::kViewHeight * 4.f / 3.f, DesktopLayout::kViewHeight});
    auto& successImage = Fill(success, std::move(successSprite), kTeal, false);
    successImage.preserveAspect = true;

    // On the black screen the box's shadow is a pale glow; a click beside the box makes it
    // flash.
    Warn& warn = AssistantLayout::BuildWarnDialog(layerObject, art.assistant, art.chrome,
                                                  WarnShadow{true, 0.45f, {0.85f, 0.85f, 0.85f}});
    built.plate = &BuildCompletePlate(layerObject);

    built.parts.blackScreen = &blackImage;
    built.parts.successImage = &successImage;
    built.parts.canvas = &layer;
    built.parts.warn = &warn;
    return built;
}

// The arguments are taken by value because they must live in the coroutine's frame across the
// waits. Either outcome shows up 2.2 s in (1.0 + 0.2 + 1.0): the dialog, or the call of
// `succeeded`.
eng::Routine BlackScreenLaunch::Play(Parts parts, glm::vec4 grayColor, std::function<bool()> check,
                                     std::function<void(Warn&)> failed,
                                     std::function<void()> succeeded) {
    if (eng::Canvas* layer = parts.canvas.get()) layer->SetEnabled(true);
    co_await eng::Seconds(1.0);

    // Judged once and kept, so settings changed during the flash cannot alter the outcome.
    const bool success = check();
    glm::vec4 black{0.f, 0.f, 0.f, 1.f};
    if (eng::Image* screen = parts.blackScreen.get()) {
        // Saved so that the flash ends on the screen's own colour, whatever the level has set.
        black = screen->color;
        screen->color = grayColor;
    }
    co_await eng::Seconds(0.2);
    // Handles are looked up again after each wait, as the object may have gone meanwhile.
    if (eng::Image* screen = parts.blackScreen.get()) screen->color = black;

    if (!success) {
        co_await eng::Seconds(1.0);
        if (Warn* dialog = parts.warn.get()) {
            dialog->ShowWarn();
            failed(*dialog);
        }
        co_return;  // the black screen and the dialog wait for its button (the level's Quit)
    }

    if (eng::Image* picture = parts.successImage.get()) picture->SetEnabled(true);
    co_await eng::Seconds(1.0);
    succeeded();
}

bool BlackScreenLaunch::SameCompatibility(const PropertySetting* setting,
                                          const PropertySetting& correct) {
    // The null test must stay first, since the comparisons after it read the record.
    return setting && setting->IsCompatibility == correct.IsCompatibility &&
           setting->compatMode == correct.compatMode;
}

void BlackScreenLaunch::SetWarning(const Parts& parts, const WarnSo* warnings, int position) {
    if (Warn* dialog = parts.warn.get(); dialog && warnings)
        if (const WarnData* data = warnings->GetWarnData(position)) dialog->SetWarn(*data);
}

}  // namespace game
