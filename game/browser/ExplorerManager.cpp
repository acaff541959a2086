#include "game/browser/ExplorerManager.hpp"

namespace game {

void ExplorerManager::ShowExplorer() {
    if (auto* window = explorerController.get()) window->Show();
}

void ExplorerManager::UnShowExplorer() {
    if (auto* window = explorerController.get()) window->UnShow();
}

}  // namespace game
