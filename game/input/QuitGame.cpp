/*
 * On waking, ties its object's button click to the current platform's quit call.
 */
#include "game/input/QuitGame.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"

namespace game {

void QuitGame::Awake() {
    button = GetComponent<eng::Button>();
    if (button) button->onClick.AddListener(eng::Delegate<>(this, &QuitGame::Quit));
}

void QuitGame::Quit() {
    // With no current platform, a click does nothing.
    if (auto* p = eng::Platform::Current()) p->Quit();
}

}  // namespace game
