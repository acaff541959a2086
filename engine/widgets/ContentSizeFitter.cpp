#include "engine/widgets/ContentSizeFitter.hpp"

#include "engine/widgets/LayoutSystem.hpp"

namespace eng {

void ContentSizeFitter::OnEnable() {
    LayoutSystem::Ensure(world()).Track(*this);
}

void ContentSizeFitter::OnDisable() {
    if (auto* s = world().GetSystem<LayoutSystem>()) s->Untrack(*this);
}

}  // namespace eng
