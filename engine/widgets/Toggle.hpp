#pragma once
// A check box: clicking it flips `isOn`; the check-mark graphic is enabled exactly while it is
// on. onValueChanged reports real changes only (setting the value it already has says nothing).

#include "engine/core/Event.hpp"
#include "engine/widgets/Selectable.hpp"

namespace eng {

class Toggle : public Selectable, public PointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Changes the value (and the check mark) without telling the listeners.
    void SetIsOnWithoutNotify(bool on);

    Graphic* checkmark() const { return checkmark_.get(); }
    void SetCheckmark(Graphic* graphic);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override;

private:
    void ShowCheckmark();

    bool isOn_ = false;
    Handle<Graphic> checkmark_;
};

}  // namespace eng
