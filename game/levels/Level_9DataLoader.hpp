#pragma once
// Level 9's authored values from JSON (content/levels/level9.json):
//
//   { "announcements": { "fightStart": text, "wave2": text, "wave3": text, "wave4": text },
//     "wave3Color": "#RRGGBB[AA]",
//     "player": { "picture": picture, "Speed": > 0, "MaxHp": > 0 },
//     "weapon": { "fireRate": > 0, "Damage": >= 0, "Strength": >= 0, "bullets": [picture, ...] },
//     "enemy": { "virusSprite": picture, "Damage": >= 0, "strength": >= 0 },
//     "waves": [ { "threshold": >= 0, "interval": > 0, "picture": "application" | "virus",
//                  "name": optional text, "hp": > 0, "speed": [from, to], "limit": >= 0 }, ... ],
//     "boss": { "picture": picture, "maxHp": > 0, "Speed": >= 0, "Damage": >= 0,
//               "warnBullet": picture, "errorBullet": picture, "waitBullet": picture },
//     "screens": { "winTitle", "winText", "winButton", "errorTitle", "errorText",
//                  "errorButton", "rebootText": texts },
//     "errorShield": [text, ...],
//     "backdrop": picture, "errorIcon": picture }
//
// Exactly five waves, 0 to 4; every wave but the last has a limit (the spawns it lasts), the
// last has none. speed: whole numbers, from <= to (both included). A wave without a name shows
// the application's name; "picture": "application" wears the application's picture. Every field
// but a wave's name is required; every problem names the file and the JSON path.

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/levels/LevelArt.hpp"
#include "game/levels/Level_9Data.hpp"

namespace game {

class Level_9DataLoader {
public:
    static constexpr size_t kWaves = 5;

    // What could be read; every problem goes to `problems`.
    static Level_9Data Load(const eng::JsonFile& file, ContentAssets& assets,
                            eng::Problems& problems);
};

}  // namespace game
