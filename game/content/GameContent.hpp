#pragma once
// Everything the game reads from content/ at start: the application catalogue (apps.json), the
// sound catalogue (sounds.json) and the desktop shell's content (desktop.json), with the
// pictures and sounds the build made from them in the asset folder.
//
// Broken content stops the game: Load reads every file to the end and collects every problem
// ("content/apps.json: $.apps[2].AppSprite: what is wrong"); FailureMessage makes the one
// message the caller shows before it exits.

#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "engine/data/Json.hpp"
#include "engine/data/JsonPack.hpp"
#include "game/assistant/AssistantLayout.hpp"
#include "game/assistant/AudioSo.hpp"
#include "game/browser/BrowserContent.hpp"
#include "game/chat/MessageSo.hpp"
#include "game/content/DesktopContent.hpp"
#include "game/desktop/ApplicationSo.hpp"
#include "game/flow/LevelData.hpp"

namespace game {

class GameContent {
public:
    std::shared_ptr<ApplicationSo> applications;
    std::shared_ptr<AudioSo> sounds;
    DesktopContent desktop;
    AssistantSprites assistant;       // content/assistant/assistant.json
    std::shared_ptr<MessageSo> chat;  // content/chat/*.json, merged
    BrowserContent browser;           // content/browser/*.json
    std::vector<LevelData> levels;    // content/levels.json and each level's own file
    // Every picture the content named (checked, decoded only when first drawn).
    std::vector<eng::SpritePtr> pictures;

    // `contentDir` holds the JSON files and the art sources; `assetDir` what the build made of
    // them (art/**/*.png, sounds/*.wav, the pack of the checked content). Nothing when any
    // problem was found. `record`: every file read is filed there too (see ContentAssets).
    static std::optional<GameContent> Load(const std::string& contentDir,
                                           const std::string& assetDir, eng::Problems& problems,
                                           eng::JsonPack* record = nullptr);

    // Reports, at each level's "template" in the level list, every chat segment, forum thread,
    // browser page and download file that template's code asks for and the content lacks.
    static void CheckLevelReferences(const eng::JsonFile& list, const MessageSo* chat,
                                     const BrowserContent& browser, eng::Problems& problems);

    // The chat script's files under content/, merged in this order (each level brings its own
    // segments; ids are unique across the files).
    static const std::vector<std::string>& ChatFiles();

    // Why the game cannot start at `level` with this content (an empty level list, or no such
    // level), naming the file and place; empty when it can.
    std::string StartProblem(int level) const;

    // A headline and every problem, one a line.
    static std::string FailureMessage(const eng::Problems& problems);
};

}  // namespace game
