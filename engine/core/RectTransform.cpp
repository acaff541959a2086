/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into a cached rectangle and a position in
 * the parent's space. Reads pull: rect() runs ComputeRect when dirty, which asks AnchorReference
 * for the parent's rect and so climbs as far as the nearest clean one. Changes push the other way:
 * Moved dirties the matrices, MarkRectDirty the rects below, and SizeChanged tells the layout
 * systems through the world.
 */
#include "engine/core/RectTransform.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace eng {

void RectTransform::AnchorReference(glm::vec2& min, glm::vec2& max) const {
    auto* p = gameObject().parent();
    auto* pr = p ? p->rectTransform() : nullptr;
    if (!pr) {
        min = max = glm::vec2(0.f);
        return;
    }
    const Rect r = pr->rect();
    // The parent's rect is relative to its own pivot. A parent 200 wide with pivot 0.5 has r.x =
    // -100, so anchors 0.25 and 0.75 give -50 and 50.
    min = {r.x + anchorMin_.x * r.width, r.y + anchorMin_.y * r.height};
    max = {r.x + anchorMax_.x * r.width, r.y + anchorMax_.y * r.height};
}

void RectTransform::ComputeRect() const {
    glm::vec2 amin, amax;
    // This cleans the parent's rect before this one, which is why a clean rect never sits below a
    // dirty one and MarkRectDirty may stop early.
    AnchorReference(amin, amax);
    glm::vec2 size = (amax - amin) + sizeDelta_;
    rect_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectDirty_ = false;
}

void RectTransform::MarkRectDirty() {
    if (rectDirty_) return;
    rectDirty_ = true;
    // A child without a rect ends the walk, because a rect below it refers to that child's origin
    // and not to a rect.
    for (GameObject* child : gameObject().children())
        if (RectTransform* r = child->rectTransform()) r->MarkRectDirty();
}

glm::vec3 RectTransform::localPosition() const {
    glm::vec2 amin, amax;
    AnchorReference(amin, amax);
    glm::vec2 ref = amin + (amax - amin) * pivot_;
    return {ref + anchoredPosition_, localPosition_.z};
}

// The inverse of localPosition(): x and y are stored as an offset from the anchors' reference
// point, and only z is kept in the base field.
void RectTransform::SetLocalPosition(glm::vec3 p) {
    glm::vec2 amin, amax;
    AnchorReference(amin, amax);
    glm::vec2 ref = amin + (amax - amin) * pivot_;
    if (glm::vec2(p) - ref == anchoredPosition_ && p.z == localPosition_.z) return;
    anchoredPosition_ = glm::vec2(p) - ref;
    localPosition_.z = p.z;
    Moved();
}

void RectTransform::StretchToParent() {
    anchorMin_ = glm::vec2(0.f);
    anchorMax_ = glm::vec2(1.f);
    sizeDelta_ = glm::vec2(0.f);
    anchoredPosition_ = glm::vec2(0.f);
    Moved();
    MarkRectDirty();
    // Comes last so that a system reading rect() while being notified already gets the new size.
    SizeChanged();
}

void RectTransform::SizeChanged() {
    gameObject().world().MarkLayoutDirty(gameObject());
}

void RectTransform::SetSize(glm::vec2 size) {
    glm::vec2 amin, amax;
    AnchorReference(amin, amax);
    // With anchors spanning 200, a wanted size of 150 stores a sizeDelta of -50; ComputeRect adds
    // the span back.
    AssignSize(sizeDelta_, size - (amax - amin));
}

Rect RectTransform::RectInParent(const Rect& pr) const {
    const glm::vec2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    const glm::vec2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    const glm::vec2 size = (amax - amin) + sizeDelta_;
    const glm::vec2 at = amin + (amax - amin) * pivot_ + anchoredPosition_;
    const glm::vec2 scaled = size * glm::abs(glm::vec2(localScale_));
    // Scaling happens about the pivot. With the reference at 100, size 100, scale 2 and pivot 0.5,
    // the rect covers 0 to 200.
    const glm::vec2 min = at - pivot_ * scaled;
    return Rect{min.x, min.y, scaled.x, scaled.y};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    glm::mat4 m = localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.f, 1.f)); };
    return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

glm::vec2 RectTransform::WorldToLocalPoint(glm::vec3 world) const {
    // The orthographic camera looks down -z: project along z onto the rect's plane.
    glm::mat4 inv = worldToLocalMatrix();
    glm::vec4 a = inv * glm::vec4(world, 1.f);
    glm::vec4 dir = inv * glm::vec4(0.f, 0.f, 1.f, 0.f);
    // When the rect is seen edge-on the line never crosses its plane, and the point's own local x
    // and y are returned.
    if (std::abs(dir.z) > 1e-6f) {
        float t = -a.z / dir.z;
        a += dir * t;
    }
    return {a.x, a.y};
}

bool RectTransform::ContainsWorldPoint(glm::vec3 world) const {
    return rect().Contains(WorldToLocalPoint(world));
}

}  // namespace eng
