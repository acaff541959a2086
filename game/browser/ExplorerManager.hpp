#pragma once
// The browser service: shows and hides the browser window. For now nothing more; the page
// catalogue and page operations come with the browser itself.

#include "engine/core/Component.hpp"
#include "game/browser/ExplorerController.hpp"

namespace game {

class ExplorerManager : public eng::Component {
public:
    eng::Handle<ExplorerController> explorerController;  // the browser window

    // Placeholder operations: show / hide the window (nothing when it is not set).
    void ShowExplorer();
    void UnShowExplorer();
};

}  // namespace game
