#pragma once
// Base of the controls the player can press (buttons, check boxes, drop-downs).
//
// Interaction: a control takes input only when `interactable`, enabled on an active object, and
// not inside a fade group whose `interactable` is off (IsInteractable). A left press on an
// interactable control selects it in the event system; it is told when the selection moves away.
//
// Colour: the target graphic (the first graphic on the control's object unless set) shows
// baseColor() times the tint of the current state (colors.normal / highlighted / pressed /
// disabled). The base colour is read from the graphic when it becomes the target. When other code
// writes the graphic's colour directly, the control notices at its next state change (the colour
// is no longer what it wrote) and takes that colour as the new base, so the game's colour stays
// and is only tinted. SetBaseColor() changes the base explicitly and shows it at once.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace eng {

class Graphic;

struct ColorBlock {
    glm::vec4 normal{1.f, 1.f, 1.f, 1.f};
    glm::vec4 highlighted{0.92f, 0.92f, 0.92f, 1.f};
    glm::vec4 pressed{0.75f, 0.75f, 0.75f, 1.f};
    glm::vec4 disabled{0.7f, 0.7f, 0.7f, 0.5f};
};

enum class SelectableState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public DeselectHandler {
public:
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, enabled, active, and no enclosing fade group turns interaction off.
    bool IsInteractable() const;

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    glm::vec4 baseColor() const { return base_; }
    void SetBaseColor(glm::vec4 color);

    SelectableState state() const;
    bool IsSelected() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDeselect() override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    // Shows the current state on the target graphic (when it changed, or `force`).
    void UpdateVisual(bool force = false);

private:
    glm::vec4 Tint(SelectableState s) const;

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool targetSet_ = false;  // SetTargetGraphic was called (even with nullptr)
    Handle<Graphic> target_;  // the explicit target
    Handle<Graphic> tinted_;  // the graphic whose base colour is held
    glm::vec4 base_{1.f};
    glm::vec4 written_{1.f};  // the colour last written to `tinted_`
    SelectableState shown_ = SelectableState::Normal;
    bool shownValid_ = false;
};

}  // namespace eng
