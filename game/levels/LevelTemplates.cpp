/*
 * Maps template names to functions that turn a level's content file into a template. One table,
 * built on first use, serves both the lookup and the list of names. A new level becomes available
 * by adding its row here, under the name that the level list uses.
 */
#include "game/levels/LevelTemplates.hpp"

#include <map>

#include "game/levels/Level1DataLoader.hpp"
#include "game/levels/Level1Template.hpp"
#include "game/levels/Level2DataLoader.hpp"
#include "game/levels/Level2Template.hpp"
#include "game/levels/Level3DataLoader.hpp"
#include "game/levels/Level3Template.hpp"
#include "game/levels/Level4DataLoader.hpp"
#include "game/levels/Level4Template.hpp"
#include "game/levels/Level5DataLoader.hpp"
#include "game/levels/Level5Template.hpp"
#include "game/levels/Level6DataLoader.hpp"
#include "game/levels/Level6Template.hpp"
#include "game/levels/Level7DataLoader.hpp"
#include "game/levels/Level7Template.hpp"
#include "game/levels/Level8DataLoader.hpp"
#include "game/levels/Level8Template.hpp"
#include "game/levels/Level_9DataLoader.hpp"
#include "game/levels/Level_9Template.hpp"

namespace game {

namespace {

// A level whose template is built from what its loader read from the level's content file.
template <class LevelTemplate, class DataLoader>
LevelTemplateBuilder FromContent() {
    // Captures nothing: the loader and template types are fixed at compile time, so each row gets
    // its own function. The loader runs first, and its result goes straight into Build with the
    // shared art.
    return [](const eng::JsonFile& content, ContentAssets& assets, const LevelArt& art,
              eng::Problems& problems) {
        return LevelTemplate::Build(DataLoader::Load(content, assets, art, problems), art);
    };
}

const std::map<std::string, LevelTemplateBuilder>& Registry() {
    // A static inside the function is built on the first call, whatever the order in which other
    // files' globals start up.
    static const std::map<std::string, LevelTemplateBuilder> registry{
        {"Level1", FromContent<Level1Template, Level1DataLoader>()},
        {"Level2", FromContent<Level2Template, Level2DataLoader>()},
        {"Level3", FromContent<Level3Template, Level3DataLoader>()},
        {"Level6", FromContent<Level6Template, Level6DataLoader>()},
        {"Level_9",
         [](const eng::JsonFile& content, ContentAssets& assets, const LevelArt& art,
            eng::Problems& problems) {
             // This loader takes no art, so the row can't use FromContent and spells out the same
             // two steps.
             return Level_9Template::Build(Level_9DataLoader::Load(content, assets, problems), art);
         }},
        {"Level_8", FromContent<Level8Template, Level8DataLoader>()},
        {"Level4", FromContent<Level4Template, Level4DataLoader>()},
        {"Level5", FromContent<Level5Template, Level5DataLoader>()},
        {"Level7", FromContent<Level7Template, Level7DataLoader>()},
    };
    return registry;
}

}  // namespace

// The pointer leads into the static table, which doesn't change after it is built, so callers may
// keep it but don't own it.
const LevelTemplateBuilder* LevelTemplates::Find(const std::string& name) {
    const auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}

std::vector<std::string> LevelTemplates::Names() {
    std::vector<std::string> names;
    // The map keeps its keys sorted, which gives the order of the names without a sort.
    for (const auto& [name, builder] : Registry())
        names.push_back(name);
    return names;
}

}  // namespace game
