#pragma once
// A horizontal slider: a press on its track sets the value where it lands, a drag follows the
// pointer. The value runs from 0 (left end) to 1 (right end) and moves the handle (a child
// rect anchored along the track). onValueChanged reports real changes only.

#include "engine/core/Event.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/widgets/Selectable.hpp"

namespace eng {

class Slider : public Selectable, public DragHandler {
public:
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetHandle(RectTransform* handle);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void FollowPointer(const PointerEventData& e);
    void PlaceHandle();

    float value_ = 0.f;
    Handle<RectTransform> handle_;
};

}  // namespace eng
