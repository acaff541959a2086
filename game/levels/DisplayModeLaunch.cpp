/*
 * Builds the two layers of a launch that zooms the camera, and plays the launch over them as a
 * coroutine. Build gives out handles in Parts, Reset brings those objects to the idle state that
 * Play starts from, and BindLaunchLayer ties the launch layer to the camera before the zooming
 * begins. Nothing is stored here: the state is in the pictures, the layers and the camera. A
 * failed Play leaves the black screen, the dialog and the zoom as they are, so the caller needs
 * Reset and a camera restore before the next launch.
 */
#include "game/levels/DisplayModeLaunch.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/ui/CameraViewLayer.hpp"
#include "game/assistant/AssistantLayout.hpp"
#include "game/flow/FlowLayout.hpp"
#include "game/input/CameraController.hpp"
#include "game/input/WorldSpaceCanvasScaler.hpp"
#include "game/levels/LevelLayout.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

// ---- Building -----------------------------------------------------------------------------

DisplayModeLaunch::Built DisplayModeLaunch::Build(eng::GameObject& root, eng::SpritePtr gameSprite,
                                                  eng::SpritePtr successSprite,
                                                  const LevelArt& art) {
    Built built;
    eng::Canvas& launch =
        LevelLayout::Layer(root, "LaunchCanvas", kLaunchOrder, LayerFit::FollowsView);
    eng::GameObject& launchObject = launch.gameObject();

    auto& blocker = Child(launchObject, "Blocker");
    blocker.rectTransform()->StretchToParent();
    Fill(blocker, nullptr, kClear);

    auto& title = Child(launchObject, "GameImage");
    title.rectTransform()->StretchToParent();
    auto& gameImage = Fill(title, std::move(gameSprite), kBlack, false);

    auto& black = Child(launchObject, "BlackScreen");
    black.rectTransform()->StretchToParent();
    auto& blackImage = Fill(black, nullptr, kBlack);

    // The box casts its shadow here; a click beside it makes the shadow flash.
    Warn& warn = AssistantLayout::BuildWarnDialog(launchObject, art.assistant, art.chrome,
                                                  WarnShadow{true, 0.45f, {0.85f, 0.85f, 0.85f}});

    eng::Canvas& layer = LevelLayout::Layer(root, "LevelCanvas", kLevelOrder);
    eng::GameObject& layerObject = layer.gameObject();
    // An old game's 4:3 picture, filling the height of the wide screen.
    auto& success = Child(layerObject, "SuccessImage");
    // Only the height is given by the view: at 900 high the picture becomes 1200 wide.
    success.rectTransform()->SetSizeDelta(
        {DesktopLayout::kViewHeight * 4.f / 3.f, DesktopLayout::kViewHeight});
    auto& successImage = Fill(success, std::move(successSprite), kTeal, false);
    successImage.preserveAspect = true;
    built.plate = &BuildCompletePlate(layerObject);

    built.parts.BlackScreenImage = &blackImage;
    built.parts.gameImage = &gameImage;
    built.parts.successImage = &successImage;
    // Both are canvas handles, so a mix-up would compile: `canvas` is the upper layer with the
    // running game, `blackBackGroundCanvas` the lower one that follows the zoom.
    built.parts.canvas = &layer;
    built.parts.blackBackGroundCanvas = &launch;
    built.parts.warn = &warn;
    return built;
}

// ---- Idle and binding ---------------------------------------------------------------------

void DisplayModeLaunch::Reset(const Parts& parts) {
    // Play switches layers and pictures on and relies on finding them off. A black screen left on
    // from a failure would hide the title on the next try. The camera is not touched here.
    if (Warn* dialog = parts.warn.get()) dialog->UnShowWarn();
    if (eng::Image* picture = parts.successImage.get()) picture->SetEnabled(false);
    if (eng::Image* picture = parts.gameImage.get()) picture->SetEnabled(false);
    if (eng::Canvas* layer = parts.canvas.get()) layer->SetEnabled(false);
    if (eng::Canvas* layer = parts.blackBackGroundCanvas.get()) layer->SetEnabled(false);
    if (eng::Image* screen = parts.BlackScreenImage.get()) screen->SetEnabled(false);
}

void DisplayModeLaunch::BindLaunchLayer(const Parts& parts, eng::Camera* camera) {
    // The launch's layer stays over the view while the camera zooms.
    if (eng::Canvas* layer = parts.blackBackGroundCanvas.get())
        if (auto* bound = layer->GetComponent<eng::CameraViewLayer>()) {
            // The camera is set before Fit, so that the layer is fitted to the new one at once.
            bound->camera = camera;
            bound->Fit();
        }
}

