#pragma once
// A view over the finished picture, for small touch screens: the letterbox the camera draws
// into gets a scale and an offset, so a part of the screen fills the window. Everything that
// turns screen points into world points goes through the camera's pixel rect, so input is
// mapped back through the same view and every hit test and drag keeps working; the game's own
// camera (its zoom and moves) composes with it untouched.
//
// Two fingers zoom about their midpoint and pan; one finger keeps its meaning. With a mouse,
// the wheel with Ctrl held zooms about the pointer (the plain wheel keeps its meaning). The
// game asks the view to ease onto a part of the screen (the window in use) or back to the
// whole of it.

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/EventSystem.hpp"

namespace eng {

class ScreenView : public WorldSystem {
public:
    // 1 shows all of it. The centre is the point of the screen (0..1 across, from the
    // bottom-left) shown at the letterbox's centre.
    float zoom() const { return zoom_; }
    glm::vec2 centre() const { return centre_; }
    bool zoomed() const { return zoom_ > 1.001f; }
    // Counts every change of the view, for a renderer that keeps what it drew.
    unsigned generation() const { return generation_; }

    // The readable scale: the zoom at which text `textUnits` high (of a screen `screenUnits`
    // high) is `minPoints` of the platform's points tall; never below 1. The view zooms no
    // further than this.
    float textUnits = 16.f;
    float screenUnits = 1080.f;
    float minPoints = 14.f;
    // Platform pixels per point (the device pixel ratio on the web).
    float pixelsPerPoint = 1.f;
    float readableZoom() const;
    // The view zooms up to the readable scale, and at least to `leastMaxZoom` (a large screen
    // whose text reads at 1 can still be zoomed by hand).
    float leastMaxZoom = 2.f;
    float maxZoom() const;
    // Each wheel step with Ctrl multiplies the zoom by this.
    float wheelStep = 1.25f;

    // Jumps there (clamped so that the view never leaves the screen's area).
    void Set(float zoom, glm::vec2 centre);
    // Eases there over a short while; a gesture stops the easing.
    void EaseTo(float zoom, glm::vec2 centre);
    // Eases so that `area` (screen fractions: x, y, width, height) is in view at `zoom`, moving
    // no more than needed when it already is.
    void EaseToShow(glm::vec4 area, float zoom);
    // The centre EaseToShow would ease to.
    glm::vec2 CentreToShow(glm::vec4 area, float zoom) const;
    bool easing() const { return easing_; }
    // Where the view is going (where it is when not easing).
    float targetZoom() const { return easing_ ? toZoom_ : zoom_; }
    glm::vec2 targetCentre() const { return easing_ ? toCentre_ : centre_; }
    // The part of the screen (fractions: x, y, width, height) the view shows once it has got
    // where it is going: what a pop-up opened now must fit in to be seen.
    glm::vec4 targetArea() const;
    // Is a two-finger gesture going on (the game keeps its following back meanwhile)?
    bool gestureActive() const { return gesture_; }
    // True once after each gesture or Ctrl+wheel zoom that changed the view (the player took
    // the view over).
    bool TakeGestureEnded();

    // The letterbox the platform last gave (window pixels), before the view.
    const PixelRect& letterbox() const { return letterbox_; }
    // The letterbox with the view applied.
    PixelRect Apply(const PixelRect& letterbox) const;
    // A point of the screen (fractions) from a window point, through the view.
    glm::vec2 ScreenFraction(glm::vec2 windowPoint) const;

    // Per frame, before the input reaches the event system: takes the letterbox and takes
    // two-finger gestures out of the input (a first finger already down gets a cancelling
    // release, so that it neither clicks nor keeps dragging).
    void Update(std::vector<InputEvent>& input, const PixelRect& letterbox);
    // The frame's input step: runs the easing (held while the primary pointer is pressed) and
    // puts the view on the main camera's pixel rect (the letterbox is the whole camera rect
    // until a platform gives one).
    void OnInput(World& world) override;

    static ScreenView* Of(World& world) { return world.GetSystem<ScreenView>(); }

private:
    glm::vec2 Clamp(glm::vec2 centre, float zoom) const;
    void Gesture(std::vector<InputEvent>& out, const InputEvent& e);
    // Zooms by `factor` keeping the screen point under the window point `at` where it is.
    void ZoomAbout(glm::vec2 at, float factor);

    float zoom_ = 1.f;
    glm::vec2 centre_{0.5f};
    unsigned generation_ = 0;
    PixelRect letterbox_{};
    void Ease(double dt);
    // Easing.
    bool easing_ = false;
    float fromZoom_ = 1.f, toZoom_ = 1.f;
    glm::vec2 fromCentre_{0.5f}, toCentre_{0.5f};
    double easeTime_ = 0;
    // Fingers down (touch id to window point) and the gesture's last midpoint and spread.
    std::map<int, glm::vec2> fingers_;
    bool gesture_ = false;
    bool gestureMoved_ = false;
    bool gestureEnded_ = false;
    glm::vec2 lastMid_{0.f};
    float lastSpread_ = 0.f;
};

}  // namespace eng
