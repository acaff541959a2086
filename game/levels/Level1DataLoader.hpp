#pragma once
// Level 1's authored values from JSON (content/levels/level1.json):
//
//   { "ApplistId": [2],
//     "CorrectSetting": { "IsCompatibility": true, "compatMode": "windos97" },
//     "GrayColor": "#404040",
//     "successImage": "art/levels/level1_success.svg",
//     "warnSo": "assistant/level1_warnings.json",
//     "contentIcons": [ { "sprite": "art/levels/stat_time.svg", "color": "#FFFFFF" }, ... ] }
//
// ApplistId: application ids, the game (2) first, each one the catalogue knows. CorrectSetting:
// a settings record as PropertySettingReader reads it. GrayColor: "#RRGGBB[AA]" or four floats.
// successImage: the picture of the game running. warnSo: the level's warning catalogue, a file
// under content/ in WarnSoLoader's format with at least two entries (the level shows entry 1).
// contentIcons: at least five rows' pictures, each with an optional tint (white). Every field is
// required; every problem names the file and the JSON path.

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/levels/Level1Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level1DataLoader {
public:
    static constexpr size_t kWarnings = 2;
    static constexpr size_t kContentIcons = 5;

    // What could be read; every problem goes to `problems`.
    static Level1Data Load(const eng::JsonFile& file, ContentAssets& assets, const LevelArt& art,
                           eng::Problems& problems);
};

}  // namespace game
