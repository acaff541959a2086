/*
 * Pointer presses, drags and direct calls all end in one clamped value, and each change of it
 * places the handle again before listeners hear of it.
 */
#include "engine/widgets/Slider.hpp"

#include <algorithm>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"

namespace eng {

void Slider::SetValueWithoutNotify(float v) {
    value_ = std::clamp(v, 0.f, 1.f);
    PlaceHandle();
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so SetValue(1.5) on a slider already at 1 stays silent.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetHandle(RectTransform* handle) {
    handle_ = handle;
    PlaceHandle();
}

void Slider::PlaceHandle() {
    if (auto* h = handle_.get()) {
        h->SetAnchors({value_, 0.5f}, {value_, 0.5f});
        h->SetAnchoredPosition({0.f, 0.f});
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    if (!IsInteractable() || e.button != PointerButton::Left) return;
    auto* rt = gameObject().rectTransform();
    const Camera* cam = Camera::Main(world());
    if (!rt || !cam) return;
    const Rect r = rt->rect();
    // A track without width would make the division below meaningless.
    if (r.width <= 0.f) return;
    const glm::vec2 local = rt->WorldToLocalPoint(cam->ScreenToWorldPoint(e.position));
    // Measured from the rect's left edge: with r.x -100 and width 200, local.x 50 gives 0.75. A
    // drag past either end is clamped by SetValue.
    SetValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    FollowPointer(e);
}

}  // namespace eng
