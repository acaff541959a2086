#pragma once
// content/desktop.json -> DesktopContent:
//   { "doubleClickTime": 0.5,
//     "iconSetting": { PropertySetting fields, see PropertySettingReader },
//     "compatModeOptions": { "windos95": "窗花 95", ... one text per CompatibilityMode },
//     "colorModeOptions": { "_8Bit": "...", "_16Bit": "..." },
//     "pictures": { "wallpaper": { "picture": "art/desktop/wallpaper.svg" },
//                   "panel": { "picture": "art/ui/panel.svg", "border": [4, 4, 4, 4] }, ... } }
// Option texts are keyed by enumeration name, so their order cannot drift from the values the
// drop-downs store. Every picture of the shell must be given; borders are nine-slice margins in
// pixels [left, bottom, right, top].

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/content/DesktopContent.hpp"

namespace game {

class DesktopContentLoader {
public:
    // The longest double-click window content may set, in seconds.
    static constexpr float kMaxDoubleClickTime = 5.f;
    static DesktopContent Load(const eng::JsonFile& file, ContentAssets& assets,
                               eng::Problems& problems);
};

}  // namespace game
