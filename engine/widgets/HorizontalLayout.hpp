#pragma once
// Places the active children left to right (see LayoutGroup).

#include "engine/widgets/LayoutGroup.hpp"

namespace eng {

class HorizontalLayout : public LayoutGroup {
public:
    bool vertical() const override { return false; }
};

}  // namespace eng
