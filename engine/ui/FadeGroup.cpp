#include "engine/ui/FadeGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace eng {

namespace {
// Calls f on every enabled fade group of the object and its ancestors; stops when f says so.
template <class F>
void ForGroups(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->roles() & ui_role::kFadeGroup) {
                auto* g = static_cast<const FadeGroup*>(c.get());
                if (g->enabled() && !c->destroyPending() && !f(*g)) return;
            }
}
}  // namespace

float FadeGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.f;
    ForGroups(object, [&](const FadeGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool FadeGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForGroups(object, [&](const FadeGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

bool FadeGroup::Interactable(const GameObject& object) {
    bool on = true;
    ForGroups(object, [&](const FadeGroup& g) { return on = g.interactable; });
    return on;
}

}  // namespace eng
