/*
 * Picks the cursor shape late in each frame: busy while a wait lasts, a hand over a control that
 * takes clicks, otherwise an arrow. A wait starts with BeginBusy and ends when a high enough
 * canvas covers the middle of the view or longestBusy has passed. The element under the pointer is
 * cached between frames to save raycasts.
 */
#include "game/input/PointerLook.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/widgets/Selectable.hpp"

namespace game {

namespace {
eng::Handle<PointerLook> instance_;
}

PointerLook* PointerLook::Instance() {
    return instance_.get();
}

void PointerLook::Awake() {
    instance_ = this;
}

void PointerLook::OnDestroy() {
    // A later instance may have taken over in Awake; its handle must survive this one's end.
    if (instance_.get() == this) instance_.reset();
}

void PointerLook::BeginBusy() {
    busy_ = true;
    // A second call during a wait restarts the time limit.
    busySince_ = world().time();
}

bool PointerLook::OutcomeShown() const {
    auto* events = eng::EventSystem::Of(world());
    eng::Camera* cam = events ? events->camera() : nullptr;
    if (!cam) return false;
    // Projecting the camera's own position gives the middle of its view in screen coordinates.
    const glm::vec2 middle = cam->WorldToScreenPoint(cam->position());
    for (const auto& hit : events->RaycastAll(middle)) {
        if (hit.canvas && hit.canvas->sortingOrder() >= outcomeOrder) return true;
        break;  // only the top-most element counts
    }
    return false;
}

eng::GameObject* PointerLook::TopUnderPointer(eng::EventSystem& events) {
    eng::Camera* cam = events.camera();
    if (!cam) {
        looked_ = false;
        return nullptr;
    }
    const glm::vec2 pointer = events.pointerPosition();
    const glm::vec3 at = cam->ScreenToWorldPoint(pointer);
    const uint64_t changes = world().sceneChanges();
    // The world point is compared, not the screen point, so a camera that moves or zooms under a
    // resting pointer also forces a new raycast. The counter goes up only when all else matches
    // and bounds the reuse: were kRefreshFrames 3, two frames would reuse the result and the third
    // would look again.
    if (looked_ && cam == lookedThrough_ && at == lookedAt_ && changes == lookedChanges_ &&
        ++keptFrames_ < kRefreshFrames)
        return top_.get();
    const auto hits = events.RaycastAll(pointer);
    top_ = hits.empty() ? nullptr : hits.front().object;
    looked_ = true;
    lookedThrough_ = cam;
    lookedAt_ = at;
    lookedChanges_ = changes;
    keptFrames_ = 0;
    return top_.get();
}

eng::CursorShape PointerLook::Wanted() {
    if (busy_) return eng::CursorShape::Busy;
    auto* events = eng::EventSystem::Of(world());
    if (!events) return eng::CursorShape::Arrow;
    eng::GameObject* top = TopUnderPointer(*events);
    if (!top) return eng::CursorShape::Arrow;
    eng::GameObject* target = eng::FindHandler<eng::PointerClickHandler>(top);
    if (!target) return eng::CursorShape::Arrow;
    // A greyed control takes no click: no hand over it.
    if (auto* control = target->GetComponent<eng::Selectable>();
        control && !control->IsInteractable())
        return eng::CursorShape::Arrow;
    return eng::CursorShape::Hand;
}

void PointerLook::LateUpdate() {
    // Stands before the touch screen return so that a wait ends on those devices too.
    if (busy_ && (OutcomeShown() || world().time() - busySince_ > longestBusy)) busy_ = false;
    auto* p = eng::Platform::Current();
    // A touch screen shows no pointer: nothing to look up.
    if (p && p->deviceType() == eng::DeviceType::Handheld) return;
    shape_ = Wanted();
    if (p) p->SetCursor(shape_);
}

}  // namespace game
