/*
 * Opens, switches and closes the window's pages. OpenNewPage builds a page's content and tab,
 * appends the page to existWebpages, then leaves the choice of what is seen to SwitchPageById.
 * That method takes the old page off view before it looks up the new one through FindPageById. A
 * page may have no tab, so tab handles are tested before use.
 */
#include "game/browser/ExplorerController.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/browser/Title.hpp"

namespace game {

void ExplorerController::Start() {
    LayeredCanvas::Start();
}

std::shared_ptr<WebPage> ExplorerController::OpenNewPage(const WebPageData& data) {
    // With no page area set, the content goes under the window's own object.
    eng::GameObject* area = WebPageTransform ? &WebPageTransform->gameObject() : &gameObject();
    eng::GameObject& content = data.PageObject.Instantiate(world(), area);
    auto page = std::make_shared<WebPage>(data);
    page->contentObject = &content;
    auto* group = content.GetComponent<eng::FadeGroup>();
    if (!group) {
        // Without a group of its own the page could never be taken off view.
        eng::Log::Warning("ExplorerController: page " + std::to_string(data.pageId) +
                          " has no fade group on its content; one is added");
        group = &content.AddComponent<eng::FadeGroup>();
    }
    page->pageFadeGroup = group;
    page->title = CreateTitle(data.titleText, data.pageId);
    // A page opens off view; the switch below decides which page with its id is seen, so a
    // second page with an open id never shows through the first.
    page->UnShow();
    if (auto* tab = page->title.get()) tab->ChangeToUnShowState();
    existWebpages.push_back(page);
    // The lookup goes by id, not by this object: opening id 7 twice puts the first 7 on view, and
    // the page returned here stays off view.
    SwitchPageById(data.pageId);
    return page;
}

Title* ExplorerController::CreateTitle(const std::string& text, int id) {
    eng::GameObject* row =
        titleLayoutTransform ? &titleLayoutTransform->gameObject() : &gameObject();
    eng::GameObject& copy = titleTemplate.Instantiate(world(), row);
    auto* tab = copy.GetComponent<Title>();
    if (!tab) {
        eng::Log::Error("ExplorerController: the tab template '" + titleTemplate.name() +
                        "' has no Title on its root; page " + std::to_string(id) +
                        " opens without a tab");
        // Without this the unusable copy would stay in the tab row.
        world().Destroy(&copy);
        return nullptr;
    }
    tab->Init(this, text, id);
    return tab;
}

void ExplorerController::SwitchPageById(int pageId) {
    if (nowShowPage) {
        nowShowPage->UnShow();
        if (auto* tab = nowShowPage->title.get()) tab->ChangeToUnShowState();
        // Reset before the lookup, so an id that is not open leaves no page on view.
        nowShowPage.reset();
    }
    auto page = FindPageById(pageId);
    if (!page) return;
    page->Show();
    if (auto* tab = page->title.get()) tab->ChangeToShowState();
    nowShowPage = page;
    if (auto* label = urlText.get()) label->SetText(page->url);
}

// Works on the whole list at each call, so an empty list hides every open page.
void ExplorerController::HideExplorerPageById(const std::vector<int>& unHidePageIds) {
    for (auto& page : existWebpages) {
        if (std::find(unHidePageIds.begin(), unHidePageIds.end(), page->pageId) !=
            unHidePageIds.end())
            page->UnHide();
        else
            page->Hide();
    }
}

std::shared_ptr<WebPage> ExplorerController::FindPageById(int id) const {
    for (auto& page : existWebpages)
        if (page->pageId == id) return page;
    return nullptr;
}

void ExplorerController::ClearExplorer() {
    if (auto* label = urlText.get()) label->SetText("");
    while (!existWebpages.empty()) {
        // Clear comes before the erase because erasing only drops the window's reference; a caller
        // of OpenNewPage may still hold the page.
        existWebpages.front()->Clear();
        existWebpages.erase(existWebpages.begin());
    }
    nowShowPage.reset();
}

}  // namespace game
