/*
 * Clones icons from a template, turns runs of clicks into launches or dialogs, and shifts pop-ups
 * into the main camera's view. Clicks pass through ClickCheck, which keeps a target, a count and a
 * deadline; Update settles the run once the deadline has passed. The icon menu works from a
 * separate remembered target, set by ShowClickMenu and read when one of its buttons is pressed.
 * The placement functions are static: they measure world-space edges, compare them with the view
 * and move a rectangle by the difference.
 */
#include "game/desktop/DesktopManager.hpp"

#include <algorithm>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/desktop/ClickMenu.hpp"
#include "game/desktop/Property.hpp"
#include "game/input/ViewFollower.hpp"

namespace game {

// x is the width of a window that must stay reachable at the sides; y is the band kept free at the
// bottom, equal to the task bar's height of 48.
glm::vec3 DesktopManager::safetyEdge{60.f, 48.f, 0.f};

namespace {

void PlaySfx(const char* name) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySfxByName(name);
}

// The visible screen in world units: bottom-left and top-right corners of the main camera's view.
bool ScreenCorners(const eng::RectTransform& rect, glm::vec3& s0, glm::vec3& s1) {
    // Without a main camera both corners stay unwritten, so callers may read them only after a
    // true result.
    const eng::Camera* cam = eng::Camera::Main(rect.world());
    if (!cam) return false;
    const eng::PixelRect& px = cam->pixelRect();
    s0 = cam->ScreenToWorldPoint({px.x, px.y});
    s1 = cam->ScreenToWorldPoint({px.x + px.width, px.y + px.height});
    return true;
}

// World position plus the local rectangle (UI layers are world-space at one unit per unit).
struct Edges {
    float left, right, bottom, top, width, height, z;
};
Edges EdgesOf(const eng::RectTransform& rect) {
    const glm::vec3 p = rect.position();
    const eng::Rect r = rect.rect();
    return {p.x + r.x, p.x + r.x + r.width, p.y + r.y, p.y + r.y + r.height, r.width, r.height,
            p.z};
}

void Shift(eng::RectTransform& rect, float dx, float dy) {
    if (dx == 0.f && dy == 0.f) return;
    rect.SetPosition(rect.position() + glm::vec3(dx, dy, 0.f));
}

}  // namespace

void DesktopManager::Awake() {
    // The handles must be filled in before Awake runs, as the menu's buttons are hooked up here
    // and a menu assigned later would get no listeners from this class.
    if (auto* menu = clickMenu.get()) {
        menu->Init(this);
        if (auto* b = menu->openPropertyButton.get())
            b->onClick.AddListener(eng::Delegate<>(
                this, static_cast<void (DesktopManager::*)()>(&DesktopManager::ShowProperty)));
        if (auto* b = menu->launchButton.get())
            b->onClick.AddListener(eng::Delegate<>(this, &DesktopManager::LaunchTarget));
    }
    // The dialog needs no listeners from here; it binds its own buttons.
    if (auto* p = property.get()) p->deskManager = this;
}

// A double click launches only when its deadline passes, not on the second click, because a third
// click may still turn the run into the property dialog. With clicks at 10.0 and 10.2 and a
// doubleClickTime of 0.5, the launch comes in the first frame at or after 10.5.
void DesktopManager::Update() {
    if (!NowClickTarget) return;
    // An icon that is going (its level torn down) ends its click sequence without a launch.
    if (NowClickTarget->destroyPending() || NowClickTarget->gameObject().destroyPending()) {
        StopClickCheck();
        return;
    }
    if (world().time() < clickDeadline) return;
    // A run that ends with a count of 1 expires here without effect.
    if (ClickCount == 2) NowClickTarget->OnLaunchInvoke();
    NowClickTarget.reset();
    ClickCount = 0;
}

// Without a catalogue an empty one answers, so the id still yields data to install. This overload
// is silent: IfNoExistAddApp plays the sound before calling it, while the AppData overload plays
// its own.
App* DesktopManager::CreateAnApplication(int id) {
    static const ApplicationSo kEmpty;
    return Install((appSo ? *appSo : kEmpty).GetAppDataById(id));
}

App* DesktopManager::CreateAnApplication(const AppData& data) {
    PlaySfx("AddApp");
    return Install(data);
}

