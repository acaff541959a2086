#pragma once
// One entry of the browser's page catalogue: what a level opens by id. Entry 0 is the forum
// page, entry 1 the download site; the id equals the entry's position.

#include <string>

#include "engine/core/Template.hpp"

namespace game {

struct WebPageData {
    int pageId = 0;
    std::string url;        // shown in the address bar while the page is on view
    std::string titleText;  // the tab's caption
    // The page's content: carries a fade group, and a TiebaController (forum) or a
    // patchHomeController (download site).
    eng::Template PageObject;
};

}  // namespace game
