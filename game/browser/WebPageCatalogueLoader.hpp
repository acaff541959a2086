#pragma once
// content/browser/pages.json -> the page catalogue and the browser's pictures:
//   { "pages": [
//       { "pageId": 0, "url": "http://...", "titleText": "...", "kind": "forum" },
//       { "pageId": 1, "url": "http://...", "titleText": "...", "kind": "download" },
//       { "pageId": 2, "url": "http://...", "titleText": "...", "kind": "article",
//         "heading": "...", "body": "..." } ],
//     "pictures": { "windowIcon": "art/...svg", "closeButton": "...", "tab": "...", "forumBanner":
//     "...",
//                   "siteBanner": "...", "articleBanner": "..." } }
// Checked: every pageId equal to its position; url a text, titleText a text that is not empty;
// kind one of forum / download / article; an article has its heading and body (texts), other
// pages have neither; entry 0 is the forum page and entry 1 the download site; at least three
// entries (the levels open entry 2). Each picture is optional and must exist when named.

#include "engine/data/Json.hpp"
#include "game/browser/BrowserContent.hpp"
#include "game/content/ContentAssets.hpp"

namespace game {

class WebPageCatalogueLoader {
public:
    // Fills `content.pages` and `content.sprites` with what could be read; every problem goes
    // to `problems`.
    static void Load(const eng::JsonFile& file, ContentAssets& assets, eng::Problems& problems,
                     BrowserContent& content);
};

}  // namespace game
