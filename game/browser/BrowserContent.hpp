#pragma once
// Everything the browser reads from content/browser/: the page catalogue with the browser's
// pictures (pages.json), the forum threads (forum.json) and the downloadable files
// (files.json).

#include <memory>
#include <vector>

#include "game/browser/BrowserPage.hpp"
#include "game/browser/BrowserSprites.hpp"
#include "game/browser/FileSo.hpp"
#include "game/browser/TiebaData.hpp"

namespace game {

struct BrowserContent {
    std::vector<BrowserPage> pages;
    BrowserSprites sprites;
    std::shared_ptr<const TiebaData> forum = std::make_shared<TiebaData>();
    std::shared_ptr<const FileSo> files = std::make_shared<FileSo>();
};

}  // namespace game
