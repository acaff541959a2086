#pragma once
// A button that quits the program.

#include "engine/core/Component.hpp"
#include "engine/widgets/Button.hpp"

namespace game {

class QuitGame : public eng::Component {
public:
    void Quit();

protected:
    void Awake() override;

private:
    eng::Handle<eng::Button> button;
};

}  // namespace game
