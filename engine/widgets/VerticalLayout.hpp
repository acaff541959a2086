#pragma once
// Stacks the active children top to bottom (see LayoutGroup).

#include "engine/widgets/LayoutGroup.hpp"

namespace eng {

class VerticalLayout : public LayoutGroup {
public:
    bool vertical() const override { return true; }
};

}  // namespace eng
