#pragma once
// Level 8's authored values from JSON (content/levels/level8.json):
//
//   { "ApplistId": [6],
//     "startSetting": { "IsCompatibility": true, "compatMode": "windos97", ... },
//     "CorrectSetting": { "IsCompatibility": true, "compatMode": "windosXP",
//                         "IsLowResolution": true },
//     "LoadingTextList": [ { "Percent": 0, "text": "正在打开规划图……" }, ... ],
//     "LoadingPhases": [ { "seconds": 2, "rate": 0.1 }, { "seconds": 2, "rate": 0.2 },
//                        { "seconds": 4, "rate": 0.05 }, { "rate": 0.2 } ],
//     "warnSo": "assistant/level8_warnings.json",
//     "warnShadow": "#FFC83C99",
//     "gameImage": ..., "loadingImage": ..., "loadingFrame": ..., "loadingBar": ...,
//     "errorBackground": ..., "launcherImage": ..., "launcherButton": ...,
//     "contentIcons": [ { "sprite": "art/levels/stat_time.svg", "color": "#FFFFFF" }, ... ] }
//
// ApplistId: application ids, the game (6) first, each one the catalogue knows. startSetting:
// the record the game's icon arrives with (PropertySettingReader); CorrectSetting: the one it
// loads with, IsCompatibility, compatMode and IsLowResolution written out (the checks compare
// them). LoadingTextList: the texts under the bar, each shown when the progress reaches its
// Percent (0 to 1, ascending; may be empty). LoadingPhases: exactly four, each filling the bar
// at `rate` per second (above 0); the first three last `seconds` (above 0) and end on a check,
// the last runs until the bar is full and has no length. warnSo: the level's warning catalogue
// (WarnSoLoader's format) with at least nine entries (the level shows entries 3, 6, 7 and 8).
// warnShadow: the colour of the warning dialog's shadow, its alpha the one a flash returns to.
// The pictures: the city running and the loading screen (the whole view), the bar's slot and
// the bar, the error background (the whole view), the launcher's art and its buttons' plate.
// contentIcons: at least five rows' pictures. Every field is required; every problem names the
// file and the JSON path.

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/levels/Level8Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level8DataLoader {
public:
    static constexpr size_t kWarnings = 9;
    static constexpr size_t kContentIcons = 5;

    // What could be read; every problem goes to `problems`.
    static Level8Data Load(const eng::JsonFile& file, ContentAssets& assets, const LevelArt& art,
                           eng::Problems& problems);
};

}  // namespace game
