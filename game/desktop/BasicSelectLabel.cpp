/*
 * Keeps the background colour in step with the selection flag and lets hovering recolour
 * unselected labels only.
 */
#include "game/desktop/BasicSelectLabel.hpp"

namespace game {

void BasicSelectLabel::ChangeToShowState() {
    IsShow = true;
    ChangeTitleColor(ShowTitleColor);
}

void BasicSelectLabel::ChangeToUnShowState() {
    IsShow = false;
    ChangeTitleColor(UnShowTitleColor);
}

void BasicSelectLabel::ChangeTitleColor(glm::vec4 color) {
    if (auto* image = BackImage.get()) image->color = color;
}

void BasicSelectLabel::OnPointerDown(eng::PointerEventData&) {}

void BasicSelectLabel::OnPointerEnter(eng::PointerEventData&) {
    if (!IsShow) ChangeTitleColor(HoverColor);
}

void BasicSelectLabel::OnPointerExit(eng::PointerEventData&) {
    // Chooses by the current flag, as the label may have been selected while the pointer was over
    // it.
    ChangeTitleColor(IsShow ? ShowTitleColor : UnShowTitleColor);
}

}  // namespace game
