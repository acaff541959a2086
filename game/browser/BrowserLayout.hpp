#pragma once
// Builders ("templates") of the browser's UI: the window with its title bar, address bar, tab
// row and page area; one tab; the forum page with its reply rows; the download site with its
// file rows and download pop-up; a page of text. Every picture is optional; without one a part
// is drawn in the old desktop's palette (grey 3-D chrome, navy title bars, white pages).
//
//   BrowserLayer (a UI layer)
//     Window            ExplorerController; dragged by its TitleBar
//       TitleBar / MenuBar / AddressBar (urlText) / Page (WebPageTransform) / Tabs (tab row)
//       StatusBar

#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "game/browser/BrowserContent.hpp"
#include "game/browser/BrowserPage.hpp"
#include "game/browser/BrowserSprites.hpp"
#include "game/browser/FileSo.hpp"
#include "game/browser/WebPageData.hpp"
#include "game/desktop/DesktopLayout.hpp"

namespace game {

class ExplorerController;
class ExplorerManager;

// What BuildBrowser made.
struct BrowserParts {
    eng::GameObject* layer = nullptr;      // the browser's UI layer
    ExplorerController* window = nullptr;  // on the layer's "Window"
    ExplorerManager* manager = nullptr;    // wired to the window and the catalogues
};

class BrowserLayout {
public:
    static constexpr float kWindowWidth = 1000.f;
    static constexpr float kWindowHeight = 700.f;
    static constexpr float kTabWidth = 168.f;
    static constexpr float kTabHeight = 30.f;

    // One tab: a 168 x 30 root carrying Title (back image, a foot strip that joins the selected
    // tab to its page, the caption).
    static eng::Template TitleTemplate(const BrowserSprites& sprites);
    // One reply row of the forum page: avatar on the left, text growing downwards.
    static eng::Template ReplyTemplate();
    // One file row of the download site: icon, name, size, download button.
    static eng::Template FileRowTemplate(const DesktopSprites& chrome);

    // The page contents; each fills the page area, starts off view and scrolls.
    static eng::Template ForumPageTemplate(const BrowserPage& page, const BrowserSprites& sprites);
    static eng::Template DownloadPageTemplate(const BrowserPage& page,
                                              std::shared_ptr<const FileSo> files,
                                              const DesktopSprites& chrome,
                                              const BrowserSprites& sprites);
    static eng::Template ArticlePageTemplate(const BrowserPage& page,
                                             const BrowserSprites& sprites);
    // The page catalogue: every authored page with the template of its kind.
    static std::vector<WebPageData> PageCatalogue(const BrowserContent& content,
                                                  const DesktopSprites& chrome);

    // The browser window on a UI layer of its own, hidden (it shows when launched).
    static ExplorerController& BuildWindow(eng::World& world, const DesktopSprites& chrome,
                                           const BrowserSprites& sprites);
    // The window and its service: an ExplorerManager on `serviceHost` (a new object
    // "ExplorerManager" when none) holding the page catalogue, the forum catalogue and the
    // window.
    static BrowserParts BuildBrowser(eng::World& world, const DesktopSprites& chrome,
                                     const BrowserContent& content,
                                     eng::GameObject* serviceHost = nullptr);
};

}  // namespace game
