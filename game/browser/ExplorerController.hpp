#pragma once
// The browser window. For now a bare window that can be shown and hidden; tabs and pages come
// later.

#include "game/input/LayeredCanvas.hpp"

namespace game {

class ExplorerController : public LayeredCanvas {
public:
    // Placeholder: writes "browser emptied" to the log; there are no pages to remove yet.
    void ClearExplorer();
};

}  // namespace game
