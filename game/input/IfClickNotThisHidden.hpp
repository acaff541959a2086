#pragma once
// Marks a pop-up: any press outside it deactivates it (the click router does the hiding).

#include "engine/core/Component.hpp"

namespace game {

class IfClickNotThisHidden : public eng::Component {
protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
