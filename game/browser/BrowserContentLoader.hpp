#pragma once
// Reads the browser's content: content/browser/pages.json (WebPageCatalogueLoader),
// forum.json (TiebaDataLoader) and files.json (FileSoLoader), with the pictures they name.
// Every problem of every file is reported ("content/browser/files.json: $.fileDataList[3]...").

#include <optional>

#include "engine/data/Json.hpp"
#include "game/browser/BrowserContent.hpp"
#include "game/content/ContentAssets.hpp"

namespace game {

class BrowserContentLoader {
public:
    // Nothing when any problem was found.
    static std::optional<BrowserContent> Load(ContentAssets& assets, eng::Problems& problems);
};

}  // namespace game
