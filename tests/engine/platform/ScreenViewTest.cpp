// The zoom view over the picture, played through the game loop on a phone-sized headless
// platform: taps and drags at the zoomed places reach what is drawn there, two fingers zoom and
// pan without clicking, and the view stays on the screen.

#include <gtest/gtest.h>

#include <cmath>

#include "../ui/UiFixture.hpp"
#include "engine/platform/GameLoop.hpp"
#include "engine/platform/HeadlessPlatform.hpp"
#include "engine/platform/ScreenView.hpp"

namespace eng {
namespace {

struct Counter : Component, PointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Moves its object by the drag, converted to world units through the camera (as windows do).
struct Mover : Component, DragHandler {
    void OnDrag(PointerEventData& e) override {
        Camera* cam = Camera::Main(world());
        glm::vec3 d =
            cam->ScreenToWorldPoint(e.position) - cam->ScreenToWorldPoint(e.position - e.delta);
        transform().SetPosition(transform().position() + d);
    }
};

// A phone held sideways: 844 x 390 pixels, the 16:9 picture letterboxed to 693 x 390.
class ScreenViewTest : public ::testing::Test {
protected:
    testui::UiWorld ui;
    HeadlessPlatform platform;
    GameLoop loop{platform, ui.world};
    ScreenView* view = nullptr;
    GameObject* layer = nullptr;