// Returns null when there is no valid template or the copy carries no App. The list holds handles,
// not ownership, so an entry can go null when its icon is destroyed; loops over it have to test
// for that.
App* DesktopManager::Install(const AppData& data) {
    if (!ApplicationTemplate.valid()) return nullptr;
    eng::GameObject* parent =
        DesktopIconsRectTrans ? &DesktopIconsRectTrans->gameObject() : nullptr;
    eng::GameObject& copy = ApplicationTemplate.Instantiate(world(), parent);
    App* app = copy.GetComponent<App>();
    if (!app) return nullptr;
    app->Init(this, data);
    applications.emplace_back(app);
    // A new icon on the desktop is what the player looks for next.
    ViewFollower::Attend(app->gameObject());
    return app;
}

// Null means that nothing was added: the id is already on the desktop, is unknown and was asked
// for before, or could not be installed. Expired handles are skipped, so a known icon that was
// destroyed can be added again.
App* DesktopManager::IfNoExistAddApp(int id) {
    for (auto& a : applications)
        if (a && a->appId == id) return nullptr;
    // An id the catalogue lacks gives its placeholder icon (and its warning) once; asked for
    // again, it adds nothing more.
    const bool known = appSo && std::any_of(appSo->apps.begin(), appSo->apps.end(),
                                            [id](const AppData& d) { return d.AppId == id; });
    // With no catalogue set, every id counts as unknown.
    if (!known) {
        if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), id) !=
            reportedUnknown_.end())
            return nullptr;
        // The id is never taken off this list here, so an unknown id adds nothing on a second
        // request even if its placeholder icon has gone since.
        reportedUnknown_.push_back(id);
    }
    PlaySfx("AddApp");
    return CreateAnApplication(id);
}

// Only takes the icon off the list; the game object is not destroyed here. Later entries move down
// one place, which GetApplicationById has to allow for.
void DesktopManager::IfExistDeleteApp(App* app) {
    auto it = std::find_if(applications.begin(), applications.end(),
                           [&](const eng::Handle<App>& h) { return h.get() == app; });
    if (it != applications.end()) applications.erase(it);
}

void DesktopManager::IfExistDeleteApp(int id) {
    auto it = std::find_if(applications.begin(), applications.end(),
                           [&](const eng::Handle<App>& h) { return h && h->appId == id; });
    if (it != applications.end()) applications.erase(it);
}

// Tries the slot numbered like the id first, which hits while icons are listed in id order from 0,
// then searches the whole list. After ids 0, 1, 2 lose id 0, id 2 sits in slot 1: slot 2 is out of
// range and the search finds it. Negative ids leave before the cast to an unsigned index.
App* DesktopManager::GetApplicationById(int id) const {
    if (id < 0) return nullptr;
    const auto at = static_cast<size_t>(id);
    if (at < applications.size())
        if (App* a = applications[at].get(); a && a->appId == id) return a;
    for (auto& h : applications)
        if (App* a = h.get(); a && a->appId == id) return a;
    return nullptr;
}

// The first click on an icon, or a click on a different one, starts a run at 1; the second raises
// it to 2; the third opens the property dialog at once. A pending double click on another icon is
// dropped without a launch.
void DesktopManager::ClickCheck(App* clickTarget) {
    if (NowClickTarget.get() != clickTarget) {
        NowClickTarget = clickTarget;
        ClickCount = 1;
        // A deadline in game time, not a countdown: a click arrives at the end of its frame,
        // and a long frame (a stall, a slow page) must not be taken off the window after it.
        clickDeadline = world().time() + doubleClickTime;
    } else if (ClickCount == 2) {
        ShowProperty(clickTarget);
        // Ending the run here keeps Update from also launching the icon after the dialog has
        // opened.
        NowClickTarget.reset();
        ClickCount = 0;
    } else if (ClickCount == 1) {
        ClickCount = 2;
        // Leaves at least half the interval for a third click and never shortens the deadline.
        // With a first click at 0 and an interval of 0.5, a second at 0.4 moves the deadline to
        // 0.65, while one at 0.1 leaves it at 0.5.
        clickDeadline = std::max(clickDeadline, world().time() + doubleClickTime * 0.5);
    }
}

void DesktopManager::StopClickCheck() {
    NowClickTarget.reset();
    ClickCount = 0;
}

// Without an event system the pointer counts as screen point (0, 0); without a camera the screen
// coordinates are passed on unchanged as world coordinates.
glm::vec3 DesktopManager::PointerWorldPosition() const {
    auto* events = eng::EventSystem::Of(world());
    const glm::vec2 screen = events ? events->pointerPosition() : glm::vec2(0.f);
    const eng::Camera* cam = eng::Camera::Main(world());
    return cam ? cam->ScreenToWorldPoint(screen) : glm::vec3(screen, 0.f);
}

