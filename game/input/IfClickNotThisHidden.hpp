#pragma once
// Marks a pop-up: any press outside it deactivates it (the click router does the hiding).

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace game {

class IfClickNotThisHidden : public eng::Component {
public:
    // The control that opens the pop-up: a press on it counts as inside (so that it can close
    // the pop-up again instead of reopening it).
    eng::Handle<eng::Transform> opener;

protected:
    void Start() override;
    // Opened: a zoomed view brings it into view.
    void OnEnable() override;
    // Closed: the view goes back to the window in use.
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace game
