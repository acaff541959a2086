#pragma once
// Level 5's authored values from JSON (content/levels/level5.json):
//
//   { "ApplistId": [2],
//     "CorrectSetting": { "IsCompatibility": true, "compatMode": "windosXP" },
//     "GrayColor": "#404040",
//     "propertyTextReplaceList": [ "浠ュ吋瀹...", ... ],
//     "successImage": "art/levels/level5_success.svg",
//     "VirusSprite": "art/levels/virus.svg",
//     "warnSo": "assistant/level5_warnings.json",
//     "contentIcons": [ { "sprite": "art/levels/stat_time.svg", "color": "#FFFFFF" }, ... ] }
//
// ApplistId: application ids, the game (2) first, each one the catalogue knows. CorrectSetting:
// the record the game runs with; the check compares IsCompatibility and compatMode, so both are
// written out. GrayColor: the flash at the check, "#RRGGBB[AA]" or four floats.
// propertyTextReplaceList: what the property dialog's labels say once the virus has spread,
// one text per label in the dialog's order (DesktopLayout::PropertyCaptions). successImage: the
// game running. VirusSprite: the virus's picture, worn by every icon and the assistant.
// warnSo: the level's warning catalogue, a file under content/ in WarnSoLoader's format with at
// least five entries (the level shows entry 4). contentIcons: at least five rows' pictures.
// Every field is required; every problem names the file and the JSON path.

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/levels/Level5Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level5DataLoader {
public:
    static constexpr size_t kWarnings = 5;
    static constexpr size_t kContentIcons = 5;

    // What could be read; every problem goes to `problems`.
    static Level5Data Load(const eng::JsonFile& file, ContentAssets& assets, const LevelArt& art,
                           eng::Problems& problems);
};

}  // namespace game
