/*
 * Opens catalogue pages in the browser window and digs the forum or download controller out of an
 * open page's content. An id is used directly as an index into the catalogue, and the entry found
 * there goes to the window's OpenNewPage. The Get...Controller calls search the window for an open
 * page first and open one only when none is found, while the Add calls ask for a new page every
 * time. The window is reached through a handle checked on each use, so without a window nothing
 * opens and the caller gets null.
 */
#include "game/browser/ExplorerManager.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/browser/TiebaController.hpp"
#include "game/browser/patchHomeController.hpp"

namespace game {

namespace {

constexpr int kForumPage = 0;
constexpr int kDownloadSite = 1;

// Takes the first T found from the page's content object. Null when there is no page, no content
// or no such component, so callers must check the result.
template <class T>
T* ControllerOf(const std::shared_ptr<WebPage>& page) {
    if (!page) return nullptr;
    eng::GameObject* content = page->contentObject.get();
    if (!content) return nullptr;
    auto found = content->GetComponentsInChildren<T>(true);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

void ExplorerManager::ShowExplorer() {
    if (auto* window = explorerController.get()) window->Show();
}

void ExplorerManager::UnShowExplorer() {
    if (auto* window = explorerController.get()) window->UnShow();
}

std::shared_ptr<WebPage> ExplorerManager::AddPageById(int id) {
    // The sign is tested before the cast, since a negative id turned into size_t would become a
    // huge index. With three entries, only 0, 1 and 2 pass.
    if (id < 0 || size_t(id) >= webpagesData.size()) return nullptr;
    auto* window = explorerController.get();
    if (!window) {
        eng::Log::Error("ExplorerManager: no browser window; page " + std::to_string(id) +
                        " is not opened");
        return nullptr;
    }
    return window->OpenNewPage(webpagesData[size_t(id)]);
}

std::shared_ptr<WebPage> ExplorerManager::AddTiebaController() {
    auto page = AddPageById(kForumPage);
    if (!page) eng::Log::Error("ExplorerManager: the page catalogue has no forum page (entry 0)");
    return page;
}

std::shared_ptr<WebPage> ExplorerManager::AddPatchHomeController() {
    auto page = AddPageById(kDownloadSite);
    if (!page)
        eng::Log::Error("ExplorerManager: the page catalogue has no download site (entry 1)");
    return page;
}

std::shared_ptr<WebPage> ExplorerManager::GetPage(int id) {
    auto* window = explorerController.get();
    return window ? window->FindPageById(id) : nullptr;
}

TiebaController* ExplorerManager::GetTiebaController() {
    auto page = GetPage(kForumPage);
    if (!page) page = AddTiebaController();
    return ControllerOf<TiebaController>(page);
}

patchHomeController* ExplorerManager::GetPatchHomeController() {
    auto page = GetPage(kDownloadSite);
    if (!page) page = AddPatchHomeController();
    return ControllerOf<patchHomeController>(page);
}

void ExplorerManager::ShowTiebaById(int id) {
    AddTiebaController();
    if (TiebaController* forum = GetTiebaController()) forum->InitAndShowPost(tiebaSo, id);
    // Each thread has its own address: the catalogue's, with the thread's number as the file.
    if (auto page = GetPage(kForumPage)) {
        // Everything after the last slash is replaced: an address ending in "/p/1.html" becomes
        // "/p/1005.html" for id 4. An address without a slash is left as it is.
        const auto slash = page->url.rfind('/');
        if (slash != std::string::npos)
            page->url = page->url.substr(0, slash + 1) + std::to_string(1001 + id) + ".html";
        // The address label belongs to whichever page is on view, so it is rewritten only when
        // that is this forum page.
        if (auto* window = explorerController.get(); window && window->nowShowPage == page)
            if (auto* label = window->urlText.get()) label->SetText(page->url);
    }
}

}  // namespace game
