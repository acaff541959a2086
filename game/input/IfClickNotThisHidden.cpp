#include "game/input/IfClickNotThisHidden.hpp"

#include "game/input/InputController.hpp"

namespace game {

void IfClickNotThisHidden::Start() {
    if (auto* router = InputController::Instance()) router->AddHideNoClickTransform(&transform());
}

void IfClickNotThisHidden::OnDestroy() {
    if (auto* router = InputController::Instance())
        router->DeleteHideNoClickTransform(&transform());
}

}  // namespace game
