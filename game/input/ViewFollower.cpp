#include "game/input/ViewFollower.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/platform/ScreenView.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/widgets/Button.hpp"

namespace game {

namespace {

const eng::GameObject& Root(const eng::GameObject& o) {
    const eng::GameObject* r = &o;
    while (r->parent())
        r = r->parent();
    return *r;
}

// Are both parts of one window (under one root layer)? Nothing in use counts as the same.
bool SameWindow(const eng::GameObject* a, const eng::GameObject* b) {
    return !a || !b || !b->activeInHierarchy() || &Root(*a) == &Root(*b);
}

ViewFollower* instance = nullptr;

// Is it to be seen: active, on no layer that is switched off (a closed window keeps its
// objects active).
bool Shown(const eng::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const eng::GameObject* p = &o; p; p = p->parent())
        if (const auto* layer = p->GetComponent<eng::Canvas>(); layer && !layer->enabled())
            return false;
    return true;
}

// How much of the smaller of two areas (x, y, width, height) lies inside both, 0 to 1.
float Overlap(glm::vec4 a, glm::vec4 b) {
    const glm::vec2 lo = glm::max(glm::vec2(a), glm::vec2(b));
    const glm::vec2 hi = glm::min(glm::vec2(a.x + a.z, a.y + a.w), glm::vec2(b.x + b.z, b.y + b.w));
    const glm::vec2 in = glm::max(hi - lo, glm::vec2(0.f));
    const float smaller = std::min(a.z * a.w, b.z * b.w);
    return smaller > 0.f ? in.x * in.y / smaller : 0.f;
}

// A drawn part's corners as fractions of the screen the camera shows (the zoom view does not
// change them: the camera's pixel rect is the whole screen, zoomed or not).
bool FractionRect(const eng::Camera& cam, const eng::RectTransform& rt, glm::vec2& lo,
                  glm::vec2& hi) {
    const eng::PixelRect& px = cam.pixelRect();
    if (px.width <= 0.f || px.height <= 0.f) return false;
    lo = glm::vec2(1e9f);
    hi = glm::vec2(-1e9f);
    for (const glm::vec3& c : rt.GetWorldCorners()) {
        const glm::vec2 s = cam.WorldToScreenPoint(c);
        const glm::vec2 f{(s.x - px.x) / px.width, (s.y - px.y) / px.height};
        lo = glm::min(lo, f);
        hi = glm::max(hi, f);
    }
    return true;
}

// Every shown graphic under `root` with its rect in screen fractions, cut to the masks above it
// (a scrolled list's hidden rows do not count).
template <class F>
void EachVisiblePart(const eng::Camera& cam, const eng::GameObject& root, glm::vec2 clipLo,
                     glm::vec2 clipHi, F&& f) {
    if (!root.activeInHierarchy()) return;
    const eng::RectTransform* rt = root.rectTransform();
    glm::vec2 lo, hi;
    const bool placed = rt && FractionRect(cam, *rt, lo, hi);
    if (placed && root.GetComponent<eng::RectMask>()) {
        clipLo = glm::max(clipLo, lo);
        clipHi = glm::min(clipHi, hi);
        if (clipHi.x <= clipLo.x || clipHi.y <= clipLo.y) return;
    }
    if (auto* g = root.GetComponent<eng::Graphic>();
        placed && g && g->isActiveAndEnabled() && g->color.a > 0.01f) {
        lo = glm::max(lo, clipLo);
        hi = glm::min(hi, clipHi);
        if (hi.x > lo.x && hi.y > lo.y) f(*g, lo, hi);
    }
    for (auto* child : root.children())
        EachVisiblePart(cam, *child, clipLo, clipHi, f);
}

template <class F>
void EachVisiblePart(const eng::Camera& cam, const eng::GameObject& root, F&& f) {
    EachVisiblePart(cam, root, glm::vec2(-1e9f), glm::vec2(1e9f), f);
}

}  // namespace

ViewFollower* ViewFollower::Instance() {
    return instance;
}

void ViewFollower::Awake() {
    instance = this;
}

