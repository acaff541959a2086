#pragma once
// Level 6's authored values from JSON (content/levels/level6.json):
//
//   { "ApplistId": [5],
//     "panels": [ { "picture": "art/levels/level6_panel1.svg", "caption": "三更……" }, ... ],
//     "successImage": "art/levels/level6_success.svg",
//     "errorIcon": "art/assistant/warn_error.svg", "errorText": "……",
//     "rebootIcon": "art/levels/level6_reboot.svg", "rebootText": "正在重新启动……",
//     "contentIcons": [ { "sprite": "art/levels/stat_time.svg", "color": "#FFFFFF" }, ... ] }
//
// ApplistId: application ids, the game (5) first, each one the catalogue knows. panels: the
// cut scene played on every launch, in order, each a picture and a line of text (an empty list
// goes straight from the black screen to the check). successImage: the game running. errorIcon,
// errorText: the system error box's picture and message. rebootIcon, rebootText: the reboot
// screen's spinning picture and its line. contentIcons: at least five rows' pictures, each with
// an optional tint (white). Every field is required and texts are not empty; every problem
// names the file and the JSON path.

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/levels/Level6Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level6DataLoader {
public:
    static constexpr size_t kContentIcons = 5;

    // What could be read; every problem goes to `problems`.
    static Level6Data Load(const eng::JsonFile& file, ContentAssets& assets, const LevelArt& art,
                           eng::Problems& problems);
};

}  // namespace game