void DesktopManager::ShowClickMenu(App* clickTarget) {
    PlaySfx("Open");
    // Stored before the menu is looked up and not cleared when it closes, so the menu's buttons
    // can still read it.
    ClickMenuTarget = clickTarget;
    ClickMenu* menu = clickMenu.get();
    if (!menu) return;
    if (auto* rect = menu->rectTrans.get()) {
        // Placed before activation, so that the menu does not show at its previous spot first.
        OpenAt(*rect, PointerWorldPosition());
    }
    menu->gameObject().SetActive(true);
}

void DesktopManager::CloseClickMenu() {
    if (auto* menu = clickMenu.get()) menu->gameObject().SetActive(false);
}

// The menu closes even when the icon has gone in the meantime and nothing is launched.
void DesktopManager::LaunchTarget() {
    if (App* target = ClickMenuTarget.get()) target->OnLaunchInvoke();
    CloseClickMenu();
}

// Handler of the menu's property button. A target whose icon has been destroyed reads as null too
// and ends in the warning, which says the function was called without a ClickMenuTarget.
void DesktopManager::ShowProperty() {
    App* target = ClickMenuTarget.get();
    if (!target) {
        eng::Log::Warning("你在没有ClickMenuTarget的情况下调用了此函数，检查检查代码。");
        return;
    }
    ShowProperty(target);
}

// Reached from the menu or from a third click, so it closes the menu itself. The dialog is filled
// and placed before it is shown.
void DesktopManager::ShowProperty(App* appTarget) {
    PlaySfx("Open");
    CloseClickMenu();
    Property* dialog = property.get();
    if (!dialog) return;
    dialog->SetProperty(appTarget);
    if (auto* rect = dialog->rectTrans.get()) {
        const glm::vec3 at = PointerWorldPosition();
        rect->SetPosition({at.x, at.y, 0.f});
        FullyShowAdjust(*rect);
    }
    dialog->Show();
}

// ---- placement --------------------------------------------------------------------------

void DesktopManager::FullyShowAdjust(eng::RectTransform& adjustRect, eng::RectTransform& moveRect) {
    // The second pass measures again, so it sees the first one's shift only if adjustRect is
    // moveRect or moves along with it. Running last, it wins for a rectangle larger than the view:
    // the top and right edges end up visible.
    AdjustButtomLeft(adjustRect, moveRect);
    AdjustTopRight(adjustRect, moveRect);
}

void DesktopManager::OpenAt(eng::RectTransform& rect, glm::vec3 at) {
    rect.SetPosition({at.x, at.y, 0.f});
    glm::vec2 lo, hi;
    // With no shown area to fit into, the whole-screen adjustment alone decides the place.
    if (!ViewFollower::ShownWorldAreaNow(rect.world(), lo, hi)) {
        FullyShowAdjust(rect);
        return;
    }
    // Above the task bar, as on the whole screen.
    if (glm::vec3 s0, s1; ScreenCorners(rect, s0, s1)) lo.y = std::max(lo.y, s0.y + safetyEdge.y);
    const Edges e = EdgesOf(rect);
    // Along one axis: the shift that keeps [a, b] inside [l, h], mirrored about `p` first.
    auto fit = [](float a, float b, float p, float l, float h) {
        if (a >= l && b <= h) return 0.f;
        // Say [900, 1100] opened at p = 900 in a view of [0, 1000]: flip is 1800 - 2000 = -200,
        // and the mirrored [700, 900] fits.
        const float flip = 2.f * p - a - b;  // [a, b] mirrored about p
        if (a + flip >= l && b + flip <= h) return flip;
        if (b - a > h - l) return h - b;  // too long: its top or right end in view
        // Neither side fits, so it slides by the overhang: [150, 350] opened at 150 in [0, 300]
        // would mirror to [-50, 150], so it moves by -50 to [100, 300].
        return a < l ? l - a : h - b;
    };
    // The axes are fitted separately, so a menu can turn to the left and still open in its usual
    // vertical direction.
    Shift(rect, fit(e.left, e.right, at.x, lo.x, hi.x), fit(e.bottom, e.top, at.y, lo.y, hi.y));
    FullyShowAdjust(rect);  // the view lies on the screen: a safeguard only
}

void DesktopManager::PartlyShowAdjust(eng::RectTransform& adjustRect,
                                      eng::RectTransform& moveRect) {
    // Here each pass lets the window hang over the screen's edges and only pulls it back when too
    // little of it would remain visible.
    PartlyAdjustButtomLeft(adjustRect, moveRect);
    PartlyAdjustTopRight(adjustRect, moveRect);
}

