#pragma once
// The desktop's wallpaper and the emblem on it: remembers their authored colours, fades the
// wallpaper's opacity, shifts the emblem's colour over a few seconds and restores both.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace game {

// A handler that takes the pointer data (the wallpaper's pointer-down event).
using OnPointerDownHandler = eng::Delegate<eng::PointerEventData&>;

class BackGroundController : public eng::Component, public eng::PointerDownHandler {
public:
    eng::Handle<eng::Image> BackGround;
    eng::Handle<eng::Image> Icon;

    // Raised on a press on the wallpaper; add and remove handlers here.
    eng::Event<eng::PointerEventData&>& OnPointerDownEvent() { return OnPointerDownEvent_; }

    // The wallpaper's opacity, always relative to its authored colour.
    void SetColorAlpha(float alpha);
    // Shifts the emblem's colour to `color` over about three seconds; returns at once. A shift
    // still running stops: the later one goes on from where the colour is.
    void SetIconColor(glm::vec4 color);
    // Both pictures active again, in their authored colours; a running shift ends.
    void ResetToDefault();

    void OnPointerDown(eng::PointerEventData& e) override;

protected:
    void Awake() override;

private:
    eng::Routine ChangeIconColor(glm::vec4 color);

    eng::Event<eng::PointerEventData&> OnPointerDownEvent_;
    glm::vec4 ogColor{1.f};
    glm::vec4 ogIconColor{1.f};
    eng::RoutineHandle shift_;
};

}  // namespace game