    void SetUp() override {
        platform.SetDrawableSize({844, 390});
        platform.SetDeviceType(DeviceType::Handheld);
        ui.world.AddSystem<EventSystem>(ui.world);
        view = &ui.world.AddSystem<ScreenView>();
        layer = &ui.Layer("Layer", 0);
        Step();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            loop.Step(1.0 / 60.0);
    }
    void Touch(InputKind kind, glm::vec2 p, int finger) {
        InputEvent e;
        e.kind = kind;
        e.position = p;
        e.isTouch = true;
        e.pointerId = finger;
        platform.Push(e);
        Step();
    }
    // Where the world point (x, y) of the 1920 x 1080 screen shows in the window, worked out
    // from the letterbox and the view's zoom and centre alone.
    glm::vec2 Shown(glm::vec2 world) const {
        const glm::vec2 box{390.f * 16.f / 9.f, 390.f};
        const glm::vec2 mid{844.f * 0.5f, 390.f * 0.5f};
        return mid + (world / glm::vec2(1920.f, 1080.f) - view->centre()) * box * view->zoom();
    }
};

TEST_F(ScreenViewTest, TapsReachTheIconDrawnUnderTheFingerAtEveryZoom) {
    // Icons 40 units wide, 60 apart; each tap lands 10 units off the centre of its icon.
    Counter* icons[3];
    for (int i = 0; i < 3; ++i)
        icons[i] =
            &ui.Box("Icon" + std::to_string(i), *layer, 400.f + 60.f * float(i), 700.f, 40.f, 40.f)
                 .AddComponent<Counter>();
    struct Case {
        float zoom;
        glm::vec2 centre;
        int icon;
    } cases[] = {{1.f, {0.5f, 0.5f}, 0},
                 {2.f, {0.25f, 0.65f}, 1},
                 {2.2f, {0.3f, 0.6f}, 2},
                 {1.5f, {0.9f, 0.1f}, 1}};  // clamped: the view stays on the screen
    for (const auto& c : cases) {
        view->Set(c.zoom, c.centre);
        Step();
        const int before[3] = {icons[0]->clicks, icons[1]->clicks, icons[2]->clicks};
        const glm::vec2 p = Shown({410.f + 60.f * float(c.icon), 690.f});
        Touch(InputKind::Press, p, 1);
        Touch(InputKind::Release, p, 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(icons[i]->clicks - before[i], i == c.icon ? 1 : 0)
                << "zoom " << c.zoom << ", icon " << i;
    }
}

TEST_F(ScreenViewTest, ADragMovesTheWindowByTheFingersDistanceInScreenUnits) {
    auto& window = ui.Box("Window", *layer, 600.f, 500.f, 300.f, 200.f);
    window.AddComponent<Mover>();
    for (float zoom : {1.f, 2.f}) {
        view->Set(zoom, {0.3f, 0.45f});
        Step();
        const glm::vec3 start = window.transform().position();
        const glm::vec2 from = Shown({start.x, start.y});
        const glm::vec2 finger{70.f, -35.f};  // window pixels
        Touch(InputKind::Press, from, 1);
        for (int i = 1; i <= 5; ++i)
            Touch(InputKind::Move, from + finger * (float(i) / 5.f), 1);
        Touch(InputKind::Release, from + finger, 1);
        // One window pixel is 1080 / 390 screen units at the whole view, 1/zoom of that zoomed.
        const glm::vec3 moved = window.transform().position() - start;
        const float unitsPerPixel = 1080.f / 390.f / zoom;
        EXPECT_NEAR(moved.x, finger.x * unitsPerPixel, 0.5f) << "zoom " << zoom;
        EXPECT_NEAR(moved.y, finger.y * unitsPerPixel, 0.5f) << "zoom " << zoom;
    }
}

TEST_F(ScreenViewTest, TwoFingersZoomAboutTheirMidpointAndPanWithoutClicking) {
    // The first finger lands on a button: once the second joins it must not click it.
    auto* button = &ui.Box("Button", *layer, 960.f, 540.f, 200.f, 200.f).AddComponent<Counter>();
    const glm::vec2 mid = Shown({960.f, 540.f});
    const glm::vec2 anchorBefore = view->ScreenFraction(mid + glm::vec2(30.f, 10.f));
    Touch(InputKind::Press, mid - glm::vec2(40.f, 0.f), 1);
    Touch(InputKind::Press, mid + glm::vec2(100.f, 20.f), 2);
    EXPECT_TRUE(view->gestureActive());
    // Spread from 140 to 210 pixels about the same midpoint: half as large again.
    Touch(InputKind::Move, mid - glm::vec2(75.f, 0.f), 1);
    Touch(InputKind::Move, mid + glm::vec2(135.f, 20.f), 2);
    EXPECT_NEAR(view->zoom(), 1.5f, 0.02f);
    EXPECT_NEAR(view->ScreenFraction(mid + glm::vec2(30.f, 10.f)).x, anchorBefore.x, 1e-3f);
    EXPECT_NEAR(view->ScreenFraction(mid + glm::vec2(30.f, 10.f)).y, anchorBefore.y, 1e-3f);
    // Both move left by 60 pixels: the picture follows the fingers.
    const glm::vec2 underBefore = view->ScreenFraction(mid + glm::vec2(30.f, 10.f));
    Touch(InputKind::Move, mid - glm::vec2(135.f, 0.f), 1);
    Touch(InputKind::Move, mid + glm::vec2(75.f, 20.f), 2);
    EXPECT_NEAR(view->ScreenFraction(mid + glm::vec2(-30.f, 10.f)).x, underBefore.x, 1e-3f);
    Touch(InputKind::Release, mid - glm::vec2(135.f, 0.f), 1);
    Touch(InputKind::Release, mid + glm::vec2(75.f, 20.f), 2);
    EXPECT_FALSE(view->gestureActive());
    EXPECT_TRUE(view->TakeGestureEnded());
    EXPECT_EQ(button->clicks, 0);
    // One finger afterwards is a tap again.
    const glm::vec2 p = Shown({960.f, 540.f});
    Touch(InputKind::Press, p, 1);
    Touch(InputKind::Release, p, 1);
    EXPECT_EQ(button->clicks, 1);
}

TEST_F(ScreenViewTest, TheViewNeverLeavesTheScreenAndStopsAtTheReadableScale) {
    // 14 points for 16-unit text on a 390-pixel-high letterbox at one pixel per point.
    const float readable = 14.f * 1080.f / (16.f * 390.f);
    EXPECT_NEAR(view->maxZoom(), readable, 1e-3f);
    struct Case {
        float zoom;
        glm::vec2 centre;
    } cases[] = {{9.f, {0.5f, 0.5f}}, {2.f, {-1.f, 3.f}}, {1.f, {0.9f, 0.1f}}, {1.7f, {1.f, 0.f}}};
    for (const auto& c : cases) {
        view->Set(c.zoom, c.centre);
        Step();
        const PixelRect r = ui.camera->pixelRect();
        const PixelRect box{(844.f - 693.33f) * 0.5f, 0.f, 693.33f, 390.f};
        EXPECT_LE(view->zoom(), readable + 1e-3f);
        EXPECT_LE(r.x, box.x + 0.5f);
        EXPECT_LE(r.y, box.y + 0.5f);
        EXPECT_GE(r.x + r.width, box.x + box.width - 0.5f);
        EXPECT_GE(r.y + r.height, box.y + box.height - 0.5f);
    }
    // Twice the pixels per point (a sharper screen) needs twice the zoom.
    platform.SetPixelsPerPoint(2.f);
    Step();
    EXPECT_NEAR(view->maxZoom(), 2.f * readable, 1e-3f);
}

TEST_F(ScreenViewTest, TheGamesOwnCameraZoomComposesWithTheView) {
    // The game zooms its camera to twice the size about (600, 400); the view zooms on top.
    ui.camera->SetOrthographicSize(270.f);
    ui.camera->transform().SetLocalPosition({600.f, 400.f, -10.f});
    auto* icon = &ui.Box("Icon", *layer, 640.f, 420.f, 20.f, 20.f).AddComponent<Counter>();
    view->Set(2.f, {0.6f, 0.4f});
    Step();
    // World (640, 420) is at camera fraction 0.5 + (40, 20) / (960, 540) of the letterbox.
    const glm::vec2 fraction = glm::vec2(0.5f) + glm::vec2(40.f, 20.f) / glm::vec2(960.f, 540.f);
    const glm::vec2 p = Shown(fraction * glm::vec2(1920.f, 1080.f));
    Touch(InputKind::Press, p, 1);
    Touch(InputKind::Release, p, 1);
    EXPECT_EQ(icon->clicks, 1);
}

TEST_F(ScreenViewTest, EasingArrivesAtTheAskedPartAndShowsAWideWindowsTopLeft) {
    view->Set(2.f, {0.5f, 0.5f});
    // A small area near the bottom-left corner comes just inside the view's edges, then one
    // wider and taller than the view shows its left end and its top.
    view->EaseToShow({0.05f, 0.05f, 0.1f, 0.1f}, 2.f);
    Step(40);
    EXPECT_FALSE(view->easing());
    EXPECT_NEAR(view->centre().x, 0.05f + 0.25f, 1e-3f);
    EXPECT_NEAR(view->centre().y, 0.05f + 0.25f, 1e-3f);
    view->EaseToShow({0.3f, 0.2f, 0.65f, 0.7f}, 2.f);
    Step(40);
    EXPECT_NEAR(view->centre().x, 0.3f + 0.25f, 1e-3f);
    EXPECT_NEAR(view->centre().y, 0.9f - 0.25f, 1e-3f);
    // A finger down holds the picture still; the easing goes on once it is lifted.
    const glm::vec2 held = view->centre();
    Touch(InputKind::Press, {400.f, 200.f}, 1);
    view->EaseTo(1.f, {0.5f, 0.5f});
    Step(40);
    EXPECT_EQ(view->centre(), held);
    EXPECT_TRUE(view->zoomed());
    Touch(InputKind::Release, {400.f, 200.f}, 1);
    Step(40);
    EXPECT_FALSE(view->zoomed());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

struct Scrolled : Component, ScrollHandler {
    int scrolls = 0;
    void OnScroll(PointerEventData&) override { ++scrolls; }
};

TEST_F(ScreenViewTest, CtrlWheelZoomsAboutThePointerAndClicksLandOnWhatIsUnderIt) {
    // A mouse on a computer: the plain wheel scrolls what is under the pointer and leaves the
    // view alone; with Ctrl it zooms about the pointer and reaches nothing else.
    platform.SetDeviceType(DeviceType::Desktop);
    auto& icon = ui.Box("Icon", *layer, 1500.f, 300.f, 40.f, 40.f);
    Counter& clicks = icon.AddComponent<Counter>();
    Scrolled& scrolls = icon.AddComponent<Scrolled>();
    const glm::vec2 world{1510.f, 290.f};  // off the icon's centre
    auto wheel = [&](glm::vec2 at, float steps, bool ctrl) {
        InputEvent e;
        e.kind = InputKind::Wheel;
        e.position = at;
        e.wheel = {0.f, steps};
        e.ctrl = ctrl;
        platform.Push(e);
        Step();
    };
    const glm::vec2 pointer = Shown(world);
    wheel(pointer, 1.f, false);
    EXPECT_EQ(scrolls.scrolls, 1);
    EXPECT_FALSE(view->zoomed());

    struct Case {
        float steps;
        float zoom;
    } cases[] = {{1.f, 1.25f}, {2.f, 1.25f * 1.25f * 1.25f}, {-1.f, 1.25f * 1.25f}};
    for (const auto& c : cases) {
        const glm::vec2 at = Shown(world);
        wheel(at, c.steps, true);
        EXPECT_NEAR(view->zoom(), c.zoom, 1e-3f) << c.steps;
        // The world point under the pointer stays under it (the view kept on the screen).
        const glm::vec2 now = Shown(world);
        EXPECT_NEAR(now.x, at.x, 0.5f) << c.steps;
        EXPECT_NEAR(now.y, at.y, 0.5f) << c.steps;
        // A click there lands on the icon.
        const int before = clicks.clicks;
        for (InputKind kind : {InputKind::Press, InputKind::Release}) {
            InputEvent e;
            e.kind = kind;
            e.position = now;
            platform.Push(e);
            Step();
        }
        EXPECT_EQ(clicks.clicks, before + 1) << c.steps;
    }
    EXPECT_EQ(scrolls.scrolls, 1) << "the zooming wheel scrolled nothing";
    // Far in, then all the way out.
    wheel(Shown(world), 40.f, true);
    EXPECT_NEAR(view->zoom(), view->maxZoom(), 1e-3f);
    wheel(Shown(world), -40.f, true);
    EXPECT_FALSE(view->zoomed());
    EXPECT_EQ(ui.camera->pixelRect().width, view->letterbox().width);
}

}  // namespace
}  // namespace eng
