#include "game/chat/BubbleFitter.hpp"

#include <algorithm>
#include <cmath>

namespace game {

void BubbleFitter::Fit() {
    auto* label = text.get();
    auto* layout = element.get();
    if (!label || !layout) return;
    // A pixel to spare, so that the longest line is not wrapped by rounding.
    const float wanted = std::ceil(label->preferredWidth()) + 1.f + padding;
    layout->preferredWidth = std::min(wanted, maxWidth);
    fitted_ = label->text();
}

void BubbleFitter::OnEnable() {
    Fit();
}

void BubbleFitter::LateUpdate() {
    if (auto* label = text.get(); label && label->text() != fitted_) Fit();
}

}  // namespace game
