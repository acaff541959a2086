/*
 * Builds the lens button on the task bar and decides its look and place anew each frame. A tap
 * goes to ViewFollower, and LateUpdate reads the resulting zoom back from ScreenView, so no zoom
 * state is kept here. Start has to store the tray position first, because LateUpdate needs it both
 * to put the lens back and to measure its distance from the corner.
 */
#include "game/desktop/TrayMagnifier.hpp"

#include <cmath>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/ScreenView.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/input/ViewFollower.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

namespace {
constexpr glm::vec4 kNoticeColour{0.9f, 0.25f, 0.1f, 1.f};
}  // namespace

TrayMagnifier& TrayMagnifier::Build(TaskBar& taskBar, const eng::SpritePtr& picture) {
    auto& go = chrome::Child(taskBar.gameObject(), "Magnifier");
    auto* rt = go.rectTransform();
    // With anchor and pivot at the right centre, the anchored position tells how far the lens's
    // right edge lies from the bar's right end. LateUpdate relies on this when it measures from
    // the corner.
    rt->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
    rt->SetPivot({1.f, 0.5f});
    rt->SetSizeDelta({40.f, 40.f});
    rt->SetAnchoredPosition({-216.f, -1.f});
    auto& image = chrome::Fill(go, picture, chrome::kLight);
    auto& dot = chrome::Child(go, "Notice");
    auto* drt = dot.rectTransform();
    drt->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    drt->SetPivot({1.f, 1.f});
    drt->SetSizeDelta({14.f, 14.f});
    drt->SetAnchoredPosition({2.f, 2.f});
    auto& mark = chrome::Fill(dot, nullptr, kNoticeColour);
    mark.raycastTarget = false;  // a tap on it is a tap on the lens
    dot.SetActive(false);
    auto& magnifier = go.AddComponent<TrayMagnifier>();
    magnifier.image = &image;
    magnifier.notice = &mark;
    return magnifier;
}

void TrayMagnifier::OnPointerClick(eng::PointerEventData&) {
    if (auto* follower = ViewFollower::Instance()) follower->Toggle();
}

void TrayMagnifier::Start() {
    if (auto* rt = gameObject().rectTransform()) home_ = rt->anchoredPosition();
}

void TrayMagnifier::LateUpdate() {
    auto* view = eng::ScreenView::Of(world());
    auto* rt = gameObject().rectTransform();
    const eng::Camera* cam = eng::Camera::Main(world());
    if (!rt) return;
    // Placement goes by zoomed(), while tint and dot go by targetZoom() with a small margin above
    // 1.
    const bool zoomed = view && cam && view->zoomed();
    // Dimmed while the view is zoomed: the next tap shows all of it.
    if (auto* img = image.get())
        img->color = view && view->targetZoom() > 1.001f ? glm::vec4(0.65f, 0.65f, 0.65f, 1.f)
                                                         : glm::vec4(1.f);
    if (auto* dot = notice.get()) {
        const auto* follower = ViewFollower::Instance();
        const bool waits = follower && follower->waiting() && view && view->targetZoom() > 1.001f;
        if (dot->gameObject().activeSelf() != waits) dot->gameObject().SetActive(waits);
        // Blinks slowly, as a taskbar button asking for attention does.
        const float a = std::fmod(world().time(), 1.0) < 0.6 ? 1.f : 0.35f;
        if (waits && dot->color.a != a) dot->color.a = a;
    }
    // Scale and position are both overwritten below, so both have to be restored here.
    if (!zoomed) {
        rt->SetLocalScale(glm::vec3(1.f));
        rt->SetAnchoredPosition(home_);
        return;
    }
    // Where the tray's corner would be on the window, in the part the view shows.
    const eng::PixelRect& box = view->letterbox();
    // The world width of one window pixel, measured between two points a pixel apart so that it
    // follows the camera.
    const float unitsPerPixel =
        cam->ScreenToWorldPoint({box.x + 1.f, box.y}).x - cam->ScreenToWorldPoint({box.x, box.y}).x;
    const float pixelsPerUnit = box.height / DesktopLayout::kViewHeight;  // as in the tray
    const glm::vec3 corner = cam->ScreenToWorldPoint({box.x + box.width, box.y});
    // The scale that cancels the zoom: if a pixel covers half a tray unit's worth of world, k is
    // 0.5 and the 40-unit lens shrinks to 20 world units, which look as large as before.
    const float k = unitsPerPixel * pixelsPerUnit;
    rt->SetLocalScale(glm::vec3(k, k, 1.f));
    // Half the bar's height turns an offset from the bar's middle into one from its bottom edge.
    // At k = 0.5 a home x of -216 puts the lens 108 world units left of the corner.
    const glm::vec2 fromCorner{home_.x, DesktopLayout::kTaskBarHeight * 0.5f + home_.y};
    rt->SetPosition(corner + glm::vec3(fromCorner * k, 0.f));
}

}  // namespace game
