/*
 * Fills one row's picture and text; the ContentIcon form unpacks into the other, and a missing
 * picture or label leaves the other part unaffected.
 */
#include "game/flow/CompleteContent.hpp"

namespace game {

void CompleteContent::SetIconText(const eng::SpritePtr& sprite, glm::vec4 color,
                                  const std::string& str) {
    if (auto* image = Icon.get()) {
        image->sprite = sprite;
        image->color = color;
    }
    if (auto* label = text.get()) label->SetText(str);
}

void CompleteContent::SetIconText(const ContentIcon& icon, const std::string& str) {
    SetIconText(icon.sprite, icon.color, str);
}

}  // namespace game
