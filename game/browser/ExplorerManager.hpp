#pragma once
// The browser service, alive for the whole game: opens pages from the page catalogue in the
// browser window, shows and hides the window, and hands out the forum page's and the download
// site's controllers (opening those pages when none is open).

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/browser/ExplorerController.hpp"
#include "game/browser/TiebaData.hpp"
#include "game/browser/WebPage.hpp"
#include "game/browser/WebPageData.hpp"

namespace game {

class TiebaController;
class patchHomeController;

class ExplorerManager : public eng::Component {
public:
    // Position 0 the forum page, 1 the download site; each id equals its position.
    std::vector<WebPageData> webpagesData;
    eng::Handle<ExplorerController> explorerController;
    std::shared_ptr<const TiebaData> tiebaSo;

    void ShowExplorer();
    void UnShowExplorer();
    // Opens catalogue entry `id`; none (nothing opened) when there is no such entry.
    std::shared_ptr<WebPage> AddPageById(int id);
    // A new forum page / download-site page.
    std::shared_ptr<WebPage> AddTiebaController();
    std::shared_ptr<WebPage> AddPatchHomeController();
    std::shared_ptr<WebPage> GetPage(int id);
    // The controller of the first open forum page / download site, opening one when none is.
    TiebaController* GetTiebaController();
    patchHomeController* GetPatchHomeController();
    // Opens a forum tab; the first forum page shows thread `id`.
    void ShowTiebaById(int id);
};

}  // namespace game
