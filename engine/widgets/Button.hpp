#pragma once
// A push button: `onClick` fires on a left click (press and release on the button) while the
// button is interactable.

#include "engine/core/Event.hpp"
#include "engine/widgets/Selectable.hpp"

namespace eng {

class Button : public Selectable, public PointerClickHandler {
public:
    ClickEvent onClick;

    // Clicks the button from code: fires onClick if the button is interactable (see
    // Selectable::IsInteractable). Returns whether it fired.
    bool Press();

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
