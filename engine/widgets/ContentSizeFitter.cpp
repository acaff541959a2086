#include "engine/widgets/ContentSizeFitter.hpp"

#include "engine/widgets/LayoutSystem.hpp"

namespace eng {

void ContentSizeFitter::OnEnable() {
    // The world's first layout component brings the system, which then hears of it.
    LayoutSystem::Ensure(world());
    LayoutSystem::MarkDirty(gameObject());
}

void ContentSizeFitter::OnDisable() {
    LayoutSystem::MarkDirty(gameObject());
}

}  // namespace eng
