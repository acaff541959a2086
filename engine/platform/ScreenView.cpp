/*
 * Zooms and pans the picture within its letterbox, steered by pinches and ctrl+wheel or by eased
 * moves the game asks for. The view is a zoom of at least 1 and a centre in fractions of the whole
 * screen; changes to it go through Set, which clamps them and counts generation_ up. Update has to
 * come first in a frame, because it stores the letterbox that the zoom limits and pointer mapping
 * read, and it filters gestures out of the input. OnInput then advances the easing and hands the
 * camera the rectangle from Apply.
 */
#include "engine/platform/ScreenView.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kEaseSeconds = 0.35;

float Spread(glm::vec2 a, glm::vec2 b) {
    return glm::length(a - b);
}

}  // namespace

float ScreenView::readableZoom() const {
    // The text's height in pixels at zoom 1. With textUnits 20, screenUnits 1000 and a height of
    // 500 it is 10; minPoints 12 at 2 pixels per point needs 24, so the zoom is 2.4.
    const float pixels = textUnits * letterbox_.height / std::max(screenUnits, 1.f);
    if (pixels <= 0.f) return 1.f;
    return std::max(1.f, minPoints * std::max(pixelsPerPoint, 0.01f) / pixels);
}

float ScreenView::maxZoom() const {
    return std::max(readableZoom(), leastMaxZoom);
}

glm::vec2 ScreenView::Clamp(glm::vec2 c, float zoom) const {
    // The view spans 1 / zoom of the screen, so its centre stays half of that from the edges: 0.25
    // to 0.75 at zoom 2, and just 0.5 at zoom 1. A zoom below 1 would cross the limits.
    const float half = 0.5f / zoom;
    return glm::clamp(c, glm::vec2(half), glm::vec2(1.f - half));
}

void ScreenView::Set(float zoom, glm::vec2 centre) {
    const float z = std::clamp(zoom, 1.f, maxZoom());
    const glm::vec2 c = Clamp(centre, z);
    // An unchanged view must not count up generation_, since Gesture compares it to learn whether
    // anything moved.
    if (z == zoom_ && c == centre_) return;
    zoom_ = z;
    centre_ = c;
    ++generation_;
}

void ScreenView::EaseTo(float zoom, glm::vec2 centre) {
    const float z = std::clamp(zoom, 1.f, maxZoom());
    const glm::vec2 c = Clamp(centre, z);
    // Asking again for the same target does not restart the easing, so a caller may repeat the
    // request every frame.
    if (easing_ && z == toZoom_ && c == toCentre_) return;
    if (!easing_ && z == zoom_ && c == centre_) return;
    // Starts from the view as it is now, even halfway through another easing, so the picture does
    // not jump.
    fromZoom_ = zoom_;
    fromCentre_ = centre_;
    toZoom_ = z;
    toCentre_ = c;
    easeTime_ = 0;
    easing_ = true;
}

glm::vec2 ScreenView::CentreToShow(glm::vec4 area, float zoom) const {
    const float z = std::clamp(zoom, 1.f, maxZoom());
    // Measured from where the view is heading, and moved no farther than needed. At zoom 2 and
    // centre 0.5, an area from x 0.8 to 0.9 passes the right edge at 0.75, so c.x becomes 0.65.
    glm::vec2 c = targetCentre();
    const float half = 0.5f / z;
    const glm::vec2 lo{area.x, area.y}, hi{area.x + area.z, area.y + area.w};
    // Along x a part too wide shows its left end; along y, its top (where titles are).
    if (hi.x - lo.x > 2.f * half)
        c.x = lo.x + half;
    else if (lo.x < c.x - half)
        c.x = lo.x + half;
    else if (hi.x > c.x + half)
        c.x = hi.x - half;
    if (hi.y - lo.y > 2.f * half)
        c.y = hi.y - half;
    else if (lo.y < c.y - half)
        c.y = lo.y + half;
    else if (hi.y > c.y + half)
        c.y = hi.y - half;
    return Clamp(c, z);
}

void ScreenView::EaseToShow(glm::vec4 area, float zoom) {
    EaseTo(zoom, CentreToShow(area, zoom));
}

