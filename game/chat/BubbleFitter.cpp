#include "game/chat/BubbleFitter.hpp"

#include <algorithm>
#include <cmath>

namespace game {

void BubbleFitter::Fit() {
    auto* label = text.get();
    auto* layout = element.get();
    if (!label || !layout) return;
    // A pixel to spare, so that the longest line is not wrapped by rounding.
    const float wanted = std::min(std::ceil(label->preferredWidth()) + 1.f + padding, maxWidth);
    layout->preferredWidth = wanted;  // marks the layout when it changed
}

void BubbleFitter::OnEnable() {
    Fit();
}

}  // namespace game
