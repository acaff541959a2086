#pragma once
// One authored entry of the page catalogue (content/browser/pages.json), before it becomes a
// WebPageData: what kind of page it is and, for a page of text, what it says. The browser's
// layout builds each entry's page template from it.

#include <string>

namespace game {

enum class BrowserPageKind { Forum, Download, Article };

struct BrowserPage {
    int pageId = 0;
    std::string url;
    std::string titleText;
    BrowserPageKind kind = BrowserPageKind::Article;
    std::string heading;  // an article's headline (rich text)
    std::string body;     // an article's text (rich text)
};

}  // namespace game