void ViewFollower::OnEnable() {
    if (auto* events = eng::EventSystem::Of(world()))
        events->pressAction.Add(eng::Delegate<>(this, &ViewFollower::OnPress));
}

void ViewFollower::OnDisable() {
    if (auto* events = eng::EventSystem::Of(world()))
        events->pressAction.Remove(eng::Delegate<>(this, &ViewFollower::OnPress));
}

void ViewFollower::OnPress() {
    lastTouch_ = world().time();
    // Where the finger went: on the window in use (or a pop-up opened from it) the player
    // reads on; anywhere else their focus has moved.
    auto* events = eng::EventSystem::Of(world());
    const auto hits =
        events ? events->RaycastAll(events->pointerPosition()) : std::vector<eng::RaycastResult>{};
    const eng::GameObject* hit = hits.empty() ? nullptr : hits.front().object;
    if (!hit) {
        focusHeld_ = false;
        return;
    }
    const eng::GameObject& root = Root(*hit);
    if (const eng::GameObject* d = deferred_.what.get(); d && &Root(*d) == &root) {
        // A touch on the window that waits: the player goes to it.
        pending_ = deferred_;
        pending_.strength = Strength::Caused;
        deferred_ = {};
        return;
    }
    if (const eng::GameObject* p = heldPopup_.get(); p && Shown(*p) && &Root(*p) == &root) return;
    const eng::GameObject* inUse = inUse_.get();
    focusHeld_ = inUse && Shown(*inUse) && &Root(*inUse) == &root;
}

bool ViewFollower::PopupHeld() const {
    const eng::GameObject* p = heldPopup_.get();
    glm::vec4 area;
    return p && Shown(*p) && BoundsOf(*p, area);
}

bool ViewFollower::Reading(const eng::ScreenView& view) const {
    if (fullScreen_ || view.targetZoom() <= 1.001f) return false;
    if (PopupHeld()) return true;
    const eng::GameObject* what = inUse_.get();
    glm::vec4 area;
    if (!focusHeld_ || !what || !Shown(*what) || !BoundsOf(*what, area, inUseRect_)) return false;
    // Still in view: the player has not panned away from it.
    return Overlap(area, view.targetArea()) >= 0.5f;
}

bool ViewFollower::waiting() const {
    const eng::GameObject* what = deferred_.what.get();
    return what && !fullScreen_ && Shown(*what);
}

bool ViewFollower::ShownWorldArea(eng::World& world, glm::vec2& lo, glm::vec2& hi,
                                  const eng::GameObject* about) {
    return WorldArea(world, lo, hi, about, false);
}

bool ViewFollower::ShownWorldAreaNow(eng::World& world, glm::vec2& lo, glm::vec2& hi) {
    return WorldArea(world, lo, hi, nullptr, true);
}

bool ViewFollower::WorldArea(eng::World& world, glm::vec2& lo, glm::vec2& hi,
                             const eng::GameObject* about, bool now) {
    const eng::ScreenView* view = eng::ScreenView::Of(world);
    const eng::Camera* cam = eng::Camera::Main(world);
    if (!instance || !view || !cam || instance->fullScreen_ ||
        (now ? view->zoom() : view->targetZoom()) <= 1.001f)
        return false;
    const float zoom = now ? view->zoom() : view->targetZoom();
    glm::vec4 area = view->targetArea();
    if (now) {
        const glm::vec2 c = view->centre();
        area = {c.x - 0.5f / zoom, c.y - 0.5f / zoom, 1.f / zoom, 1.f / zoom};
    }
    if (glm::vec4 b; about && BoundsOf(*about, b)) {
        // The remark is followed (it comes of a touch just now, or the player is neither busy
        // nor reading): the view will bring what it is about in.
        const ViewFollower& f = *instance;
        const double since = world.time() - f.lastTouch_;
        if (since <= kCausedSeconds || (since >= kBusySeconds && !f.Reading(*view))) {
            const glm::vec2 c = view->CentreToShow(b, zoom);
            area = {c.x - 0.5f / zoom, c.y - 0.5f / zoom, 1.f / zoom, 1.f / zoom};
        }
    }
    // A little inside the edges, so that a border is not cut.
    const float m = 0.006f / zoom;
    const eng::PixelRect& px = cam->pixelRect();
    auto toWorld = [&](glm::vec2 f) {
        return glm::vec2(cam->ScreenToWorldPoint({px.x + f.x * px.width, px.y + f.y * px.height}));
    };
    lo = toWorld({area.x + m, area.y + m});
    hi = toWorld({area.x + area.z - m, area.y + area.w - m});
    return hi.x > lo.x && hi.y > lo.y;
}

