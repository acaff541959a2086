#include "game/levels/LevelTemplates.hpp"

#include <map>

#include "game/levels/Level1DataLoader.hpp"
#include "game/levels/Level1Template.hpp"
#include "game/levels/Level_9DataLoader.hpp"
#include "game/levels/Level_9Template.hpp"

namespace game {

namespace {

const std::map<std::string, LevelTemplateBuilder>& Registry() {
    static const std::map<std::string, LevelTemplateBuilder> registry{
        {"Level1",
         [](const eng::JsonFile& content, ContentAssets& assets, const LevelArt& art,
            eng::Problems& problems) {
             return Level1Template::Build(Level1DataLoader::Load(content, assets, art, problems),
                                          art);
         }},
        {"Level_9",
         [](const eng::JsonFile& content, ContentAssets& assets, const LevelArt& art,
            eng::Problems& problems) {
             return Level_9Template::Build(Level_9DataLoader::Load(content, assets, problems), art);
         }},
    };
    return registry;
}

}  // namespace

const LevelTemplateBuilder* LevelTemplates::Find(const std::string& name) {
    const auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}

std::vector<std::string> LevelTemplates::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Registry())
        names.push_back(name);
    return names;
}

}  // namespace game
