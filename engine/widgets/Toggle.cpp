/*
 * Clicks and SetIsOn share one path that stores the value, updates the check mark and then
 * notifies, so listeners already see the new state.
 */
#include "engine/widgets/Toggle.hpp"

#include "engine/ui/Graphic.hpp"

namespace eng {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::SetCheckmark(Graphic* graphic) {
    checkmark_ = graphic;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = checkmark_.get()) g->SetEnabled(isOn_);
}

void Toggle::Start() {
    Selectable::Start();
    // Overrides any enabled state the graphic was given since SetCheckmark.
    ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace eng
