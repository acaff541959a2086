#pragma once
// The start screen of a simulated game: the levels that use one bind LaunchButton themselves;
// the exit button hides the menu.

#include "engine/widgets/Button.hpp"
#include "game/input/LayeredCanvas.hpp"

namespace game {

class LaunchMenu : public LayeredCanvas {
public:
    eng::Handle<eng::Button> LaunchButton;
    eng::Handle<eng::Button> ExitButton;

protected:
    void Start() override;
};

}  // namespace game