// Pushes right and up only. The lower limit is the screen's bottom plus the reserved band: with
// the screen at 0, a bottom edge at 20 is raised by 28 to 48.
void DesktopManager::AdjustButtomLeft(eng::RectTransform& adjustRect,
                                      eng::RectTransform& moveRect) {
    glm::vec3 s0, s1;
    if (!ScreenCorners(adjustRect, s0, s1)) return;
    const Edges e = EdgesOf(adjustRect);
    float dx = 0.f, dy = 0.f;
    if (e.left < s0.x) dx = s0.x - e.left;
    if (e.bottom < s0.y + safetyEdge.y) dy = s0.y + safetyEdge.y - e.bottom;
    Shift(moveRect, dx, dy);
}

// Pushes left and down only, with no band reserved at the top.
void DesktopManager::AdjustTopRight(eng::RectTransform& adjustRect, eng::RectTransform& moveRect) {
    glm::vec3 s0, s1;
    if (!ScreenCorners(adjustRect, s0, s1)) return;
    const Edges e = EdgesOf(adjustRect);
    float dx = 0.f, dy = 0.f;
    if (e.right > s1.x) dx = s1.x - e.right;
    if (e.top > s1.y) dy = s1.y - e.top;
    Shift(moveRect, dx, dy);
}

// Tests the rectangle's left and bottom edges against the screen's right and top, catching windows
// dragged off that way. On a view 1920 wide the left edge may reach 1860, so one at 1900 moves by
// -40.
void DesktopManager::PartlyAdjustButtomLeft(eng::RectTransform& adjustRect,
                                            eng::RectTransform& moveRect) {
    glm::vec3 s0, s1;
    if (!ScreenCorners(adjustRect, s0, s1)) return;
    const Edges e = EdgesOf(adjustRect);
    // A rectangle smaller than the margin needs to show only its own size; otherwise it would be
    // pushed further in than necessary.
    const float ex = std::min(safetyEdge.x, e.width);
    const float ey = std::min(safetyEdge.y, e.height);
    float dx = 0.f, dy = 0.f;
    if (e.left > s1.x - ex) dx = s1.x - ex - e.left;
    if (e.bottom > s1.y - ey) dy = s1.y - ey - e.bottom;
    Shift(moveRect, dx, dy);
}

void DesktopManager::PartlyAdjustTopRight(eng::RectTransform& adjustRect,
                                          eng::RectTransform& moveRect) {
    glm::vec3 s0, s1;
    if (!ScreenCorners(adjustRect, s0, s1)) return;
    const Edges e = EdgesOf(adjustRect);
    const float ex = std::min(safetyEdge.x, e.width);
    // The top edge must stay 16 units above the reserved band, so a title bar there can still be
    // grabbed: with the screen's bottom at 0 the limit is 64, and a top at 30 rises by 34.
    const float minTop = s0.y + safetyEdge.y + 16.f;
    float dx = 0.f, dy = 0.f;
    if (e.right < s0.x + ex) dx = s0.x + ex - e.right;
    if (e.top < minTop) dy = minTop - e.top;
    Shift(moveRect, dx, dy);
}

glm::vec3 DesktopManager::GetRectBottomLeftPosition(const eng::RectTransform& rectrans) {
    const Edges e = EdgesOf(rectrans);
    return {e.left, e.bottom, e.z};
}

glm::vec3 DesktopManager::GetRectBottomRightPosition(const eng::RectTransform& rectrans) {
    const Edges e = EdgesOf(rectrans);
    return {e.right, e.bottom, e.z};
}

glm::vec3 DesktopManager::GetRectTopLeftPosition(const eng::RectTransform& rectrans) {
    const Edges e = EdgesOf(rectrans);
    return {e.left, e.top, e.z};
}

glm::vec3 DesktopManager::GetRectTopRightPosition(const eng::RectTransform& rectrans) {
    const Edges e = EdgesOf(rectrans);
    return {e.right, e.bottom + e.height, e.z};
}

// The middle of the rectangle, which differs from its position unless the pivot is central:
// position x 100 with r.x 0 and width 200 gives 200.
glm::vec3 DesktopManager::GetCentrePosition(const eng::RectTransform& rectrans) {
    const Edges e = EdgesOf(rectrans);
    return {(e.left + e.right) * 0.5f, (e.bottom + e.top) * 0.5f, e.z};
}

}  // namespace game
