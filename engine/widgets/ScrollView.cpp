/*
 * Turns drags, wheel steps and normalized positions into a wanted shift of the content, measured
 * in the viewport's local space. MoveClamped cuts the shift to what the edges allow, then Move
 * converts it to the space of the content's parent. Edges are measured anew on each call; only a
 * drag keeps its start points.
 */
#include "engine/widgets/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/widgets/LayoutSystem.hpp"

namespace eng {

namespace {
constexpr float kFitSlack = 0.01f;  // content this much larger than the view still fits
}

void ScrollView::SetContent(RectTransform* content) {
    content_ = content;
    Clamp();
}

RectTransform* ScrollView::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject().rectTransform();
}

void ScrollView::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    Clamp();
}

ScrollView::Box ScrollView::ViewBox() const {
    RectTransform* v = viewport();
    if (!v) return {};
    const Rect r = v->rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollView::Box ScrollView::ContentBox() const {
    RectTransform* v = viewport();
    RectTransform* c = content_.get();
    if (!v || !c) return {};
    // The content may be turned or scaled against the viewport, so the box spans all its corners;
    // the inverted start values give way to the first one.
    Box b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        const glm::vec2 p = v->WorldToLocalPoint(corner);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

glm::vec2 ScrollView::PointerInView(glm::vec2 screen) const {
    auto* es = EventSystem::Of(world());
    Camera* cam = es ? es->camera() : nullptr;
    RectTransform* v = viewport();
    if (!cam || !v) return screen;
    return v->WorldToLocalPoint(cam->ScreenToWorldPoint(screen));
}

glm::vec2 ScrollView::normalizedPosition() const {
    if (!content_ || !viewport()) return {0.f, 1.f};
    const Box c = ContentBox(), v = ViewBox();
    glm::vec2 out{0.f, 1.f};
    for (int a = 0; a < 2; ++a) {
        // View 0..100 and content -50..250 give a range of 200 and a position of 50 / 200 = 0.25.
        const float range = (c.max[a] - c.min[a]) - (v.max[a] - v.min[a]);
        if (range > kFitSlack) out[a] = std::clamp((v.min[a] - c.min[a]) / range, 0.f, 1.f);
    }
    return out;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollView::SetAxis(int axis, float value) {
    if (!content_ || !viewport() || !Scrolls(axis)) return;
    const Box c = ContentBox(), v = ViewBox();
    const float range = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    glm::vec2 wanted(0.f);
    // View 0..100, content -200..100 and value 0.25 put the content's lower edge at -50, a shift
    // of +150. Content that fits asks for no shift and is aligned by MoveClamped.
    if (range > kFitSlack)
        wanted[axis] = (v.min[axis] - std::clamp(value, 0.f, 1.f) * range) - c.min[axis];
    MoveClamped(wanted);
}

void ScrollView::ScrollToBottom() {
    if (!content_) return;
    // SetAxis measures the content as it stands, so the pending layout has to run first.
    LayoutSystem::LayOutChanges(world());
    SetAxis(1, 0.f);
}

void ScrollView::ScrollToTop() {
    if (!content_) return;
    LayoutSystem::LayOutChanges(world());
    SetAxis(1, 1.f);
}

void ScrollView::Clamp() {
    MoveClamped(glm::vec2(0.f));
}

void ScrollView::MoveClamped(glm::vec2 wanted) {
    if (!content_ || !viewport()) return;
    const Box c = ContentBox(), v = ViewBox();
    glm::vec2 d(0.f);
    for (int a = 0; a < 2; ++a) {
        if (!Scrolls(a)) continue;
        const float cs = c.max[a] - c.min[a], vs = v.max[a] - v.min[a];
        // View 0..100 and content 20..320 allow shifts from -220 (tops meet) to -20 (bottoms
        // meet), so even a wanted 0 becomes -20. Only larger content reaches the clamp, which
        // keeps its limits in order.
        if (cs <= vs + kFitSlack)
            d[a] = a == 1 ? v.max.y - c.max.y : v.min.x - c.min.x;
        else
            d[a] = std::clamp(wanted[a], v.max[a] - c.max[a], v.min[a] - c.min[a]);
    }
    // Rounding leftovers count as no move, so the clamp in LateUpdate does not fire the event for
    // them.
    if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f) return;
    Move(d);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::Move(glm::vec2 delta) {
    RectTransform* v = viewport();
    RectTransform* c = content_.get();
    // The difference of two transformed points keeps rotation and scale but drops the translation.
    const glm::vec3 worldDelta =
        v->TransformPoint(glm::vec3(delta, 0.f)) - v->TransformPoint(glm::vec3(0.f));
    glm::vec2 local(worldDelta);
    if (Transform* parent = c->parentTransform()) {
        const glm::vec3 at = c->position();
        local = glm::vec2(parent->InverseTransformPoint(at + worldDelta) -
                          parent->InverseTransformPoint(at));
    }
    c->SetAnchoredPosition(c->anchoredPosition() + local);
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !content_) return;
    dragging_ = true;
    dragPointerStart_ = PointerInView(e.pressPosition);
    dragContentStart_ = ContentBox().min;
}

void ScrollView::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !content_) return;
    // Measured from the start of the drag, so movement cut off at a limit does not add up over
    // events.
    const glm::vec2 target = dragContentStart_ + (PointerInView(e.position) - dragPointerStart_);
    MoveClamped(target - ContentBox().min);
}

void ScrollView::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollView::OnScroll(PointerEventData& e) {
    const glm::vec2 w = e.scrollDelta;
    glm::vec2 d(0.f);
    // Wheel up (positive y) brings the top into view: the content moves down.
    if (vertical) d.y = -w.y * scrollSensitivity;
    if (horizontal) {
        d.x = -w.x * scrollSensitivity;
        // With one notch up and a sensitivity of 40 the content moves 40 to the right, towards
        // showing its left end.
        if (!vertical) d.x += w.y * scrollSensitivity;  // the plain wheel scrolls a row
    }
    MoveClamped(d);
}

void ScrollView::LateUpdate() {
    // Layout runs after LateUpdate, so a size it changes is clamped here in the next frame.
    Clamp();
}

void ScrollView::OnDisable() {
    dragging_ = false;
}

}  // namespace eng
