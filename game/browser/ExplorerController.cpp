#include "game/browser/ExplorerController.hpp"

#include "engine/core/Log.hpp"

namespace game {

void ExplorerController::ClearExplorer() {
    eng::Log::Info("browser emptied");
}

}  // namespace game
