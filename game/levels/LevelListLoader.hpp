#pragma once
// The level list (content/levels.json) -> the level manager's levelTemplates:
//
//   { "levels": [ { "levelId": 1, "template": "Level1", "content": "levels/level1.json" } ] }
//
// levelId: the number levels load one another by (a whole number, given once). template: the
// name of a registered template builder (LevelTemplates). content: the level's own file under
// content/, read by that builder. Every problem names the file and the JSON path.

#include <vector>

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/flow/LevelData.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class LevelListLoader {
public:
    // The levels that could be made, in list order; every problem goes to `problems`.
    static std::vector<LevelData> Load(const eng::JsonFile& list, ContentAssets& assets,
                                       const LevelArt& art, eng::Problems& problems);
    // Reads content/levels.json.
    static std::vector<LevelData> LoadFile(ContentAssets& assets, const LevelArt& art,
                                           eng::Problems& problems);
};

}  // namespace game
