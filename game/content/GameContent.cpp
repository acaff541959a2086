#include "game/content/GameContent.hpp"

#include "game/assistant/AssistantArtLoader.hpp"
#include "game/browser/BrowserContentLoader.hpp"
#include "game/chat/MessageSoLoader.hpp"
#include "game/content/AppCatalogueLoader.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/content/DesktopContentLoader.hpp"
#include "game/content/SoundCatalogueLoader.hpp"
#include "game/levels/LevelListLoader.hpp"

namespace game {

std::optional<GameContent> GameContent::Load(const std::string& contentDir,
                                             const std::string& assetDir, eng::Problems& problems) {
    const size_t before = problems.size();
    ContentAssets assets(contentDir, assetDir);
    auto read = [&](const std::string& name) {
        return eng::LoadJsonFile(contentDir + "/" + name, "content/" + name, problems);
    };
    GameContent content;
    content.applications = AppCatalogueLoader::Load(read("apps.json"), assets, problems);
    content.sounds = SoundCatalogueLoader::Load(read("sounds.json"), assets, problems);
    content.desktop = DesktopContentLoader::Load(read("desktop.json"), assets, problems);
    content.assistant =
        AssistantArtLoader::Load(read("assistant/assistant.json"), assets, problems);
    content.chat = MessageSoLoader::LoadFiles(ChatFiles(), assets, problems);
    if (auto browser = BrowserContentLoader::Load(assets, problems)) content.browser = *browser;
    content.levels = LevelListLoader::LoadFile(
        assets, LevelArt{content.desktop.sprites, content.assistant, content.applications},
        problems);
    content.pictures = assets.AllPictures();
    if (problems.size() != before) return std::nullopt;
    return content;
}

const std::vector<std::string>& GameContent::ChatFiles() {
    static const std::vector<std::string> files{
        "chat/level1.json", "chat/level2.json", "chat/level3.json", "chat/level4.json",
        "chat/level5.json", "chat/level6.json", "chat/level7.json", "chat/level8.json"};
    return files;
}

std::string GameContent::FailureMessage(const eng::Problems& problems) {
    return "The game's content is broken (" + std::to_string(problems.size()) +
           (problems.size() == 1 ? " problem" : " problems") + "):\n" + problems.Report();
}

}  // namespace game
