#pragma once
// Level 7's authored values from JSON (content/levels/level7.json):
//
//   { "ApplistId": [4],
//     "CorrectSetting": { "IsCompatibility": true, "compatMode": "windosXP",
//                         "IsRunByAdmin": true },
//     "launcherImage": "art/levels/level3_launcher.svg",
//     "launcherButton": "art/levels/level3_button.svg",
//     "gameImage": "art/levels/level7_silo.svg",
//     "nuclearButton": "art/levels/level7_button.svg",
//     "nuclearButtons": ["引爆", "立即引爆", "马上引爆"],
//     "boomImage": "art/levels/level7_boom.svg",
//     "blueScreenIcon": "art/levels/level7_bluescreen.svg",
//     "blueScreenTitle": "……", "blueScreenText": "……", "blueScreenNote": "……",
//     "rebootIcon": "art/levels/level7_reboot.svg", "rebootText": "正在重新启动……",
//     "contentIcons": [ { "sprite": "art/levels/stat_time.svg", "color": "#FFFFFF" }, ... ] }
//
// ApplistId: application ids, the game (4) first, each one the catalogue knows. CorrectSetting:
// a settings record as PropertySettingReader reads it, with the three fields the launch check
// compares written out. launcherImage, launcherButton: the game's launcher (the one of level 3).
// gameImage: the game running, 4:3. nuclearButton: the picture of one button; nuclearButtons:
// their captions, at least one, each a button in a row over the console of gameImage. boomImage:
// the bomb going off, 4:3. blueScreenIcon and the three texts: the blue screen. rebootIcon,
// rebootText: the reboot screen. contentIcons: at least five rows' pictures, each with an
// optional tint (white). Every field is required and texts are not empty; every problem names
// the file and the JSON path.

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/levels/Level7Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level7DataLoader {
public:
    static constexpr size_t kContentIcons = 5;

    // What could be read; every problem goes to `problems`.
    static Level7Data Load(const eng::JsonFile& file, ContentAssets& assets, const LevelArt& art,
                           eng::Problems& problems);
};

}  // namespace game
