#pragma once
// The settings checks that more than one level makes of its game's icon.

#include "game/desktop/App.hpp"
#include "game/desktop/PropertySetting.hpp"

namespace game {

class SettingsCheck {
public:
    // Compatibility on or off, its mode and run-as-administrator of `app`'s settings, each equal
    // to `correct`'s; nothing else counts. The mode counts even with compatibility off: the game
    // runs in the one setting only. False without an icon.
    static bool CompatModeAndAdmin(const App* app, const PropertySetting& correct);
};

}  // namespace game
