#pragma once
// Overrides the sizes an object reports to the layout that places it (a layout group or a
// content size fitter). A negative value leaves the size to the object's contents (labels,
// images, nested layout groups). `ignoreLayout` takes the object out of its parent's layout.

#include "engine/core/Component.hpp"
#include "engine/widgets/LayoutField.hpp"

namespace eng {

class LayoutElement : public Component {
public:
    // A change of any of these lays the object's layout out again.
    LayoutField<bool> ignoreLayout{this, false};
    LayoutField<float> minWidth{this, -1.f};
    LayoutField<float> minHeight{this, -1.f};
    LayoutField<float> preferredWidth{this, -1.f};
    LayoutField<float> preferredHeight{this, -1.f};
    // Share of the space left over once every child has its preferred size.
    LayoutField<float> flexibleWidth{this, -1.f};
    LayoutField<float> flexibleHeight{this, -1.f};

    float min(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

}  // namespace eng
