/*
 * Holds the handles of one open page and takes it off view in two ways. Show and UnShow only work
 * on the fade group and leave the objects active, while Hide and UnHide switch the tab and content
 * objects themselves.
 */
#include "game/browser/WebPage.hpp"

#include "engine/core/World.hpp"
#include "game/browser/Title.hpp"

namespace game {

// Copies only the plain data; the handles start empty and must be set by whoever opens the page.
// Until then the other methods do nothing.
WebPage::WebPage(const WebPageData& data)
    : pageId(data.pageId), url(data.url), titleText(data.titleText) {}

void WebPage::Show() {
    if (auto* group = pageFadeGroup.get()) {
        group->alpha = 1.f;
        group->blocksRaycasts = true;
    }
}

// Both values change together: a page that was invisible but still blocked raycasts would swallow
// clicks meant for the page on view.
void WebPage::UnShow() {
    if (auto* group = pageFadeGroup.get()) {
        group->alpha = 0.f;
        group->blocksRaycasts = false;
    }
}

void WebPage::UnHide() {
    if (auto* tab = title.get()) tab->gameObject().SetActive(true);
    if (auto* content = contentObject.get()) content->SetActive(true);
}

void WebPage::Hide() {
    if (auto* tab = title.get()) tab->gameObject().SetActive(false);
    if (auto* content = contentObject.get()) content->SetActive(false);
}

void WebPage::Clear() {
    // Taken out of the layout and the drawing at once; the objects go at the end of the frame.
    if (auto* content = contentObject.get()) {
        content->SetActive(false);
        content->world().Destroy(content);
    }
    if (auto* tab = title.get()) {
        eng::GameObject& go = tab->gameObject();
        go.SetActive(false);
        go.world().Destroy(&go);
    }
}

}  // namespace game
