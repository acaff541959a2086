#pragma once
// One open page of the browser: its tab, its content object and what it was opened from.

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "game/browser/WebPageData.hpp"

namespace game {

class Title;

class WebPage {
public:
    eng::Handle<Title> title;
    int pageId = 0;
    std::string url;
    std::string titleText;
    eng::Handle<eng::FadeGroup> pageFadeGroup;
    eng::Handle<eng::GameObject> contentObject;

    explicit WebPage(const WebPageData& data);

    // On view: visible and clickable. Off view: invisible and click-through.
    void Show();
    void UnShow();
    // Brings back / takes away the tab and the content altogether.
    void UnHide();
    void Hide();
    // Destroys the content and the tab.
    void Clear();
};

}  // namespace game
