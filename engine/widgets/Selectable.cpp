/*
 * Derives a state from the pointer flags and interactability, and writes the base colour times
 * that state's tint to the target graphic. UpdateVisual does this for the event handlers and
 * setters; LateUpdate calls it too, which picks up changes that come without a call, such as a
 * fade group's. The last colour written is remembered to tell its own writes from those of other
 * code.
 */
#include "engine/widgets/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && FadeGroup::Interactable(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    // Once a target was set, even a null one, the object's own graphic is no longer looked up.
    return targetSet_ ? target_.get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetSet_ = true;
    target_ = graphic;
    UpdateVisual(true);
}

void Selectable::SetBaseColor(glm::vec4 color) {
    // Without this call a new target would be adopted in the second one, and its colour would
    // replace the base given here.
    UpdateVisual();  // takes hold of the current target first
    base_ = color;
    UpdateVisual(true);
}

SelectableState Selectable::state() const {
    if (!IsInteractable()) return SelectableState::Disabled;
    // Leaving with the button held shows Normal, and coming back shows Pressed again, as
    // pointerDown_ stays set until the release.
    if (pointerDown_ && pointerInside_) return SelectableState::Pressed;
    if (pointerInside_) return SelectableState::Highlighted;
    return SelectableState::Normal;
}

bool Selectable::IsSelected() const {
    auto* es = EventSystem::Of(world());
    return es && es->currentSelected() == &gameObject();
}

glm::vec4 Selectable::Tint(SelectableState s) const {
    switch (s) {
        case SelectableState::Highlighted:
            return colors.highlighted;
        case SelectableState::Pressed:
            return colors.pressed;
        case SelectableState::Disabled:
            return colors.disabled;
        case SelectableState::Normal:
            break;
    }
    return colors.normal;
}

void Selectable::UpdateVisual(bool force) {
    const SelectableState s = state();
    Graphic* g = targetGraphic();
    if (g != tinted_.get()) {
        // A new target: the previous one gets its own colour back, the new one lends its colour
        // as the base.
        if (Graphic* old = tinted_.get(); old && old->color == written_) old->color = base_;
        tinted_ = g;
        if (g) base_ = written_ = g->color;
        force = true;
    } else if (g && g->color != written_) {
        // With base 0.8 and tint 0.5 the graphic holds 0.4. If it now reads 0.6, that becomes the
        // base and 0.3 is written.
        base_ = g->color;  // someone else wrote the colour: it is the new base
        force = true;
    }
    if (!force && shownValid_ && s == shown_) return;
    shown_ = s;
    shownValid_ = true;
    if (g) {
        written_ = base_ * Tint(s);
        g->color = written_;
    }
}

void Selectable::Start() {
    UpdateVisual(true);
}

void Selectable::LateUpdate() {
    UpdateVisual();
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    // A colour written by other code is left alone. It then differs from written_ and becomes the
    // base at the next UpdateVisual.
    if (Graphic* g = tinted_.get(); g && g->color == written_) g->color = base_;
    written_ = base_;
    shownValid_ = false;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Recorded even when not interactable: state() reports Disabled first, and Pressed can show if
    // that changes during the press.
    pointerDown_ = true;
    if (IsInteractable())
        if (auto* es = EventSystem::Of(world())) es->SetSelected(&gameObject());
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisual();
}

void Selectable::OnDeselect() {
    UpdateVisual();
}

}  // namespace eng
