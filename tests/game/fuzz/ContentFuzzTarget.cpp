/*
 * Turns a byte string into one call of a content loader. The first line names the kind and the
 * rest is the JSON, so the input "apps\n{}" parses "{}" and hands it to the app catalogue loader.
 * The seeds are the real content files written in that same form, so the kind list, the seeds and
 * the branches in LoadFuzzedContent have to agree on the names. The real content is read once and
 * shared between inputs, because the level loaders need its art.
 */
#include "tests/game/fuzz/ContentFuzzTarget.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/data/Json.hpp"
#include "game/assistant/AssistantArtLoader.hpp"
#include "game/assistant/WarnSoLoader.hpp"
#include "game/browser/FileSoLoader.hpp"
#include "game/browser/TiebaDataLoader.hpp"
#include "game/browser/WebPageCatalogueLoader.hpp"
#include "game/chat/MessageSoLoader.hpp"
#include "game/content/AppCatalogueLoader.hpp"
#include "game/content/DesktopContentLoader.hpp"
#include "game/content/GameContent.hpp"
#include "game/content/SoundCatalogueLoader.hpp"
#include "game/levels/LevelListLoader.hpp"
#include "game/levels/LevelTemplates.hpp"

namespace fuzzing {

namespace {

// The real content, read once: the shared art the level loaders check against.
struct Shared {
    Shared() : assets(LAOYEJI_SOURCE_DIR "/content", LAOYEJI_ASSET_DIR) {
        eng::Log::SetEcho(false);
        eng::Problems problems;
        // If the real content fails to load, content stays null and art stays default-constructed;
        // the loaders still run, but the level loaders then check against empty art.
        if (auto c =
                game::GameContent::Load(LAOYEJI_SOURCE_DIR "/content", LAOYEJI_ASSET_DIR, problems))
            content = std::make_unique<game::GameContent>(std::move(*c));
        if (content)
            art =
                game::LevelArt{content->desktop.sprites, content->assistant, content->applications};
    }
    game::ContentAssets assets;
    std::unique_ptr<game::GameContent> content;
    game::LevelArt art;
};

Shared& Get() {
    // Built on the first call and kept for the rest of the process, so the disk is read once and
    // not for each input.
    static Shared shared;
    return shared;
}

}  // namespace

const std::vector<std::string>& ContentFuzzKinds() {
    static const std::vector<std::string> kinds = [] {
        // The order matters: an input that names no kind picks one by index, so inserting or
        // moving a name sends such saved inputs to another loader. A new name also needs its own
        // branch in LoadFuzzedContent, or it falls through to the level template lookup.
        std::vector<std::string> k{"apps",  "sounds", "desktop", "assistant", "chat",
                                   "pages", "forum",  "files",   "warnings",  "levels"};
        // LoadFuzzedContent cuts this prefix off again with substr(6), so the two must change
        // together.
        for (const auto& name : game::LevelTemplates::Names())
            k.push_back("level:" + name);
        return k;
    }();
    return kinds;
}

std::vector<FuzzSeed> ContentFuzzSeeds() {
    namespace fs = std::filesystem;
    const fs::path dir = LAOYEJI_SOURCE_DIR "/content";
    std::vector<FuzzSeed> seeds;
    // A file that cannot be opened still gives a seed, holding just the kind line; the replay test
    // does not count that as a seed for the kind.
    auto add = [&](const std::string& kind, const std::string& rel) {
        std::ifstream in(dir / rel, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string name = kind + "-" + rel;
        // The name becomes a file name in the corpus folder, where a slash would point into a
        // subfolder: kind "level:A" with "b/c.json" becomes "level_A-b_c.json".
        for (char& c : name)
            if (c == '/' || c == ':') c = '_';
        seeds.push_back({name, kind + "\n" + ss.str()});
    };
    for (const auto& [kind, rel] :
         std::vector<std::pair<std::string, std::string>>{{"apps", "apps.json"},
                                                          {"sounds", "sounds.json"},
                                                          {"desktop", "desktop.json"},
                                                          {"assistant", "assistant/assistant.json"},
                                                          {"pages", "browser/pages.json"},
                                                          {"forum", "browser/forum.json"},
                                                          {"files", "browser/files.json"},
                                                          {"levels", "levels.json"}})
        add(kind, rel);
    for (const auto& rel : game::GameContent::ChatFiles())
        add("chat", rel);
    for (const auto& entry : fs::directory_iterator(dir / "assistant"))
        if (entry.path().filename().string().find("warnings") != std::string::npos)
            add("warnings", "assistant/" + entry.path().filename().string());
    // Each level's own file, read by the template the level list names for it.
    eng::Problems problems;
    const auto list = eng::LoadJsonFile((dir / "levels.json").string(), "levels.json", problems);
    // An entry lacking either key gets a null default, fails is_string and is skipped, so a
    // malformed list gives fewer seeds instead of an exception.
    if (list.ok() && list.root.contains("levels") && list.root["levels"].is_array())
        for (const auto& level : list.root["levels"])
            if (level.is_object() && level.value("template", nlohmann::json()).is_string() &&
                level.value("content", nlohmann::json()).is_string())
                add("level:" + level["template"].get<std::string>(),
                    level["content"].get<std::string>());
    return seeds;
}

void LoadFuzzedContent(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t newline = all.find('\n');
    // Without a newline the whole input counts as the first line and the text is empty.
    const std::string_view first = all.substr(0, newline);
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view{} : all.substr(newline + 1);
    const auto& kinds = ContentFuzzKinds();
    std::string kind(first);
    bool named = false;
    for (const auto& k : kinds)
        named = named || k == kind;
    // The first byte picks the loader when no kind is named. With 19 kinds, an input starting with
    // "{" (123) gives 123 % 19 = 9, which is "levels"; an empty input takes index 0, "apps".
    if (!named) kind = kinds[size ? data[0] % kinds.size() : 0];

    Shared& shared = Get();
    eng::Problems problems;
    // An unnamed input is parsed whole, first line included, so plain JSON works without a header.
    // The result is not checked here, so the loaders also receive files that failed to parse.
    const eng::JsonFile file = eng::ParseJson(named ? text : all, "content/fuzzed.json", problems);
    auto& assets = shared.assets;
    if (kind == "apps") {
        game::AppCatalogueLoader::Load(file, assets, problems);
    } else if (kind == "sounds") {
        game::SoundCatalogueLoader::Load(file, assets, problems);
    } else if (kind == "desktop") {
        game::DesktopContentLoader::Load(file, assets, problems);
    } else if (kind == "assistant") {
        game::AssistantArtLoader::Load(file, assets, problems);
    } else if (kind == "chat") {
        game::MessageSoLoader::Load(file, assets, problems);
    } else if (kind == "pages") {
        game::BrowserContent browser;
        game::WebPageCatalogueLoader::Load(file, assets, problems, browser);
    } else if (kind == "forum") {
        game::TiebaDataLoader::Load(file, assets, problems);
    } else if (kind == "files") {
        game::FileSoLoader::Load(file, assets, problems);
    } else if (kind == "warnings") {
        game::WarnSoLoader::Load(file, assets, problems, 2);
    } else if (kind == "levels") {
        game::LevelListLoader::Load(file, assets, shared.art, problems);
    } else if (const auto* builder = game::LevelTemplates::Find(kind.substr(6))) {
        (*builder)(file, assets, shared.art, problems);
    }
}

}  // namespace fuzzing
