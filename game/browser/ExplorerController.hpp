#pragma once
// The browser window: a row of tabs, an address bar and a page area. Levels open pages in it;
// each open page has one tab, and exactly one page at a time (or none) is on view: visible,
// clickable, its tab selected and its address shown. The others stay in place, invisible and
// click-through, keeping their state. Emptied whenever a level goes.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Label.hpp"
#include "game/browser/WebPage.hpp"
#include "game/browser/WebPageData.hpp"
#include "game/input/LayeredCanvas.hpp"

namespace game {

class Title;

class ExplorerController : public LayeredCanvas {
public:
    std::vector<std::shared_ptr<WebPage>> existWebpages;  // in opening order
    std::shared_ptr<WebPage> nowShowPage;                 // or none
    eng::Template titleTemplate;                          // one tab; carries a Title
    eng::Handle<eng::Transform> titleLayoutTransform;     // the tabs' row
    eng::Handle<eng::Transform> WebPageTransform;         // the pages' area
    eng::Handle<eng::Label> urlText;                      // the address bar

    // Opens a page from `data` (even when one with its id is open already) and puts the first
    // open page with that id on view.
    std::shared_ptr<WebPage> OpenNewPage(const WebPageData& data);
    Title* CreateTitle(const std::string& text, int id);
    void SwitchPageById(int pageId);
    // Pages whose id is listed keep (or get back) their tab and content; the others lose them.
    void HideExplorerPageById(const std::vector<int>& unHidePageIds);
    // The first open page with that id, or none.
    std::shared_ptr<WebPage> FindPageById(int id) const;
    // Closes every page; the address bar becomes empty.
    void ClearExplorer();

protected:
    void Start() override;
};

}  // namespace game
