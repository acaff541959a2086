/*
 * Prepares the icon menu, whose object then stays inactive until other code activates it.
 */
#include "game/desktop/ClickMenu.hpp"

#include "engine/core/GameObject.hpp"
#include "game/desktop/DesktopManager.hpp"

namespace game {

void ClickMenu::Init(DesktopManager* Manager) {
    deskManager = Manager;
    gameObject().SetActive(false);
}

}  // namespace game
