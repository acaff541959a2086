#pragma once
// Overrides the sizes an object reports to the layout that places it (a layout group or a
// content size fitter). A negative value leaves the size to the object's contents (labels,
// images, nested layout groups). `ignoreLayout` takes the object out of its parent's layout.

#include "engine/core/Component.hpp"

namespace eng {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.f;
    float minHeight = -1.f;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    // Share of the space left over once every child has its preferred size.
    float flexibleWidth = -1.f;
    float flexibleHeight = -1.f;

    float min(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

}  // namespace eng
