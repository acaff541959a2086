#include "engine/ui/FadeGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace eng {

float FadeGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.f;
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto* g : o->GetComponents<FadeGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

bool FadeGroup::BlocksRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto* g : o->GetComponents<FadeGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

bool FadeGroup::Interactable(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto* g : o->GetComponents<FadeGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace eng
