/*
 * Extends the window's start-up with a listener that hides the menu.
 */
#include "game/input/LaunchMenu.hpp"

namespace game {

void LaunchMenu::Start() {
    // The base call registers the canvas with the click router.
    LayeredCanvas::Start();
    if (ExitButton) ExitButton->onClick.AddListener(eng::Delegate<>(this, &LaunchMenu::UnShow));
}

}  // namespace game
