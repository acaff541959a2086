/*
 * Loads the game's content in one pass and hands it over only if no new problem was reported. Load
 * creates one ContentAssets for the loaders, so they share its pictures and pack, and runs them in
 * an order that the level loader depends on. CheckLevelReferences then checks the level templates
 * against the chat and the browser content. StartProblem and FailureMessage build texts for the
 * caller; an empty StartProblem means that the level is in the list.
 */
#include "game/content/GameContent.hpp"

#include "game/assistant/AssistantArtLoader.hpp"
#include "game/browser/BrowserContentLoader.hpp"
#include "game/chat/MessageSoLoader.hpp"
#include "game/content/AppCatalogueLoader.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/content/DesktopContentLoader.hpp"
#include "game/content/SoundCatalogueLoader.hpp"
#include "game/levels/LevelListLoader.hpp"
#include "game/levels/LevelReferences.hpp"

namespace game {

std::optional<GameContent> GameContent::Load(const std::string& contentDir,
                                             const std::string& assetDir, eng::Problems& problems,
                                             eng::JsonPack* record) {
    // The list may already hold problems from the caller, so success is judged by whether it grew,
    // not by whether it is empty.
    const size_t before = problems.size();
    ContentAssets assets(contentDir, assetDir, record);
    auto read = [&](const std::string& name) { return assets.Json(name, problems); };
    GameContent content;
    content.applications = AppCatalogueLoader::Load(read("apps.json"), assets, problems);
    content.sounds = SoundCatalogueLoader::Load(read("sounds.json"), assets, problems);
    content.desktop = DesktopContentLoader::Load(read("desktop.json"), assets, problems);
    content.assistant =
        AssistantArtLoader::Load(read("assistant/assistant.json"), assets, problems);
    const size_t beforeShared = problems.size();
    content.chat = MessageSoLoader::LoadFiles(ChatFiles(), assets, problems);
    if (auto browser = BrowserContentLoader::Load(assets, problems)) content.browser = *browser;
    const bool sharedRead = problems.size() == beforeShared;
    // The levels take the desktop sprites, the assistant and the applications, so those three have
    // to be loaded before this point.
    content.levels = LevelListLoader::LoadFile(
        assets, LevelArt{content.desktop.sprites, content.assistant, content.applications},
        problems);
    // What the levels' code asks of the chat and the browser, once those read cleanly (a
    // broken file would otherwise be blamed twice).
    if (sharedRead)
        CheckLevelReferences(read("levels.json"), content.chat.get(), content.browser, problems);
    // Taken after the last loader has run, so that pictures first named by the levels are
    // included.
    content.pictures = assets.AllPictures();
    if (problems.size() != before) return std::nullopt;
    return content;
}

void GameContent::CheckLevelReferences(const eng::JsonFile& list, const MessageSo* chat,
                                       const BrowserContent& browser, eng::Problems& problems) {
    if (!list.ok() || !list.root.is_object()) return;
    const auto root = eng::JsonField::Root(list, problems);
    const auto levels = root["levels"];
    if (!levels.exists() || !levels.raw()->is_array()) return;
    for (size_t i = 0; i < levels.raw()->size(); ++i) {
        // A template that is missing or not a text is passed over without a message from this
        // check.
        const auto field = levels[i]["template"];
        if (field.exists() && field.raw()->is_string())
            LevelReferences::Check(field.raw()->get<std::string>(), field, chat, browser);
    }
}

const std::vector<std::string>& GameContent::ChatFiles() {
    static const std::vector<std::string> files{
        "chat/level1.json", "chat/level2.json", "chat/level3.json", "chat/level4.json",
        "chat/level5.json", "chat/level6.json", "chat/level7.json", "chat/level8.json"};
    return files;
}

std::string GameContent::StartProblem(int level) const {
    if (levels.empty())
        return "content/levels.json: $.levels: no levels (the game needs at least one to start)";
    // Collects the ids while searching: with levels 1, 2 and 3 in the list and level 9 asked for,
    // the message ends "(it has 1, 2, 3)".
    std::string ids;
    for (const auto& l : levels) {
        if (l.levelId == level) return {};
        ids += (ids.empty() ? "" : ", ") + std::to_string(l.levelId);
    }
    return "level " + std::to_string(level) + ": content/levels.json has no such level (it has " +
           ids + ")";
}

std::string GameContent::FailureMessage(const eng::Problems& problems) {
    return "The game's content is broken (" + std::to_string(problems.size()) +
           (problems.size() == 1 ? " problem" : " problems") + "):\n" + problems.Report();
}

}  // namespace game