glm::vec4 ScreenView::targetArea() const {
    const float span = 1.f / targetZoom();
    const glm::vec2 c = targetCentre();
    return {c.x - 0.5f * span, c.y - 0.5f * span, span, span};
}

bool ScreenView::TakeGestureEnded() {
    const bool ended = gestureEnded_;
    gestureEnded_ = false;
    return ended;
}

PixelRect ScreenView::Apply(const PixelRect& box) const {
    PixelRect r;
    r.width = box.width * zoom_;
    r.height = box.height * zoom_;
    // Puts centre_ in the middle of the box. For a box 1000 wide at x 0, zoom 2 and centre 0.75
    // give width 2000 and x -1000, so the box shows fractions 0.5 to 1.
    r.x = box.x + box.width * 0.5f - centre_.x * r.width;
    r.y = box.y + box.height * 0.5f - centre_.y * r.height;
    return r;
}

glm::vec2 ScreenView::ScreenFraction(glm::vec2 p) const {
    const glm::vec2 mid{letterbox_.x + letterbox_.width * 0.5f,
                        letterbox_.y + letterbox_.height * 0.5f};
    const glm::vec2 size = glm::max(glm::vec2(letterbox_.width, letterbox_.height), glm::vec2(1.f));
    // The inverse of Apply: in that same box, pixel 250 is 0.75 - 250 / 2000 = 0.625.
    return centre_ + (p - mid) / (size * zoom_);
}

void ScreenView::ZoomAbout(glm::vec2 at, float factor) {
    // Taken before the zoom changes, then solved for the centre that keeps it under the pointer.
    // In a box 1000 wide, going from zoom 1 to 2 at pixel 250 keeps 0.25 there with centre 0.375.
    // Near an edge the clamp wins.
    const glm::vec2 anchor = ScreenFraction(at);
    const float z = std::clamp(zoom_ * factor, 1.f, maxZoom());
    const glm::vec2 box = glm::max(glm::vec2(letterbox_.width, letterbox_.height), glm::vec2(1.f));
    const glm::vec2 boxMid{letterbox_.x + letterbox_.width * 0.5f,
                           letterbox_.y + letterbox_.height * 0.5f};
    Set(z, anchor - (at - boxMid) / (box * z));
}

