#pragma once
// A launch menu whose authored content holds a progress bar; it behaves like LaunchMenu.

#include "engine/widgets/Button.hpp"
#include "game/input/LayeredCanvas.hpp"

namespace game {

class LaunchMenuWithProgress : public LayeredCanvas {
public:
    eng::Handle<eng::Button> LaunchButton;
    eng::Handle<eng::Button> ExitButton;

protected:
    void Start() override;
};

}  // namespace game
