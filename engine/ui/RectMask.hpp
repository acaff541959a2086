#pragma once
// Clips everything below it to its own rect, for drawing and for hits (scroll view viewports).

#include "engine/core/Component.hpp"
#include "engine/ui/UiRoles.hpp"

namespace eng {

class RectMask : public Component {
public:
    RectMask() { AddRole(ui_role::kRectMask); }
};

}  // namespace eng
