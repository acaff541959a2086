/*
 * Reads the list of levels and builds a template for each entry whose id, template name and
 * content file are all good. An entry passes through three checks, then its content file is read
 * and handed to the builder that LevelTemplates finds for its name. A faulty entry is reported and
 * left out while the others go on loading, so the result may be shorter than the list, or empty.
 * The order of the list is kept.
 */
#include "game/levels/LevelListLoader.hpp"

#include <map>
#include <string>

#include "game/content/ContentFields.hpp"
#include "game/levels/LevelTemplates.hpp"

namespace game {

namespace {

// Puts a comma before each name but the first: "A" and "B" give "A, B".
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

std::vector<LevelData> LevelListLoader::Load(const eng::JsonFile& list, ContentAssets& assets,
                                             const LevelArt& art, eng::Problems& problems) {
    std::vector<LevelData> levels;
    if (!list.ok()) return levels;
    const auto root = eng::JsonField::Root(list, problems);
    if (!ContentFields::RequireObject(root)) return levels;
    ContentFields::CheckKnown(root, {"levels"});

    std::map<int, std::string> given;  // levelId -> where it was first given
    for (const auto& entry : root["levels"].Elements()) {
        if (!ContentFields::RequireObject(entry)) continue;
        ContentFields::CheckKnown(entry, {"levelId", "template", "content"});

        const auto idField = entry["levelId"];
        const auto number = idField.IntValue();
        const int id = number.value_or(0);
        // A bad id does not end the entry at once. Its template is still looked up and built, so
        // the faults in its content are reported in the same run, and only the last step leaves it
        // out.
        bool usable = number.has_value();
        if (usable && id < 1) {
            idField.Problem("levelId " + std::to_string(id) +
                            " can never be loaded (levels are 1 and up)");
            usable = false;
        }
        if (usable) {
            // emplace does not replace an existing key, so the stored path remains that of the
            // first entry. The id counts as taken even if that entry fails further down.
            auto [it, fresh] = given.emplace(id, idField.path());
            if (!fresh) {
                idField.Problem("levelId " + std::to_string(id) + " is already given at " +
                                it->second + " (only the first would ever load)");
                usable = false;
            }
        }

        const auto nameField = entry["template"];
        const std::string name = nameField.String();
        const LevelTemplateBuilder* builder = nullptr;
        if (nameField.exists() && nameField.raw()->is_string()) {
            builder = LevelTemplates::Find(name);
            if (!builder)
                nameField.Problem("no level template \"" + name +
                                  "\" (known: " + Joined(LevelTemplates::Names()) + ")");
        }

        const auto contentField = entry["content"];
        const std::string path = contentField.String();
        std::optional<std::string> rel;
        if (contentField.exists() && contentField.raw()->is_string())
            rel = eng::ContentRelativePath(contentField, path);
        // Both are needed from here on: the builder is called through its pointer and the path is
        // opened.
        if (!builder || !rel) continue;

        const eng::JsonFile content = assets.Json(*rel, problems);
        if (!content.ok()) continue;
        // The pictures only this level names share atlas pages, let go when it is left.
        assets.SetAtlasGroup("level " + std::to_string(id));
        eng::Template levelTemplate = (*builder)(content, assets, art, problems);
        // Ends this level's group as soon as its builder returns. Nothing between the two calls
        // may leave the loop early, or later pictures would be counted to this level.
        assets.SetAtlasGroup("");
        if (usable) levels.push_back(LevelData{id, std::move(levelTemplate)});
    }
    return levels;
}

std::vector<LevelData> LevelListLoader::LoadFile(ContentAssets& assets, const LevelArt& art,
                                                 eng::Problems& problems) {
    // The list comes through the same assets as the content files it names, and a list that cannot
    // be read gives no levels.
    return Load(assets.Json("levels.json", problems), assets, art, problems);
}

}  // namespace game
