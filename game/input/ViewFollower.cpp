#include "game/input/ViewFollower.hpp"

#include <algorithm>

#include "engine/core/Camera.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/platform/ScreenView.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"

namespace game {

namespace {

ViewFollower* instance = nullptr;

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

void ViewFollower::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ViewFollower::Attend(eng::GameObject& what) {
    if (!instance) return;
    instance->pending_ = &what;
    instance->pendingRect_ = false;
}

void ViewFollower::AttendRect(eng::RectTransform& area) {
    if (!instance) return;
    instance->pending_ = &area.gameObject();
    instance->pendingRect_ = true;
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

void ViewFollower::Show(eng::ScreenView& view, const eng::GameObject& what, bool ownRect,
                        float zoom) {
    glm::vec4 area;
    if (!BoundsOf(what, area, ownRect)) {
        view.EaseTo(zoom, view.targetCentre());
        return;
    }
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
    if (view->targetZoom() > 1.001f) {
        view->EaseTo(1.f, glm::vec2(0.5f));
        return;
    }
    if (fullScreen_) return;  // a full-screen layer stays whole
    if (auto* what = inUse_.get(); what && what->activeInHierarchy())
        Show(*view, *what, inUseRect_, view->maxZoom());
    else
        view->EaseTo(view->maxZoom(), glm::vec2(0.5f));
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
    eng::GameObject* asked = pending_.get();
    pending_ = nullptr;
    if (!asked) return;
    inUse_ = asked;
    inUseRect_ = pendingRect_;
    if (fullScreen_ || view->gestureActive() || view->targetZoom() <= 1.001f) return;
    Show(*view, *asked, inUseRect_, view->targetZoom());
}

}  // namespace game