void ScreenView::Gesture(std::vector<InputEvent>& out, const InputEvent& e) {
    if (e.kind == InputKind::Wheel && e.ctrl) {
        // The player zooms by hand: any easing stops, and the game follows at the new zoom.
        if (e.wheel.y != 0.f) {
            easing_ = false;
            const unsigned before = generation_;
            // A power makes steps multiply, so equal turns up and down cancel out unless a limit
            // is hit.
            ZoomAbout(e.position, std::pow(wheelStep, e.wheel.y));
            gestureEnded_ = gestureEnded_ || generation_ != before;
        }
        return;
    }
    if (!e.isTouch) {
        out.push_back(e);
        return;
    }
    const int id = e.pointerId;
    // Restarts the measuring from the first two fingers. Needed whenever the set of fingers
    // changes, or the next move would be compared with another pair and the view would jump.
    auto baseline = [&] {
        if (fingers_.size() < 2) return;
        auto a = fingers_.begin(), b = std::next(a);
        lastMid_ = (a->second + b->second) * 0.5f;
        lastSpread_ = Spread(a->second, b->second);
    };
    switch (e.kind) {
        case InputKind::Press: {
            fingers_[id] = e.position;
            if (gesture_) {
                baseline();
                return;
            }
            if (fingers_.size() < 2) {
                out.push_back(e);
                return;
            }
            // A second finger: the first one's press is taken back, the pair is a gesture.
            for (auto& [other, at] : fingers_) {
                if (other == id) continue;
                InputEvent cancel;
                cancel.kind = InputKind::Release;
                cancel.isTouch = true;
                cancel.pointerId = other;
                cancel.position = at;
                cancel.cancelled = true;
                out.push_back(cancel);
            }
            gesture_ = true;
            gestureMoved_ = false;
            easing_ = false;
            baseline();
            return;
        }
        case InputKind::Move: {
            if (!gesture_) {
                // Tracked even before a gesture, so that a second press finds the first finger's
                // latest position.
                if (fingers_.count(id)) fingers_[id] = e.position;
                out.push_back(e);
                return;
            }
            if (!fingers_.count(id)) return;
            fingers_[id] = e.position;
            if (fingers_.size() < 2) return;
            auto a = fingers_.begin(), b = std::next(a);
            // Two fingers steer; positions of further ones are stored but do not move the view.
            if (id != a->first && id != b->first) return;
            const glm::vec2 mid = (a->second + b->second) * 0.5f;
            const float spread = Spread(a->second, b->second);
            // Fingers within a pixel of each other would give wild ratios, so the factor stays 1
            // and the move just pans. From 100 to 200 pixels apart the factor is 2.
            const float factor = lastSpread_ > 1.f && spread > 1.f ? spread / lastSpread_ : 1.f;
            // The point of the screen under the old midpoint stays under the new one.
            const glm::vec2 anchor = ScreenFraction(lastMid_);
            const float z = std::clamp(zoom_ * factor, 1.f, maxZoom());
            const glm::vec2 box =
                glm::max(glm::vec2(letterbox_.width, letterbox_.height), glm::vec2(1.f));
            const glm::vec2 boxMid{letterbox_.x + letterbox_.width * 0.5f,
                                   letterbox_.y + letterbox_.height * 0.5f};
            const unsigned before = generation_;
            Set(z, anchor - (mid - boxMid) / (box * z));
            if (generation_ != before) gestureMoved_ = true;
            lastMid_ = mid;
            lastSpread_ = spread;
            return;
        }
        case InputKind::Release: {
            fingers_.erase(id);
            if (!gesture_) {
                out.push_back(e);
                return;
            }
            // The gesture lasts until the last finger lifts. A finger left over neither pans nor
            // reaches the game, and its release is swallowed too.
            if (fingers_.empty()) {
                gesture_ = false;
                gestureEnded_ = gestureMoved_;
            } else {
                baseline();
            }
            return;
        }
        default:  // wheels and keys passed on above
            out.push_back(e);
            break;
    }
}

void ScreenView::Update(std::vector<InputEvent>& input, const PixelRect& letterbox) {
    const bool resized = letterbox.x != letterbox_.x || letterbox.y != letterbox_.y ||
                         letterbox.width != letterbox_.width ||
                         letterbox.height != letterbox_.height;
    // Stored before Set, whose zoom limit depends on the new height.
    letterbox_ = letterbox;
    if (resized) {
        // A smaller zoom range after a resize (or the first frame): keep inside it.
        Set(zoom_, centre_);
        // Counted even when Set changed nothing, because the picture's pixel rectangle is
        // different anyway.
        ++generation_;
    }
    if (!input.empty()) {
        std::vector<InputEvent> out;
        out.reserve(input.size() + 1);
        for (const InputEvent& e : input)
            Gesture(out, e);
        input.swap(out);
    }
}

void ScreenView::OnInput(World& world) {
    // The picture holds still under a pressed finger or button: a tap, a double tap or a drag
    // that starts while the view eases lands where it began.
    auto* events = EventSystem::Of(world);
    // Easing time stands still during a press, so the move later resumes from where it stopped.
    if (!events || !events->pointerPressed()) Ease(world.deltaTime());
    if (auto* cam = Camera::Main(world)) cam->SetPixelRect(Apply(letterbox_));
}

void ScreenView::Ease(double dt) {
    if (easing_) {
        easeTime_ += dt;
        const double t = std::min(1.0, easeTime_ / kEaseSeconds);
        // Smoothstep, slow at both ends: t = 0.25 gives s = 0.15625, and t = 0.5 gives 0.5.
        const float s = float(t * t * (3.0 - 2.0 * t));
        if (t >= 1.0) {
            easing_ = false;
            // Lands on the stored target itself, free of interpolation rounding, so EaseTo can
            // recognise that the view is already there.
            Set(toZoom_, toCentre_);
        } else {
            const float z = fromZoom_ + (toZoom_ - fromZoom_) * s;
            Set(z, fromCentre_ + (toCentre_ - fromCentre_) * s);
        }
    }
}

}  // namespace eng