// ---- The launch ---------------------------------------------------------------------------

eng::Routine DisplayModeLaunch::Play(Parts parts, eng::World& world,
                                     eng::Handle<CameraController> camera,
                                     std::function<bool()> check, std::function<void()> succeeded) {
    // The world is held by reference across the waits, so it has to outlive the routine; the other
    // arguments are copies in the coroutine's frame.
    if (eng::Canvas* layer = parts.blackBackGroundCanvas.get()) layer->SetEnabled(true);
    if (eng::Canvas* layer = parts.canvas.get()) layer->SetEnabled(true);
    if (CameraController* control = camera.get()) control->MultiSizeFixedLeftTop(0.5f);
    co_await eng::Seconds(0.5);

    // On success the title shows from 0.5 s, the fade starts at 1.5 s and `succeeded` comes at
    // about 3.5 s.
    if (check()) {
        // The level's own layer is fitted to the start view and does not follow the zoom, so the
        // view has to be back at its usual size before the running game appears.
        if (CameraController* control = camera.get()) control->BackToOgSizeWhenFixedLeftTop();
        if (eng::Image* picture = parts.gameImage.get()) picture->SetEnabled(true);
        co_await eng::Seconds(1.0);

        // The running game fades in over the title; the panel follows two seconds on (the
        // alpha goes on rising past 1, which shows as opaque).
        if (eng::Image* picture = parts.successImage.get()) {
            // Cleared before the picture is enabled, or it could show at full strength before the
            // fade.
            picture->color.a = 0.f;
            picture->SetEnabled(true);
        }
        float t = 0.f;
        while (t < 2.f) {
            // Alpha equals the seconds elapsed, whatever the frame rate. With frames of 0.25 s it
            // reaches 1 on the fourth pass, and the loop ends after the eighth, at 2.
            t += static_cast<float>(world.deltaTime());
            if (eng::Image* picture = parts.successImage.get()) picture->color.a = t;
            co_await eng::NextFrame();
        }
        succeeded();
        co_return;
    }

    // An old game switching display modes the new system will not give it.
    if (eng::Image* picture = parts.gameImage.get()) picture->SetEnabled(true);
    // Counted from the start of the routine, the failure runs: title on at 0.5 s, off at 1.2,
    // usual size at 1.5, factor 2 at 1.7, black at 2.2 and the dialog at 2.7.
    co_await eng::Seconds(0.7);
    if (eng::Image* picture = parts.gameImage.get()) picture->SetEnabled(false);
    co_await eng::Seconds(0.3);
    if (CameraController* control = camera.get()) control->BackToOgSizeWhenFixedLeftTop();
    co_await eng::Seconds(0.2);
    if (CameraController* control = camera.get()) control->MultiSizeFixedLeftTop(2.f);
    co_await eng::Seconds(0.5);
    if (eng::Image* screen = parts.BlackScreenImage.get()) screen->SetEnabled(true);
    co_await eng::Seconds(0.5);
    // The warning was already chosen during `check`, well before this point, so the dialog only
    // has to be shown.
    if (Warn* dialog = parts.warn.get()) dialog->ShowWarn();
    // The view stays twice as large until the dialog's button (the level's Quit).
}

// ---- The check ----------------------------------------------------------------------------

int DisplayModeLaunch::FirstWrongField(const PropertySetting* setting,
                                       const PropertySetting& correct) {
    // The order decides which hint the player gets: with both fields wrong the result is 3, and 2
    // comes up only once compatibility is right. Returning here for a missing record also keeps
    // the next line from reading through null.
    if (!setting || setting->IsCompatibility != correct.IsCompatibility) return kWarnCompatibility;
    if (setting->IsfullScreenOptim != correct.IsfullScreenOptim) return kWarnFullScreenOptim;
    // Not a position in the catalogue: callers test for it before asking for a warning.
    return -1;
}

void DisplayModeLaunch::SetWarning(const Parts& parts, const WarnSo* warnings, int position) {
    // With the dialog, the catalogue or the entry missing, the dialog keeps the warning it had.
    if (Warn* dialog = parts.warn.get(); dialog && warnings)
        if (const WarnData* data = warnings->GetWarnData(position)) dialog->SetWarn(*data);
}

}  // namespace game
