#pragma once
// The icon menu: launch, or open the properties.

#include "engine/core/Component.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/widgets/Button.hpp"

namespace game {

class DesktopManager;

class ClickMenu : public eng::Component {
public:
    eng::Handle<eng::RectTransform> rectTrans;
    eng::Handle<eng::Button> launchButton;
    eng::Handle<eng::Button> openPropertyButton;

    // Stores the desktop and hides the menu.
    void Init(DesktopManager* Manager);

private:
    eng::Handle<DesktopManager> deskManager;
};

}  // namespace game