void ViewFollower::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ViewFollower::Offer(const Request& r) {
    if (!instance || !r.what) return;
    ViewFollower& f = *instance;
    Request& p = f.pending_;
    Request asked = r;
    asked.strength = r.strength == Strength::Weak                        ? Strength::Weak
                     : f.world().time() - f.lastTouch_ <= kCausedSeconds ? Strength::Caused
                                                                         : Strength::Arrival;
    if (p.what && p.strength > asked.strength) {
        // What the player's touch brought keeps this frame's view; a window asking on its own
        // meanwhile waits (a remark passes by).
        if (!asked.popup) f.deferred_ = asked;
        return;
    }
    if (p.what && p.strength == Strength::Caused && !asked.popup &&
        !SameWindow(asked.what.get(), p.what.get())) {
        // Two windows from one touch: the first (the touch's own answer) is shown, the other
        // waits its turn.
        f.deferred_ = asked;
        return;
    }
    // A window that asked in the same frame is still the one in use under a pop-up.
    if (asked.popup && p.what && !p.popup) {
        f.inUse_ = p.what;
        f.inUseRect_ = p.rect;
    }
    p = asked;
}

void ViewFollower::Attend(eng::GameObject& what, eng::GameObject* with) {
    Request r;
    r.what = &what;
    r.with = with;
    Offer(r);
}

void ViewFollower::AttendPopup(eng::GameObject& popup) {
    Request r;
    r.what = &popup;
    r.popup = true;
    Offer(r);
}

void ViewFollower::AttendRemark(eng::GameObject& bubble, eng::GameObject* about) {
    Request r;
    r.what = &bubble;
    r.with = about;
    r.popup = r.remark = true;
    Offer(r);
}

void ViewFollower::Resume() {
    if (!instance || instance->pending_.what) return;
    eng::GameObject* what = instance->inUse_.get();
    if (!what || !what->activeInHierarchy()) return;
    Request r;
    r.what = what;
    r.rect = instance->inUseRect_;
    r.strength = Strength::Weak;
    Offer(r);
    instance->hasLastArea_ = false;  // what the pop-up showed is gone
}

void ViewFollower::AttendRect(eng::RectTransform& area) {
    Request r;
    r.what = &area.gameObject();
    r.rect = true;
    Offer(r);
}

