#pragma once
// Places the active children of its object in a row or a column (VerticalLayout,
// HorizontalLayout). Sizes are world units. The group reports its own min/preferred/flexible
// size (children plus padding and spacing) to whatever lays it out in turn.
//
// Along the row/column each child gets its preferred size; when the group is smaller than the
// sum of preferred sizes the children shrink towards their min sizes, and when it is larger the
// surplus goes to children with a flexible size (force expand gives every child at least 1). With
// no flexible child the row as a whole is placed by childAlignment. Across, a child fills the
// inner size (between its min and, unless flexible, its preferred size) and is aligned in it.
// Without "control child size" on an axis a child keeps its size on that axis and is only
// positioned. The group sets its children's anchors on the axes it places them (to the parent's
// top-left corner).

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/widgets/LayoutField.hpp"

namespace eng {

class RectTransform;

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

// What an object asks of its layout on one axis.
struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
};

struct LayoutChild {
    RectTransform* rect = nullptr;
    AxisSizes sizes[2];  // 0 width, 1 height
};

class LayoutGroup : public Component {
public:
    // A change of any of these lays the group out again.
    LayoutField<Padding> padding{this, {}};
    LayoutField<float> spacing{this, 0.f};
    LayoutField<ChildAlignment> childAlignment{this, ChildAlignment::UpperLeft};
    LayoutField<bool> controlChildWidth{this, true};
    LayoutField<bool> controlChildHeight{this, true};
    LayoutField<bool> childForceExpandWidth{this, true};
    LayoutField<bool> childForceExpandHeight{this, true};

    // True for a column (children top to bottom), false for a row (left to right).
    virtual bool vertical() const = 0;

    // The group's own sizes on an axis, from its children's (as computed by the last Calculate).
    const AxisSizes& totals(int axis) const { return totals_[axis]; }
    // Works out totals(axis) from the children's sizes.
    void Calculate(int axis, const std::vector<LayoutChild>& children);
    // Sizes and positions the children on an axis inside the group's current rect.
    void Arrange(int axis, const std::vector<LayoutChild>& children) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool controls(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
    bool expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    AxisSizes ChildSizes(const LayoutChild& c, int axis) const;
    float Alignment(int axis) const;
    float PaddingSum(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding, float available) const;

    AxisSizes totals_[2];
};

}  // namespace eng
