#pragma once
// Level 2's authored values from JSON (content/levels/level2.json):
//
//   { "ApplistId": [3],
//     "startSetting": { "IsCompatibility": false, "IsLowResolution": true, ... },
//     "CorrectSetting": { "IsCompatibility": true, "IsfullScreenOptim": true },
//     "gameImage": "art/levels/level2_title.svg",
//     "successImage": "art/levels/level2_success.svg",
//     "warnSo": "assistant/level2_warnings.json",
//     "contentIcons": [ { "sprite": "art/levels/stat_time.svg", "color": "#FFFFFF" }, ... ] }
//
// ApplistId: application ids, the game (3) first, each one the catalogue knows. startSetting:
// the settings record the game's icon arrives with; CorrectSetting: the one it runs with (both
// as PropertySettingReader reads them; the check compares IsCompatibility and
// IsfullScreenOptim). gameImage: the game's title screen, the whole view wide; successImage:
// the game running. warnSo: the level's warning catalogue, a file under content/ in
// WarnSoLoader's format with at least four entries (the level shows entries 2 and 3).
// contentIcons: at least five rows' pictures, each with an optional tint (white). Every field
// is required; every problem names the file and the JSON path.

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/levels/Level2Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level2DataLoader {
public:
    static constexpr size_t kWarnings = 4;
    static constexpr size_t kContentIcons = 5;

    // What could be read; every problem goes to `problems`.
    static Level2Data Load(const eng::JsonFile& file, ContentAssets& assets, const LevelArt& art,
                           eng::Problems& problems);
};

}  // namespace game
