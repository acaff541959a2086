#pragma once
// What content/desktop.json gives the desktop shell: the first settings of a new icon, the
// property dialog's option texts, the double-click window and the shell's pictures.

#include "engine/ui/Sprite.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/desktop/PropertySetting.hpp"

namespace game {

struct DesktopContent {
    float doubleClickTime = 0.5f;
    PropertySetting iconSetting;  // every icon's first record (the icon template's)
    PropertyOptions options;      // drop-down texts, in enumeration order
    DesktopSprites sprites;
    eng::SpritePtr dropDownArrow;  // the button at the right end of a drop-down field
    eng::SpritePtr closeButton;    // a window's close button
};

}  // namespace game
