#pragma once
// Which pointer the mouse shows: busy from a game's launch until its outcome is on screen (a
// level layer's black screen, crash, warning or panel over the middle of the view, or at most
// a few seconds), else the hand over whatever takes a click (an interactable control, an icon,
// a link), else the arrow. The platform draws it (SetCursor); touch screens show none.

#include "engine/core/Component.hpp"
#include "engine/platform/Platform.hpp"

namespace game {

class PointerLook : public eng::Component {
public:
    // Level layers (the launches' black screens, crashes, warnings and panels) from this sort
    // order up count as a launch's outcome.
    int outcomeOrder = 920;
    float longestBusy = 8.f;  // seconds

    static PointerLook* Instance();

    void BeginBusy();
    void EndBusy() { busy_ = false; }
    bool busy() const { return busy_; }
    // What the pointer shows now (also told to the current platform each frame).
    eng::CursorShape shape() const { return shape_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    bool OutcomeShown() const;
    eng::CursorShape Wanted() const;

    bool busy_ = false;
    double busySince_ = 0.0;
    eng::CursorShape shape_ = eng::CursorShape::Arrow;
};

}  // namespace game
