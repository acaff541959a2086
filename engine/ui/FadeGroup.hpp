#pragma once
// Fades and gates a whole subtree: alpha multiplies down the hierarchy (nested groups multiply),
// `blocksRaycasts` false lets clicks pass through everything inside, `interactable` false makes
// the controls inside ignore input.

#include "engine/core/Component.hpp"
#include "engine/ui/UiRoles.hpp"

namespace eng {

class FadeGroup : public Component {
public:
    FadeGroup() { AddRole(ui_role::kFadeGroup); }
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool interactable = true;

    // Product of the alphas of every enabled group on the object and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
    static bool Interactable(const GameObject& object);
};

}  // namespace eng
