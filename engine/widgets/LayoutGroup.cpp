/*
 * Measures a row or column of children and then places them, one axis at a time. Calculate stores
 * the group's own totals, and Arrange reads them back along the layout direction, so Calculate
 * must run first for that axis with the same children. Across that direction each child is fitted
 * on its own. Both take their figures from ChildSizes, so measuring and placing agree.
 */
#include "engine/widgets/LayoutGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/widgets/LayoutSystem.hpp"

namespace eng {

namespace {

// Puts a child at `pos` from the parent's top-left corner (x rightwards, y downwards) with
// `size` on one axis.
void Place(RectTransform& rt, int axis, float pos, float size) {
    glm::vec2 amin = rt.anchorMin(), amax = rt.anchorMax(), sd = rt.sizeDelta();
    glm::vec2 ap = rt.anchoredPosition();
    const glm::vec2 pivot = rt.pivot();
    if (axis == 0) {
        amin.x = amax.x = 0.f;
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        amin.y = amax.y = 1.f;
        sd.y = size;
        // Anchored y grows upwards while `pos` counts downwards. With pos 10, size 20 and pivot.y
        // 0.5 the pivot lands at -20, which puts the top edge at -10.
        ap.y = -pos - size * (1.f - pivot.y);
    }
    rt.SetAnchors(amin, amax);
    rt.SetSizeDelta(sd);
    rt.SetAnchoredPosition(ap);
}

float Extent(const RectTransform* rt, int axis) {
    if (!rt) return 0.f;
    const auto r = rt->rect();
    return axis == 0 ? r.width : r.height;
}

}  // namespace

void LayoutGroup::OnEnable() {
    // The world's first layout component brings the system, which then hears of it.
    LayoutSystem::Ensure(world());
    LayoutSystem::MarkDirty(gameObject());
}

void LayoutGroup::OnDisable() {
    LayoutSystem::MarkDirty(gameObject());
}

float LayoutGroup::PaddingSum(int axis) const {
    return axis == 0 ? padding->left + padding->right : padding->top + padding->bottom;
}

float LayoutGroup::Alignment(int axis) const {
    // Needs the alignments numbered row by row, three to a row: 5 gives 1 across (right) and 0.5
    // down (middle).
    const int a = static_cast<int>(childAlignment.get());
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding, float available) const {
    // May be negative: centred content 20 too wide starts 10 before the padding.
    const float surplus = available - (requiredWithoutPadding + PaddingSum(axis));
    return (axis == 0 ? padding->left : padding->top) + surplus * Alignment(axis);
}

AxisSizes LayoutGroup::ChildSizes(const LayoutChild& c, int axis) const {
    AxisSizes s;
    if (controls(axis)) {
        s = c.sizes[axis];
    } else {
        // A child whose size the group does not control counts with its present size, neither
        // shrinking nor growing.
        s.min = s.preferred = Extent(c.rect, axis);
        s.flexible = 0.f;
    }
    if (expands(axis)) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

void LayoutGroup::Calculate(int axis, const std::vector<LayoutChild>& children) {
    const bool along = (axis == 1) == vertical();
    const float pad = PaddingSum(axis);
    AxisSizes t{pad, pad, 0.f};
    for (const auto& c : children) {
        const AxisSizes s = ChildSizes(c, axis);
        if (along) {
            t.min += s.min + spacing;
            t.preferred += s.preferred + spacing;
            t.flexible += s.flexible;
        } else {
            t.min = std::max(t.min, s.min + pad);
            t.preferred = std::max(t.preferred, s.preferred + pad);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    // The loop added a gap after each child, one too many; without children there is none to take
    // back.
    if (along && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.preferred, t.min);
    totals_[axis] = t;
}

void LayoutGroup::Arrange(int axis, const std::vector<LayoutChild>& children) const {
    const float size = Extent(gameObject().rectTransform(), axis);
    const bool along = (axis == 1) == vertical();
    const float align = Alignment(axis);

    auto put = [&](const LayoutChild& c, float pos, float cell) {
        if (controls(axis)) {
            Place(*c.rect, axis, pos, cell);
        } else {
            const float own = Extent(c.rect, axis);
            // The child keeps its size and is aligned within its cell.
            Place(*c.rect, axis, pos + (cell - own) * align, own);
        }
    };

    if (!along) {
        const float inner = size - PaddingSum(axis);
        for (const auto& c : children) {
            const AxisSizes s = ChildSizes(c, axis);
            // With 100 inside the padding, min 20 and preferred 60, the cell is 60, or 100 if the
            // child is flexible. The inner max keeps the upper bound from falling below the lower,
            // which std::clamp requires.
            const float cell =
                std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            put(c, StartOffset(axis, cell, size), cell);
        }
        return;
    }

    const AxisSizes& t = totals_[axis];
    float pos = axis == 0 ? padding->left : padding->top;
    float perFlexible = 0.f;
    const float surplus = size - t.preferred;
    if (surplus > 0) {
        // With no flexible child the whole run moves by the alignment; otherwise the surplus is
        // shared by weight.
        if (t.flexible <= 0)
            pos = StartOffset(axis, t.preferred - PaddingSum(axis), size);
        else
            perFlexible = surplus / t.flexible;
    }
    // Between min and preferred sizes when there is not room for every preferred size.
    float shrink = 0.f;
    // Size 150 between min 100 and preferred 200 gives 0.5, so each child gets halfway between its
    // own two sizes. With room to spare it clamps to 1, and flexible shares come on top of full
    // preferred sizes.
    if (t.preferred != t.min) shrink = std::clamp((size - t.min) / (t.preferred - t.min), 0.f, 1.f);
    for (const auto& c : children) {
        const AxisSizes s = ChildSizes(c, axis);
        const float cell = s.min + (s.preferred - s.min) * shrink + s.flexible * perFlexible;
        put(c, pos, cell);
        pos += cell + spacing;
    }
}

}  // namespace eng
