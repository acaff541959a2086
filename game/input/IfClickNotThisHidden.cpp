/*
 * Registers its transform with the click router from the first frame until destruction; hiding
 * does not unregister it, since the router passes over inactive pop-ups. Showing and hiding only
 * steer the view.
 */
#include "game/input/IfClickNotThisHidden.hpp"

#include "game/input/InputController.hpp"
#include "game/input/ViewFollower.hpp"

namespace game {

void IfClickNotThisHidden::Start() {
    if (auto* router = InputController::Instance()) router->AddHideNoClickTransform(&transform());
}

void IfClickNotThisHidden::OnEnable() {
    ViewFollower::AttendPopup(gameObject());
}

void IfClickNotThisHidden::OnDisable() {
    ViewFollower::Resume();
}

void IfClickNotThisHidden::OnDestroy() {
    if (auto* router = InputController::Instance())
        router->DeleteHideNoClickTransform(&transform());
}

}  // namespace game
