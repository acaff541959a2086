/*
 * Reads the browser's page entries and then its optional pictures into the caller's
 * BrowserContent. Each entry is read on its own by ReadPage, while Load checks what depends on
 * position, namely the kinds of entries 0 and 1 and the minimum count. Pages are appended to what
 * the content already holds, and problems do not stop the reading of later entries.
 */
#include "game/browser/WebPageCatalogueLoader.hpp"

#include <string>
#include <vector>

#include "game/content/ContentFields.hpp"

namespace game {

namespace {

// The order matters: the index of the matching name is cast straight to BrowserPageKind, so
// "article" at index 2 must line up with Article. A new kind has to be added at the same place in
// both.
const std::vector<std::string>& KindNames() {
    static const std::vector<std::string> names = {"forum", "download", "article"};
    return names;
}

BrowserPage ReadPage(const eng::JsonField& f, size_t position) {
    BrowserPage page;
    // The id comes from the position, whatever the file says. An entry at position 3 with pageId 5
    // is reported and still gets id 3, so ids and indexes stay equal.
    page.pageId = int(position);
    if (!ContentFields::RequireObject(f)) return page;
    ContentFields::CheckKnown(f, {"pageId", "url", "titleText", "kind", "heading", "body"});
    auto id = f["pageId"];
    const auto given = id.IntValue();
    const int pageId = given.value_or(-1);
    if (given && pageId != int(position))
        id.Problem("pageId " + std::to_string(pageId) + " must equal the entry's position " +
                   std::to_string(position));
    page.url = f["url"].String();
    page.titleText = f["titleText"].String();
    if (f["titleText"].exists() && f["titleText"].raw()->is_string() && page.titleText.empty())
        f["titleText"].Problem("the tab's caption is empty");
    const int kind = f["kind"].Enum(KindNames(), -1);
    // The kind keeps its default here, so going on could demand or forbid a heading and body on
    // the strength of a guess.
    if (kind < 0) return page;  // what else the page needs depends on its kind
    page.kind = BrowserPageKind(kind);
    if (page.kind == BrowserPageKind::Article) {
        page.heading = f["heading"].String();
        page.body = f["body"].String();
    } else {
        for (const char* key : {"heading", "body"})
            if (f[key].exists())
                f[key].Problem("only a page of kind \"article\" has a " + std::string(key));
    }
    return page;
}

}  // namespace

void WebPageCatalogueLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  eng::Problems& problems, BrowserContent& content) {
    if (!file.ok()) return;
    auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return;
    ContentFields::CheckKnown(root, {"pages", "pictures"});

    auto list = root["pages"];
    const auto entries = list.Elements();
    for (size_t i = 0; i < entries.size(); ++i) {
        BrowserPage page = ReadPage(entries[i], i);
        // The fixed entries are checked only when their kind could be read at all.
        const auto kind = entries[i]["kind"];
        // An unreadable kind leaves the page with the default one, which looks like a real choice.
        // The raw text is therefore compared with the known names again, so a misspelt kind in
        // entry 0 or 1 does not draw a second message about the wrong kind.
        bool readable = false;
        if (kind.exists() && kind.raw()->is_string())
            for (const auto& name : KindNames())
                readable = readable || kind.raw()->get<std::string>() == name;
        if (readable && i == 0 && page.kind != BrowserPageKind::Forum)
            kind.Problem("entry 0 must be the forum page (kind \"forum\")");
        if (readable && i == 1 && page.kind != BrowserPageKind::Download)
            kind.Problem("entry 1 must be the download site (kind \"download\")");
        // Added even when it could not be read, since leaving it out would shift every later page
        // away from its id.
        content.pages.push_back(std::move(page));
    }
    // Two pages are reported as too few and three are enough. A missing or mistyped list does not
    // get this message.
    if (list.exists() && list.raw()->is_array() && entries.size() < 3)
        list.Problem("holds " + std::to_string(entries.size()) +
                     " pages; the levels open entries 0, 1 and 2");

    auto pictures = root["pictures"];
    if (!pictures.exists()) return;
    if (!ContentFields::RequireObject(pictures)) return;
    ContentFields::CheckKnown(pictures, {"windowIcon", "closeButton", "tab", "forumBanner",
                                         "siteBanner", "articleBanner"});
    // A picture that is not named gives a null sprite without a problem; only named ones are
    // looked up in the assets.
    auto picture = [&](const char* key) -> eng::SpritePtr {
        return pictures[key].exists() ? assets.Picture(pictures[key]) : nullptr;
    };
    content.sprites.windowIcon = picture("windowIcon");
    content.sprites.closeButton = picture("closeButton");
    content.sprites.tab = picture("tab");
    content.sprites.forumBanner = picture("forumBanner");
    content.sprites.siteBanner = picture("siteBanner");
    content.sprites.articleBanner = picture("articleBanner");
}

}  // namespace game
