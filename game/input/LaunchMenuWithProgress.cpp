/*
 * Registers the window's canvas, then lets the exit button hide it.
 */
#include "game/input/LaunchMenuWithProgress.hpp"

namespace game {

void LaunchMenuWithProgress::Start() {
    LayeredCanvas::Start();
    if (ExitButton)
        ExitButton->onClick.AddListener(eng::Delegate<>(this, &LaunchMenuWithProgress::UnShow));
}

}  // namespace game
