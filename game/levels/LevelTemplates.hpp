#pragma once
// The level templates by name, as the level list (content/levels.json) names them. Each builder
// reads its level's own content file and makes the template from it and the shared art.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Template.hpp"
#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

using LevelTemplateBuilder =
    std::function<eng::Template(const eng::JsonFile& content, ContentAssets& assets,
                                const LevelArt& art, eng::Problems& problems)>;

class LevelTemplates {
public:
    // The builder of template `name`, or none.
    static const LevelTemplateBuilder* Find(const std::string& name);
    // Every name, in alphabetical order (for messages).
    static std::vector<std::string> Names();
};

}  // namespace game
