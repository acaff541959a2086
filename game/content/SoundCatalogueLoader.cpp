/*
 * Builds the sound catalogue from the parsed list and has each clip looked up through the content
 * assets. A faulty entry is skipped and the loop goes on, so one run gathers the problems of all
 * entries. The map of names seen serves both the duplicate check in the loop and the check for
 * required names after it.
 */
#include "game/content/SoundCatalogueLoader.hpp"

#include <cctype>
#include <map>

#include "game/content/ContentFields.hpp"

namespace game {

namespace {

bool IsFileName(const std::string& name) {
    // The casts matter: std::isalpha and std::isalnum are undefined for negative char values,
    // which UTF-8 bytes can be. "Damage1" passes, "1Damage" fails on its first character.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

const std::vector<std::string>& SoundCatalogueLoader::RequiredNames() {
    static const std::vector<std::string> names{
        "SendMessage", "ReceiveMessage", "PetMessage", "Warn",    "ShadowShake",
        "Downloaded",  "Open",           "AddApp",     "Victory", "ShutDown",
        "Dangerous",   "Start",          "Crash",      "Hurt",    "Shoot",
        "Damage1",     "Damage2",        "Damage3",    "Damage4", "ToiletStory4"};
    return names;
}

std::shared_ptr<AudioSo> SoundCatalogueLoader::Load(const eng::JsonFile& file,
                                                    ContentAssets& assets,
                                                    eng::Problems& problems) {
    auto so = std::make_shared<AudioSo>();
    if (!file.ok()) return so;
    auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return so;
    ContentFields::CheckKnown(root, {"sounds"});

    std::map<std::string, std::string> nameAt;
    auto list = root["sounds"];
    for (const auto& f : list.Elements()) {
        if (!ContentFields::RequireObject(f)) continue;
        // The recipe's own fields are the synthesiser's business; it checks them at build time.
        f["kind"].Enum({"effect", "music"});
        auto nameField = f["name"];
        std::string name = nameField.String();
        if (!nameField.exists() || !nameField.raw()->is_string()) continue;
        if (!IsFileName(name)) {
            nameField.Problem("\"" + name + "\" must be letters, digits and _ (it names a file)");
            continue;
        }
        // The name is recorded before its clip is looked up, so an entry still counts as present
        // below even if its clip has a problem. On a repeat the first entry stays.
        auto [it, fresh] = nameAt.emplace(name, f.path());
        if (!fresh) {
            nameField.Problem("\"" + name + "\" is already the name of " + it->second);
            continue;
        }
        so->AudioList.push_back({name, assets.Sound(nameField, name)});
    }
    // Skipped when the list is absent or no array, as every required name would then be reported
    // on top of that one mistake.
    if (list.exists() && list.raw()->is_array())
        for (const auto& name : RequiredNames())
            if (!nameAt.count(name))
                list.Problem("no sound named \"" + name + "\" (the game plays it)");
    return so;
}

}  // namespace game
