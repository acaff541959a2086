/*
 * Turns a left click or a call from code into onClick while interactable.
 */
#include "engine/widgets/Button.hpp"

namespace eng {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) Press();
}

}  // namespace eng
