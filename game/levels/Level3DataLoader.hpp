#pragma once
// Level 3's authored values from JSON (content/levels/level3.json):
//
//   { "ApplistId": [4],
//     "CorrectSetting": { "IsCompatibility": true, "compatMode": "windosXP",
//                         "IsRunByAdmin": true },
//     "gameImage": "art/levels/level3_game.svg",
//     "launcherImage": "art/levels/level3_launcher.svg",
//     "launcherButton": "art/levels/level3_button.svg",
//     "contentIcons": [ { "sprite": "art/levels/stat_time.svg", "color": "#FFFFFF" }, ... ] }
//
// ApplistId: application ids, the game (4) first, each one the catalogue knows. CorrectSetting:
// a settings record as PropertySettingReader reads it. gameImage: the picture of the game
// running. launcherImage and launcherButton: the launcher window's art and its buttons' plate.
// contentIcons: at least five rows' pictures, each with an optional tint (white). Every field is
// required; every problem names the file and the JSON path.

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/levels/Level3Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level3DataLoader {
public:
    static constexpr size_t kContentIcons = 5;

    // What could be read; every problem goes to `problems`.
    static Level3Data Load(const eng::JsonFile& file, ContentAssets& assets, const LevelArt& art,
                           eng::Problems& problems);
};

}  // namespace game
