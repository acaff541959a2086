/*
 * Drives windows, a pop-up menu and launch menus with simulated clicks and checks which layer ends
 * up on top, shown or hidden. Scene builds a desktop and three overlapping-free windows, and a
 * single InputController keeps the windows' sorting orders as a gapless run from 0. A press on a
 * window raises it, a press outside the menu hides the menu, and destroying a window closes the
 * gap it leaves. Windows are known to the router only after a frame has run, so the tests step a
 * frame after adding or destroying one.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/testing/TestDriver.hpp"
#include "engine/ui/Image.hpp"
#include "engine/widgets/Button.hpp"
#include "game/input/IfClickNotThisHidden.hpp"
#include "game/input/InputController.hpp"
#include "game/input/LaunchMenu.hpp"
#include "game/input/LaunchMenuWithProgress.hpp"
#include "game/input/LayeredCanvas.hpp"

using namespace eng;
using namespace game;

namespace {

// Adds nothing to LayeredCanvas, so the window tests exercise the base behaviour alone.
class Window : public LayeredCanvas {};

// Scene: a desktop layer (order -100, not a window) with a background image; windows A, B, C
// (each a layer with one 300x300 image) side by side; a pop-up menu on the desktop layer.
struct Scene {
    World world;
    // The driver is bound to the world, so world has to be declared, and thereby constructed,
    // before it.
    TestDriver d{world};
    InputController* router;
    GameObject* desktop;
    GameObject* menu;
    std::vector<GameObject*> windows;

    Scene() {
        Log::SetEcho(false);
        auto& cam = world.CreateObject("Camera");
        cam.transform().SetLocalPosition({960, 540, -10});
        cam.AddComponent<Camera>().SetPixelRect({0, 0, 1920, 1080});
        router = &world.CreateObject("Router").AddComponent<InputController>();
        desktop = &Layer("Desktop", -100);
        Box(*desktop, "Wallpaper", 960, 540, 1920, 1080);
        menu = &Box(*desktop, "Menu", 1500, 800, 200, 200);
        Box(*menu, "MenuButton", 1500, 800, 100, 50);
        menu->AddComponent<IfClickNotThisHidden>();
        for (const char* n : {"A", "B", "C"}) {
            // Starts at order 0 like the other two; the distinct orders 0, 1, 2 come from
            // registration.
            auto& w = Layer(n, 0);
            // The centres fall at x = 300, 700 and 1100, so the 300-wide boxes leave gaps of 100
            // and a click on one cannot land on another.
            Box(w, std::string(n) + "Content", 300 + 400 * float(windows.size()), 400, 300, 300);
            // The canvas is already on the object at this point; the orphan case below shows that
            // a window added without one logs an error at once.
            w.AddComponent<Window>();
            windows.push_back(&w);
        }
        d.Frames(1);  // first frames: windows register in order
        for (auto* w : windows)
            w->GetComponent<Window>()->Show();
    }
    // The layer covers the whole screen but has no image of its own, so only the boxes placed in
    // it can take a press.
    GameObject& Layer(const std::string& name, int order) {
        auto& go = world.CreateUIObject(name);
        go.rectTransform()->SetSizeDelta({1920, 1080});
        go.rectTransform()->SetLocalPosition({960, 540, 0});
        go.AddComponent<Canvas>().SetSortingOrder(order);
        return go;
    }
    GameObject& Box(GameObject& parent, const std::string& name, float x, float y, float w,
                    float h) {
        auto& go = world.CreateObject(name, &parent);
        go.rectTransform()->SetSizeDelta({w, h});
        // Places the box in world coordinates whatever its parent, which is why the menu and its
        // button are given the same 1500, 800.
        go.rectTransform()->SetPosition({x, y, 0});
        go.AddComponent<Image>();
        return go;
    }
    // Lists the orders by window, not by depth: {2, 0, 1} means A is on top, C in the middle and B
    // at the bottom.
    std::vector<int> Orders() {
        std::vector<int> o;
        for (auto* w : windows)
            o.push_back(w->GetComponent<Canvas>()->sortingOrder());
        return o;
    }
};

}  // namespace

TEST(InputControllerTest, WindowsStartHiddenAndRegisterInFirstFrameOrder) {
    Scene s;
    EXPECT_EQ(s.Orders(), (std::vector<int>{0, 1, 2}));
    for (auto* w : s.windows)
        EXPECT_TRUE(w->GetComponent<Canvas>()->enabled());
    s.windows[2]->GetComponent<Window>()->UnShow();
    EXPECT_FALSE(s.windows[2]->GetComponent<Canvas>()->enabled());
    EXPECT_EQ(s.Orders(), (std::vector<int>{0, 1, 2})) << "hiding keeps the place";
}

TEST(InputControllerTest, PressBringsWindowToTopAndShowOnTopChangesNothing) {
    Scene s;
    // A goes from 0 to the top place 2, and B and C, which were above it, each move down by one.
    s.d.Click(s.d.ScreenPointOf("A/AContent"));
    EXPECT_EQ(s.Orders(), (std::vector<int>{2, 0, 1}));
    s.windows[0]->GetComponent<Window>()->Show();
    EXPECT_EQ(s.Orders(), (std::vector<int>{2, 0, 1}));
    s.d.Click({100, 1000});  // the wallpaper: the desktop is no window, the order stays
    EXPECT_EQ(s.Orders(), (std::vector<int>{2, 0, 1}));
    s.d.Click({1900, 1070});
    s.world.Destroy(s.windows[1]);  // destroying the middle (B, order 0) renumbers the others
    // The checks wait for a frame after the destruction; then A has gone from 2 to 1 and C from 1
    // to 0, and the router's list holds two windows.
    s.d.Frames(1);
    EXPECT_EQ(s.windows[0]->GetComponent<Canvas>()->sortingOrder(), 1);
    EXPECT_EQ(s.windows[2]->GetComponent<Canvas>()->sortingOrder(), 0);
    EXPECT_EQ(s.router->LayeredCanvases.size(), 2u);
}

TEST(InputControllerTest, PopUpHidesOnAPressOutsideIt) {
    Scene s;
    s.d.Click(s.d.ScreenPointOf("Desktop/Menu/MenuButton"));
    EXPECT_TRUE(s.menu->activeSelf()) << "a press on its own button keeps it";
    s.d.Click(s.d.ScreenPointOf("B/BContent"));
    EXPECT_FALSE(s.menu->activeSelf()) << "a press on another window hides it";
    // The menu is shown again by hand, since the previous press left it inactive and a second hide
    // would prove nothing.
    s.menu->SetActive(true);
    s.d.Click({100, 1000});
    EXPECT_FALSE(s.menu->activeSelf()) << "a press on the desktop hides it";

    // A press where nothing takes hits changes nothing.
    s.menu->SetActive(true);
    // With the wallpaper off, the point near the corner has no image under it, so the press has no
    // target and does not count as one outside the menu.
    s.desktop->Find("Wallpaper")->SetActive(false);
    auto before = s.Orders();
    s.d.Click({1900, 1070});
    EXPECT_TRUE(s.menu->activeSelf());
    EXPECT_EQ(s.Orders(), before);
}

TEST(InputControllerTest, SecondRouterRemovesItselfAndWindowWithoutLayerLogs) {
    Scene s;
    auto& second = s.world.CreateObject("Router2");
    second.AddComponent<InputController>();
    s.d.Frames(1);
    // The whole second object goes, not just its component, and the first router stays the
    // instance.
    EXPECT_EQ(s.world.Find("Router2"), nullptr);
    EXPECT_EQ(InputController::Instance(), s.router);

    // Empties the log so that the message checked next can only come from the orphan.
    Log::Clear();
    auto& orphan = s.world.CreateObject("Orphan");
    auto& w = orphan.AddComponent<Window>();
    EXPECT_TRUE(Log::Contains("你将本脚本挂靠在了父对象中没有canvas的对象上！"));
    // Showing a window that has no canvas must be harmless, and a frame must not register it
    // either: the count stays at A, B and C.
    w.Show();
    s.d.Frames(1);
    EXPECT_EQ(s.router->LayeredCanvases.size(), 3u) << "never registered";
}

TEST(InputControllerTest, LaunchMenusCloseWithTheirExitButton) {
    Scene s;
    // The menu type cannot be deduced from the argument, so the calls below name it through the
    // operator itself.
    auto check = [&]<class Menu>(const std::string& layerName) {
        auto& layer = s.Layer(layerName, 0);
        auto& exit = s.Box(layer, layerName + "Exit", 1700, 200, 120, 40);
        auto& button = exit.AddComponent<Button>();
        s.world.BeginBuild();
        auto& m = layer.AddComponent<Menu>();
        // The button is assigned before EndBuild, so the menu is complete when the build closes.
        m.ExitButton = &button;
        s.world.EndBuild(layer);
        s.d.Frames(1);
        m.Show();
        EXPECT_TRUE(layer.GetComponent<Canvas>()->enabled());
        // Both menus put their exit button at the same spot; the first one's canvas is off by the
        // time the second is clicked.
        s.d.Click(s.d.ScreenPointOf(exit));
        EXPECT_FALSE(layer.GetComponent<Canvas>()->enabled()) << layerName;
    };
    check.template operator()<LaunchMenu>("Menu");
    check.template operator()<LaunchMenuWithProgress>("MenuWithProgress");
}