bool ViewFollower::BoundsOf(const eng::GameObject& what, glm::vec4& out, bool ownRect) {
    const eng::Camera* cam = eng::Camera::Main(what.world());
    if (!cam) return false;
    glm::vec2 lo(1e9f), hi(-1e9f);
    bool any = false;
    if (ownRect) {
        any = what.activeInHierarchy() && what.rectTransform() &&
              FractionRect(*cam, *what.rectTransform(), lo, hi);
    } else {
        EachVisiblePart(*cam, what, [&](const eng::Graphic&, glm::vec2 a, glm::vec2 b) {
            // Edge-to-edge backdrops and click catchers say nothing about where the window is.
            if (a.x <= 0.02f && a.y <= 0.02f && b.x >= 0.98f && b.y >= 0.98f) return;
            if (b.x <= 0.f || b.y <= 0.f || a.x >= 1.f || a.y >= 1.f) return;
            lo = glm::min(lo, a);
            hi = glm::max(hi, b);
            any = true;
        });
    }
    if (!any) return false;
    lo = glm::clamp(lo, glm::vec2(0.f), glm::vec2(1.f));
    hi = glm::clamp(hi, glm::vec2(0.f), glm::vec2(1.f));
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

namespace {

// The shown buttons of a window, outside its scrolled lists (a list's rows are content, not
// the window's own controls), as screen fractions.
void WindowButtons(const eng::Camera& cam, const eng::GameObject& root,
                   std::vector<glm::vec4>& out) {
    if (!root.activeInHierarchy() || root.GetComponent<eng::RectMask>()) return;
    if (auto* b = root.GetComponent<eng::Button>(); b && b->isActiveAndEnabled())
        if (const eng::RectTransform* rt = root.rectTransform()) {
            glm::vec2 lo, hi;
            if (FractionRect(cam, *rt, lo, hi) && hi.x > 0.f && hi.y > 0.f && lo.x < 1.f &&
                lo.y < 1.f)
                out.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        }
    for (auto* child : root.children())
        WindowButtons(cam, *child, out);
}

}  // namespace

glm::vec4 ViewFollower::ReachablePart(const eng::GameObject& window, glm::vec4 area, float zoom) {
    const eng::Camera* cam = eng::Camera::Main(window.world());
    const float span = 0.995f / std::max(zoom, 1.f);
    if (!cam || (area.z <= span && area.w <= span)) return area;
    std::vector<glm::vec4> buttons;
    WindowButtons(*cam, window, buttons);
    if (buttons.empty()) return area;
    // The lowest button and every button beside it make the row.
    const glm::vec4 lowest =
        *std::min_element(buttons.begin(), buttons.end(),
                          [](const glm::vec4& a, const glm::vec4& b) { return a.y < b.y; });
    glm::vec2 lo{lowest.x, lowest.y}, hi{lowest.x + lowest.z, lowest.y + lowest.w};
    for (const glm::vec4& b : buttons)
        if (b.y < lowest.y + lowest.w && b.y + b.w > lowest.y) {
            lo = glm::min(lo, glm::vec2(b.x, b.y));
            hi = glm::max(hi, glm::vec2(b.x + b.z, b.y + b.w));
        }
    constexpr float kMargin = 0.01f;
    glm::vec4 part = area;
    if (area.w > span) {
        // The view's bottom just under the row, inside the window.
        const float y0 = std::clamp(lo.y - kMargin, area.y, area.y + area.w - span);
        part.y = y0;
        part.w = span;
    }
    if (area.z > span) {
        // The window's left end, moved right just as far as the row's right end needs.
        const float x0 = std::clamp(hi.x + kMargin - span, area.x, area.x + area.z - span);
        part.x = x0;
        part.z = span;
    }
    return part;
}

bool ViewFollower::FullScreenLayerUp() const {
    const eng::Transform* root = levels.get();
    const eng::Camera* cam = eng::Camera::Main(world());
    if (!root || !cam) return false;
    for (eng::Canvas* layer : eng::Canvas::Layers(world())) {
        if (!layer->gameObject().IsChildOf(&root->gameObject())) continue;
        bool covered = false;
        EachVisiblePart(
            *cam, layer->gameObject(), [&](const eng::Graphic& g, glm::vec2 a, glm::vec2 b) {
                if (g.color.a < 0.5f) return;
                covered = covered || (a.x <= 0.02f && a.y <= 0.02f && b.x >= 0.98f && b.y >= 0.98f);
            });
        if (covered) return true;
    }
    return false;
}

namespace {

glm::vec4 Union(glm::vec4 a, glm::vec4 b) {
    const glm::vec2 lo = glm::min(glm::vec2(a), glm::vec2(b));
    const glm::vec2 hi = glm::max(glm::vec2(a.x + a.z, a.y + a.w), glm::vec2(b.x + b.z, b.y + b.w));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void ViewFollower::Show(eng::ScreenView& view, const eng::GameObject& what, bool ownRect,
                        float zoom, const eng::GameObject* with) {
    glm::vec4 area;
    if (!BoundsOf(what, area, ownRect)) {
        view.EaseTo(zoom, view.targetCentre());
        return;
    }
    const float span = 1.f / std::max(zoom, 1.f);
    if (glm::vec4 other; with && BoundsOf(*with, other))
        if (const glm::vec4 both = Union(area, other); both.z <= span && both.w <= span)
            area = both;
    if (!ownRect) area = ReachablePart(what, area, zoom);
    if (hasLastArea_) {
        const glm::vec2 lo = glm::min(glm::vec2(area), glm::vec2(lastArea_));
        const glm::vec2 hi =
            glm::max(glm::vec2(area.x + area.z, area.y + area.w),
                     glm::vec2(lastArea_.x + lastArea_.z, lastArea_.y + lastArea_.w));
        if (hi.x - lo.x <= 1.f / zoom && hi.y - lo.y <= 1.f / zoom) {
            view.EaseToShow({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, zoom);
            lastArea_ = area;
            return;
        }
    }
    view.EaseToShow(area, zoom);
    lastArea_ = area;
    hasLastArea_ = true;
}

void ViewFollower::Toggle() {
    auto* view = eng::ScreenView::Of(world());
    if (!view) return;
    hasLastArea_ = false;
    if (waiting() && view->targetZoom() > 1.001f) {
        // Onto what waits (its dot shows on the lens), as if the player's touch had brought it.
        pending_ = deferred_;
        pending_.strength = Strength::Caused;
        deferred_ = {};
        return;
    }
    if (view->targetZoom() > 1.001f) {
        view->EaseTo(1.f, glm::vec2(0.5f));
        return;
    }
    if (fullScreen_) return;  // a full-screen layer stays whole
    if (auto* what = inUse_.get(); what && what->activeInHierarchy()) {
        Show(*view, *what, inUseRect_, view->readableZoom());
        focusHeld_ = true;  // the player asked to see it
    } else
        view->EaseTo(view->readableZoom(), glm::vec2(0.5f));
}

void ViewFollower::LateUpdate() {
    auto* view = eng::ScreenView::Of(world());
    if (!view) return;
    const bool full = FullScreenLayerUp();
    if (full != fullScreen_) {
        fullScreen_ = full;
        hasLastArea_ = false;
        if (full) {
            savedZoom_ = view->targetZoom();
            savedCentre_ = view->targetCentre();
            view->EaseTo(1.f, glm::vec2(0.5f));
        } else if (savedZoom_ > 1.001f) {
            view->EaseTo(savedZoom_, savedCentre_);
        }
    }
    // A pinch over a full-screen layer springs back once the fingers are lifted.
    if (view->TakeGestureEnded() && fullScreen_) view->EaseTo(1.f, glm::vec2(0.5f));
    const double now = world().time();
    if (auto* events = eng::EventSystem::Of(world()); events && events->pointerPressed())
        lastTouch_ = now;
    const bool busy = now - lastTouch_ < kBusySeconds;
    const bool reading = Reading(*view);
    if (deferred_.what && !busy && !reading && !pending_.what) {
        pending_ = deferred_;
        pending_.strength = Strength::Weak;
    }
    if (!deferred_.what.get() || pending_.what.get() == deferred_.what.get()) deferred_ = {};
    if (resumeAt_ >= 0.0 && world().time() >= resumeAt_) {
        resumeAt_ = -1.0;
        Resume();
    }
    const Request request = pending_;
    pending_ = {};
    eng::GameObject* asked = request.what.get();
    if (!asked) return;
    const bool elsewhere = !SameWindow(asked, inUse_.get());
    if (request.strength == Strength::Arrival &&
        ((busy && (elsewhere || !focusHeld_)) || (reading && (elsewhere || PopupHeld())))) {
        // On its own, while the player works or reads elsewhere (or has a menu open): a window
        // waits, a remark passes by. The window in use asking while the player's finger is on
        // something else waits too.
        if (!request.popup) deferred_ = request;
        return;
    }
    if (!request.popup) {
        if (asked != inUse_.get()) focusHeld_ = false;
        inUse_ = asked;
        inUseRect_ = request.rect;
        focusHeld_ = focusHeld_ || request.strength == Strength::Caused;
    } else if (!request.remark && request.strength == Strength::Caused) {
        heldPopup_ = asked;
    }
    resumeAt_ = request.remark ? now + kRemarkSeconds : -1.0;
    if (fullScreen_ || view->gestureActive() || view->targetZoom() <= 1.001f) return;
    Show(*view, *asked, request.rect, view->targetZoom(), request.with.get());
}

}  // namespace game
