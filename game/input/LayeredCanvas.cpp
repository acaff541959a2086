/*
 * A window is shown and hidden by enabling its canvas, not by activating its object. Awake finds
 * the canvas and hides it, Start registers it with the router, and Show raises it and turns the
 * view to it.
 */
#include "game/input/LayeredCanvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/input/InputController.hpp"
#include "game/input/ViewFollower.hpp"

namespace game {

namespace {
const char* kNoCanvas = "你将本脚本挂靠在了父对象中没有canvas的对象上！";
}

eng::Canvas* LayeredCanvas::FindParentCanvas() {
    if (auto* c = gameObject().GetComponentInParent<eng::Canvas>()) return c;
    eng::Log::Warning(kNoCanvas);
    return nullptr;
}

void LayeredCanvas::Awake() {
    canvas = FindParentCanvas();
    UnShow();
}

void LayeredCanvas::Start() {
    if (auto* router = InputController::Instance(); router && canvas)
        router->AddLayedCanvas(canvas.get());
}

void LayeredCanvas::OnDestroy() {
    // If the canvas died first this passes null, which still clears its dead entry from the
    // router.
    if (auto* router = InputController::Instance()) router->DeleteLayedCanvas(canvas.get());
}

void LayeredCanvas::Show() {
    // Looked up again in case Show is called before Awake or the canvas was replaced.
    if (!canvas) canvas = FindParentCanvas();
    if (!canvas) return;
    canvas->SetEnabled(true);
    if (auto* router = InputController::Instance()) router->TopTargetCanvas(canvas.get());
    ViewFollower::Attend(canvas->gameObject());
}

void LayeredCanvas::UnShow() {
    if (!canvas) canvas = FindParentCanvas();
    if (!canvas) return;
    canvas->SetEnabled(false);
}

}  // namespace game
