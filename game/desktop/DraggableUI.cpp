/*
 * Moves a window by the pointer's steps while its handle is dragged, and leaves the correction
 * against the screen's edges to the end of the drag, so the window may hang outside the view until
 * then.
 */
#include "game/desktop/DraggableUI.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/desktop/DesktopManager.hpp"

namespace game {

void DraggableUI::Start() {
    // A handle drawn from a readable picture takes hits only where it is not see-through.
    if (auto* image = GetComponent<eng::Image>();
        image && image->sprite && image->sprite->HasPixels())
        image->alphaHitTestMinimumThreshold = 0.1f;
    draggableRectTrans = gameObject().rectTransform();
    if (auto* target = DragTargetRect.get()) DesktopManager::FullyShowAdjust(*target);
}

void DraggableUI::OnDrag(eng::PointerEventData& e) {
    auto* target = DragTargetRect.get();
    const eng::Camera* cam = eng::Camera::Main(world());
    if (!target || !cam) return;
    const glm::vec3 now = cam->ScreenToWorldPoint(e.position);
    // Converting both ends of the step through the camera gives the movement in world units at any
    // zoom.
    const glm::vec3 before = cam->ScreenToWorldPoint(e.position - e.delta);
    target->SetPosition(target->position() + (now - before));
}

void DraggableUI::OnEndDrag(eng::PointerEventData&) {
    auto* target = DragTargetRect.get();
    auto* handle = draggableRectTrans.get();
    if (!target) return;
    // The handle modes measure the handle but move the window, so the rest of the window may stay
    // off screen; fullyTarget measures the window itself.
    switch (AdjustType) {
        case UIAdjustType::partlyDraggable:
            if (handle) DesktopManager::PartlyShowAdjust(*handle, *target);
            break;
        case UIAdjustType::fullyDraggable:
            if (handle) DesktopManager::FullyShowAdjust(*handle, *target);
            break;
        case UIAdjustType::fullyTarget:
            DesktopManager::FullyShowAdjust(*target);
            break;
    }
}

}  // namespace game
