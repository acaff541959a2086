/*
 * Loads the three browser files in turn into one BrowserContent and gives it out only if none of
 * them added a problem.
 */
#include "game/browser/BrowserContentLoader.hpp"

#include <string>

#include "game/browser/FileSoLoader.hpp"
#include "game/browser/TiebaDataLoader.hpp"
#include "game/browser/WebPageCatalogueLoader.hpp"

namespace game {

std::optional<BrowserContent> BrowserContentLoader::Load(ContentAssets& assets,
                                                         eng::Problems& problems) {
    // `problems` may already hold entries from earlier loads, so success is judged by whether the
    // count has grown.
    const size_t before = problems.size();
    auto read = [&](const std::string& name) { return assets.Json("browser/" + name, problems); };
    BrowserContent content;
    WebPageCatalogueLoader::Load(read("pages.json"), assets, problems, content);
    content.forum = TiebaDataLoader::Load(read("forum.json"), assets, problems);
    content.files = FileSoLoader::Load(read("files.json"), assets, problems);
    // Checked after the last file, so that one run reports the problems of all three.
    if (problems.size() != before) return std::nullopt;
    return content;
}

}  // namespace game
