#pragma once
// A transform with a rectangle, for UI. The rectangle is placed against the parent's rectangle:
// the anchors pick reference points inside the parent's rect (0..1 per axis), the size is the
// anchors' span plus sizeDelta, and the pivot point sits at the anchors' reference point plus
// anchoredPosition. Without a rect parent the reference is the parent's origin.
//
// The rect is kept until something it depends on changes, as the world matrix is: the anchors,
// sizeDelta or pivot of this rect or of a rect above it, or a new parent. A change marks this
// rect and the rects below it; a dirty rect's descendants are all dirty, so marking stops at
// one already dirty. Moving a rect (anchoredPosition) leaves every rect as it is.

#include <array>

#include "engine/core/Transform.hpp"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
};

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Each changes this rect's place or size, and so its children's places. A change of size
    // (anchors, sizeDelta) is reported to the layouts (World::MarkLayoutDirty).
    void SetAnchorMin(glm::vec2 a) { AssignSize(anchorMin_, a); }
    void SetAnchorMax(glm::vec2 a) { AssignSize(anchorMax_, a); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        if (min == anchorMin_ && max == anchorMax_) return;
        anchorMin_ = min, anchorMax_ = max;
        Moved();
        MarkRectDirty();
        SizeChanged();
    }
    void SetPivot(glm::vec2 p) {
        if (p == pivot_) return;
        pivot_ = p;
        Moved();
        MarkRectDirty();
    }
    void SetAnchoredPosition(glm::vec2 p) { Assign(anchoredPosition_, p); }
    void SetSizeDelta(glm::vec2 s) { AssignSize(sizeDelta_, s); }

    // Stretches to fill the parent's rect exactly.
    void StretchToParent();
    // Sets the rect's size whatever the anchors are.
    void SetSize(glm::vec2 size);
    glm::vec2 size() const { return rect().size(); }

    // The rectangle in this object's own space (the pivot at the origin).
    Rect rect() const {
        if (rectDirty_) ComputeRect();
        return rect_;
    }
    glm::vec3 localPosition() const override;
    void SetLocalPosition(glm::vec3 p) override;

    // The bounds of this rect in its parent's space, from the parent's rect as given (no walk up
    // the parents, for walks over many siblings); the rect's own scale counts, not a rotation.
    Rect RectInParent(const Rect& parentRect) const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Whether a world point, projected onto the rect's plane, lies inside the rect.
    bool ContainsWorldPoint(glm::vec3 world) const;
    glm::vec2 WorldToLocalPoint(glm::vec3 world) const;

    // This rect and the rects below it must be computed again (after a new parent).
    void MarkRectDirty();

private:
    // Only a real change marks the matrices below dirty (layouts set the same values often).
    void Assign(glm::vec2& field, glm::vec2 value) {
        if (field == value) return;
        field = value;
        Moved();
    }
    void AssignSize(glm::vec2& field, glm::vec2 value) {
        if (field == value) return;
        field = value;
        Moved();
        MarkRectDirty();
        SizeChanged();
    }
    void ComputeRect() const;
    void SizeChanged();
    // The reference rect inside the parent's space that the anchors span.
    void AnchorReference(glm::vec2& min, glm::vec2& max) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};
    mutable Rect rect_;
    mutable bool rectDirty_ = true;
};

}  // namespace eng
