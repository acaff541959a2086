#pragma once
// Level 4's authored values from JSON (content/levels/level4.json):
//
//   { "ApplistId": [3],
//     "startSetting": { "IsCompatibility": false, "IsLowResolution": true, ... },
//     "CorrectSetting": { every field of the record },
//     "propertyTextReplaceList": [ "不以兼容模式运行这个程序", ... ],
//     "gameImage": "art/levels/level4_title.svg",
//     "successImage": "art/levels/level4_success.svg",
//     "warnSo": "assistant/level4_warnings.json",
//     "contentIcons": [ { "sprite": "art/levels/stat_time.svg", "color": "#FFFFFF" }, ... ] }
//
// ApplistId: application ids, the game (3) first, each one the catalogue knows. startSetting:
// the settings record the game's icon arrives with. CorrectSetting: the one it runs with; the
// check reads every field (the modes under the reversed rule), so every field is written out.
// propertyTextReplaceList: what the property dialog's labels say after the computer change,
// one text per label in the dialog's order (DesktopLayout::PropertyCaptions). gameImage: the
// game's title screen, the whole view wide; successImage: the game running. warnSo: the
// level's warning catalogue, a file under content/ in WarnSoLoader's format with at least six
// entries (the level shows entries 2, 3 and 5). contentIcons: at least five rows' pictures
// (the three infection rows all show the fifth). Every field is required; every problem names
// the file and the JSON path.

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/levels/Level4Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level4DataLoader {
public:
    static constexpr size_t kWarnings = 6;
    static constexpr size_t kContentIcons = 5;

    // What could be read; every problem goes to `problems`.
    static Level4Data Load(const eng::JsonFile& file, ContentAssets& assets, const LevelArt& art,
                           eng::Problems& problems);
};

}  // namespace game
