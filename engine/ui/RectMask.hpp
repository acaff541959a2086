#pragma once
// Clips everything below it to its own rect, for drawing and for hits (scroll view viewports).

#include "engine/core/Component.hpp"
#include "engine/ui/UiRoles.hpp"

namespace eng {

class RectMask : public Component {
public:
    RectMask() { AddRole(ui_role::kRectMask); }

    // The objects right under the mask are lists (a scroll view's contents) whose children are
    // items that draw inside their own rect: an item well outside the mask is skipped whole,
    // with everything under it, by drawing and by hits, so that a long list costs what shows.
    bool cullItems = false;
};

}  // namespace eng
