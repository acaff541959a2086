// The zoom view in the real scene: it follows the window in use (a message arriving brings the
// chat into view), shows a level's full-screen layer whole and comes back after it, and the
// tray's magnifier on a touch screen zooms to the readable scale and back.

#include <gtest/gtest.h>

#include "engine/platform/HeadlessPlatform.hpp"
#include "engine/platform/ScreenView.hpp"
#include "game/desktop/ClickMenu.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"
#include "game/desktop/StartMenu.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/desktop/TrayMagnifier.hpp"
#include "game/input/ViewFollower.hpp"
#include "tests/game/levels/LevelScene.hpp"
#include "tests/game/levels/ScreenAreas.hpp"

using leveltest::Area;
using leveltest::Fractions;
using leveltest::LevelScene;
using leveltest::Visible;

namespace {

// Three points of pixels per point: a phone whose picture is 1080 pixels high zooms to about 2.4.
constexpr float kPhonePixelsPerPoint = 3.f;

// How much of the smaller of the two areas lies inside both, 0 to 1.
float Overlap(const Area& a, const Area& b) {
    const glm::vec2 lo = glm::max(a.lo, b.lo), hi = glm::min(a.hi, b.hi);
    const glm::vec2 inside = glm::max(hi - lo, glm::vec2(0.f));
    const glm::vec2 smaller = glm::min(a.hi - a.lo, b.hi - b.lo);
    return (inside.x * inside.y) / (smaller.x * smaller.y);
}

// The browser test's phone held sideways: its 412-point-high picture is 1080 pixels here.
constexpr float kPhoneContextPixelsPerPoint = 1080.f / 412.f;

eng::ScreenView& PhoneView(LevelScene& s, float pixelsPerPoint = kPhonePixelsPerPoint) {
    auto* view = eng::ScreenView::Of(s.world);
    EXPECT_NE(view, nullptr);
    view->pixelsPerPoint = pixelsPerPoint;
    return *view;
}

bool Settled(LevelScene& s, eng::ScreenView& view) {
    return s.RunUntil([&] { return !view.easing(); }, 1.0);
}

}  // namespace

TEST(ZoomView, AMessageArrivingBringsTheChatIntoTheZoomedViewAndItsRepliesWorkThere) {
    LevelScene s;
    eng::ScreenView& view = PhoneView(s);
    const eng::Camera& cam = *s.parts.cameraController->Camera;
    // Zoomed onto the far corner from the chat.
    const Area chatArea = Fractions(*s.parts.chatWindow->ChatRectTrans);
    const glm::vec2 far{chatArea.lo.x + chatArea.hi.x < 1.f ? 1.f : 0.f,
                        chatArea.lo.y + chatArea.hi.y < 1.f ? 1.f : 0.f};
    view.Set(view.maxZoom(), far);
    s.d.Frames(1);
    ASSERT_GT(view.zoom(), 2.f);
    ASSERT_LT(Overlap(Visible(cam), chatArea), 0.5f) << "the chat starts out of the zoomed view";

    const size_t received = s.CountSound("ReceiveMessage");
    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("ReceiveMessage") > received; }, 15.0));
    ASSERT_TRUE(Settled(s, view));
    EXPECT_GT(view.zoom(), 2.f) << "following keeps the zoom";
    const auto& messages = s.parts.chatWindow->nowChatFriend->MessageList;
    ASSERT_FALSE(messages.empty());
    EXPECT_GT(Overlap(Visible(cam), Fractions(*messages.back()->gameObject().rectTransform())),
              0.99f)
        << "the message that arrived is in the zoomed view";

    // The replies come into view when they are offered; the pet's hint beside them then takes
    // the view, which moves no further than it needs to: the replies' right part stays in view.
    // A tap there, at the zoomed place, sends the reply.
    ASSERT_TRUE(s.RunUntil([&] { return !s.Replies().empty() && s.PetShown(); }, 15.0));
    ASSERT_TRUE(Settled(s, view));
    EXPECT_GT(Overlap(Visible(cam), Fractions(*s.pet().rectTrans)), 0.99f) << "the pet's hint";
    game::ChatReplyObject& reply = *s.Replies()[0];
    const Area seen = Visible(cam), whole = Fractions(*reply.gameObject().rectTransform());
    const glm::vec2 lo = glm::max(seen.lo, whole.lo), hi = glm::min(seen.hi, whole.hi);
    ASSERT_GT((hi.x - lo.x) * (hi.y - lo.y),
              0.25f * (whole.hi.x - whole.lo.x) * (whole.hi.y - whole.lo.y));
    const eng::PixelRect& px = cam.pixelRect();
    const glm::vec2 tap{px.x + (lo.x + hi.x) * 0.5f * px.width,
                        px.y + (lo.y + hi.y) * 0.5f * px.height};
    ASSERT_GE(tap.x, 0.f);
    ASSERT_LE(tap.x, 1920.f);
    const size_t sent = s.CountSound("SendMessage");
    s.d.Tap(tap);
    EXPECT_GT(s.CountSound("SendMessage"), sent) << "the tap on the zoomed reply sends it";
}

TEST(ZoomView, ALevelsBlackScreenShowsWholeAndTheZoomComesBackAfterIt) {
    LevelScene s;
    eng::ScreenView& view = PhoneView(s);
    s.ChatUntilTheLink(1);
    s.InstallTheGame();
    view.Set(view.maxZoom(), {0.3f, 0.6f});
    s.d.Frames(1);
    const float zoomed = view.zoom();
    const glm::vec2 centre = view.centre();

    // Launched as installed: the screen goes black, then the warning comes up over it.
    s.Launch();
    ASSERT_TRUE(s.RunUntil([&] { return s.LevelLayerShown() && !view.easing(); }, 3.0));
    EXPECT_FALSE(view.zoomed()) << "the black screen shows whole";
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnShown(); }, 3.0));
    s.d.Seconds(3.0);  // the pet's joke is over
    s.ClickOn(*s.WarnDialog()->button);
    EXPECT_FALSE(s.LevelLayerShown()) << "back on the desktop";
    ASSERT_TRUE(Settled(s, view));
    EXPECT_FLOAT_EQ(view.zoom(), zoomed) << "the zoom comes back with the desktop";
    EXPECT_NEAR(view.centre().x, centre.x, 0.3f);
}

TEST(ZoomView, TheTrayMagnifierOfATouchScreenZoomsOntoTheWindowJustOpenedAndBack) {
    // The magnifier is only on handheld devices: the scene is built on one.
    eng::HeadlessPlatform phone;
    phone.SetDeviceType(eng::DeviceType::Handheld);
    eng::Platform* before = eng::Platform::Current();
    eng::Platform::SetCurrent(&phone);
    LevelScene s;
    eng::Platform::SetCurrent(before);
    eng::ScreenView& view = PhoneView(s);
    const eng::Camera& cam = *s.parts.cameraController->Camera;
    eng::GameObject* magnifier = s.parts.desktop.taskBar->gameObject().FindDeep("Magnifier");
    ASSERT_NE(magnifier, nullptr);
    ASSERT_NE(magnifier->GetComponent<game::TrayMagnifier>(), nullptr);
    EXPECT_EQ(s.d.TopAt(s.d.ScreenPointOf(*magnifier)), magnifier) << "nothing covers it";

    s.DoubleClick(*s.Icon(1));
    ASSERT_TRUE(s.RunUntil([&] { return s.LayerShown(*s.parts.browser); }, 1.0));
    s.d.Tap(s.d.ScreenPointOf(*magnifier));
    ASSERT_TRUE(Settled(s, view));
    EXPECT_FLOAT_EQ(view.zoom(), view.maxZoom()) << "the readable scale";
    // The browser is larger than the zoomed view: the view lies inside it, at its title bar.
    const eng::RectTransform& browser =
        *s.parts.browser->gameObject().FindDeep("Window")->rectTransform();
    EXPECT_GT(Overlap(Visible(cam), Fractions(browser)), 0.99f) << "on the window just opened";
    EXPECT_NEAR(Visible(cam).hi.y, Fractions(browser).hi.y, 0.01f) << "its top in view";

    // The zoomed view has left the tray, but the magnifier keeps to the window's bottom-right
    // corner at its own size: a tap there shows all again.
    const glm::vec2 at = s.d.ScreenPointOf(*magnifier);
    EXPECT_GT(at.x, 1920.f - 300.f);
    EXPECT_LT(at.x, 1920.f);
    EXPECT_GT(at.y, 0.f);
    EXPECT_LT(at.y, 60.f);
    EXPECT_EQ(s.d.TopAt(at), magnifier) << "nothing covers it";
    const auto c = magnifier->rectTransform()->GetWorldCorners();
    const glm::vec2 shown = cam.WorldToScreenPoint(c[2]) - cam.WorldToScreenPoint(c[0]);
    EXPECT_NEAR(shown.x, 40.f, 1.f) << "as large on the window as in the tray";
    s.d.Tap(at);
    ASSERT_TRUE(Settled(s, view));
    EXPECT_FALSE(view.zoomed());
}

namespace {

// Level 1 on a phone at the readable scale, played only with clicks on what the zoomed view
// shows: each click waits for the view to settle, fails when less than half of its target is
// in view (a player would have to pan or zoom out first) and lands in the middle of the part
// that is.
struct ZoomedPlay {
    LevelScene& s;
    eng::ScreenView& view;
    const eng::Camera& cam;

    bool InView(const eng::GameObject& o, float share = 0.99f) const {
        return Overlap(Visible(cam), Fractions(*o.rectTransform())) > share;
    }
    void Click(const eng::GameObject& o, eng::PointerButton button = eng::PointerButton::Left,
               int times = 1) {
        ASSERT_TRUE(Settled(s, view));
        EXPECT_NEAR(view.zoom(), view.readableZoom(), 1e-3f) << "still at the readable scale";
        ASSERT_TRUE(InView(o, 0.5f)) << o.path() << " is not in the zoomed view";
        const Area seen = Visible(cam), whole = Fractions(*o.rectTransform());
        const glm::vec2 mid = (glm::max(seen.lo, whole.lo) + glm::min(seen.hi, whole.hi)) * 0.5f;
        const eng::PixelRect& px = cam.pixelRect();
        const glm::vec2 at{px.x + mid.x * px.width, px.y + mid.y * px.height};
        for (int i = 0; i < times; ++i) {
            EXPECT_TRUE(s.Reachable(o, at)) << "something covers " << o.path();
            s.d.Click(at, button);
        }
    }
};

}  // namespace

TEST(ZoomView, Level1PlaysAtTheReadableScaleWithEveryTargetInViewWhenItIsNeeded) {
    LevelScene s;
    eng::ScreenView& view = PhoneView(s, kPhoneContextPixelsPerPoint);
    const eng::Camera& cam = *s.parts.cameraController->Camera;
    ZoomedPlay play{s, view, cam};
    game::ViewFollower::Instance()->Toggle();

    // The replies; a hint of the pet beside them takes the view for a while, which comes back
    // to them when it has gone.
    EXPECT_TRUE(s.RunUntil([&] { return !s.Replies().empty(); }, 15.0));
    ASSERT_TRUE(s.RunUntil(
        [&] { return !view.easing() && play.InView(s.Replies()[0]->gameObject()); }, 8.0))
        << "the replies come into view";
    play.Click(s.Replies()[0]->gameObject());
    // The link, once no hint lies over it.
    const std::string link = game::Level1::kGameLink;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            auto* bubble = s.BubbleWithLink(link);
            return bubble && !view.easing() &&
                   s.Reachable(bubble->gameObject(), s.LinkPoint(*bubble, link));
        },
        20.0));
    EXPECT_TRUE(play.InView(s.BubbleWithLink(link)->gameObject())) << "the message with the link";
    s.ClickLink(link);
    ASSERT_NE(s.Game(), nullptr);

    // The new icon and the pet's hint about it come into view together.
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown() && !view.easing(); }, 3.0));
    EXPECT_TRUE(play.InView(s.Game()->gameObject())) << "the new icon";
    EXPECT_TRUE(play.InView(s.pet().rectTrans->gameObject())) << "the hint about it";
    // The chat's next messages and replies arrive meanwhile; they do not take the view from
    // the icon while the player is at work (their last click was a moment ago).
    const size_t received = s.CountSound("ReceiveMessage");
    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("ReceiveMessage") > received; }, 4.0));
    s.d.Seconds(0.5);
    EXPECT_TRUE(play.InView(s.Game()->gameObject())) << "the icon keeps the view";

    // Its menu (a right click, as a long press opens it) and the menu's 属性.
    play.Click(s.Game()->gameObject(), eng::PointerButton::Right);
    game::ClickMenu& menu = *s.parts.desktop.menu;
    ASSERT_TRUE(menu.gameObject().activeInHierarchy());
    play.Click(menu.openPropertyButton->gameObject());
    ASSERT_TRUE(s.LayerShown(s.dialog()));

    // The dialog is taller than the zoomed view: its buttons stay in view, and so do the
    // settings just above them.
    game::Property& dialog = s.dialog();
    ASSERT_TRUE(Settled(s, view));
    const Area whole = Fractions(*dialog.rectTrans);
    ASSERT_GT(whole.hi.y - whole.lo.y, 1.f / view.zoom())
        << "the fixture: a window taller than the view";
    for (const eng::Button* b :
         {dialog.DecideButton.get(), dialog.CancelButton.get(), dialog.ApplyButton.get()})
        EXPECT_TRUE(play.InView(b->gameObject())) << b->gameObject().path();
    play.Click(dialog.CompToggle->gameObject());
    EXPECT_TRUE(dialog.CompToggle->isOn());
    play.Click(dialog.ComDropDown->gameObject());
    ASSERT_TRUE(dialog.ComDropDown->IsExpanded());
    s.d.Frames(1);
    const int mode = static_cast<int>(game::CompatibilityMode::windos97);
    play.Click(*dialog.ComDropDown->item(mode));
    EXPECT_EQ(dialog.ComDropDown->value(), mode);
    play.Click(dialog.DecideButton->gameObject());
    EXPECT_FALSE(s.LayerShown(dialog));

    // Back to the icon the settings were for: a double click there launches it.
    const size_t opened = s.CountSound("Open");
    play.Click(s.Game()->gameObject(), eng::PointerButton::Left, 2);
    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("Open") > opened; }, 1.0));
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelClickable() && !view.easing(); }, 10.0));
    EXPECT_FALSE(view.zoomed()) << "the running game and its panel show whole";
    EXPECT_TRUE(s.d.ClickOn(s.Panel()->button->gameObject()));
    s.d.Frames(1);
    ASSERT_NE(s.parts.levelManager->currentLevel(), nullptr);
    EXPECT_EQ(s.parts.levelManager->currentLevel()->levelId, 2) << "on to level 2";
}

TEST(ZoomView, AMenuOpenedAtTheEdgeOfTheZoomedViewOpensInItAndAListIsBroughtIntoView) {
    LevelScene s;
    eng::ScreenView& view = PhoneView(s, kPhoneContextPixelsPerPoint);
    const eng::Camera& cam = *s.parts.cameraController->Camera;
    const float z = view.readableZoom();
    view.Set(z, {0.75f, 0.45f});
    s.d.Frames(1);
    // A right press on the wallpaper by the window's bottom-right corner: the desktop's menu
    // opens there, turned up and to the left of the pointer as at the screen's edge, wholly
    // in the view, which stays where it is.
    const glm::vec2 press{1900.f, 30.f};
    ASSERT_NE(s.d.TopAt(press), nullptr);
    auto menus = s.world.FindComponents<game::DesktopMenu>();
    ASSERT_EQ(menus.size(), 1u);
    eng::GameObject& menu = *menus[0]->popup;
    s.d.Click(press, eng::PointerButton::Right);
    ASSERT_TRUE(menu.activeInHierarchy()) << "the wallpaper's menu opens";
    const Area opened = Visible(cam);
    const Area placed = Fractions(*menu.rectTransform());
    EXPECT_GT(Overlap(opened, placed), 0.99f) << "the menu opens in view";
    const glm::vec2 pressed{(press.x - cam.pixelRect().x) / cam.pixelRect().width,
                            (press.y - cam.pixelRect().y) / cam.pixelRect().height};
    EXPECT_LE(placed.hi.x, pressed.x + 1e-3f) << "left of the pointer";
    EXPECT_GE(placed.lo.y, pressed.y - 1e-3f) << "above it";
    ASSERT_TRUE(Settled(s, view));
    EXPECT_NEAR(view.zoom(), z, 1e-3f);
    EXPECT_GT(Overlap(Visible(cam), Fractions(*menu.rectTransform())), 0.99f) << "the menu in view";
    EXPECT_LT(glm::length(Visible(cam).lo - opened.lo), 1e-3f) << "the view did not move";

    // The same for a drop-down's list in the property dialog: the view's bottom edge just
    // under the colour drop-down, whose list opens downwards.
    s.d.PressKey(eng::Key::Escape);
    s.parts.desktop.desk->ShowProperty(s.Icon(1));
    ASSERT_TRUE(Settled(s, view));
    eng::Dropdown& drop = *s.dialog().ColorModeDropDown;
    const Area box = Fractions(*drop.gameObject().rectTransform());
    view.Set(z, {(box.lo.x + box.hi.x) * 0.5f, (box.lo.y + box.hi.y) * 0.5f - 0.01f + 0.5f / z});
    s.d.Frames(1);
    const glm::vec2 tap = s.d.ScreenPointOf(drop.gameObject());
    ASSERT_GT(tap.y, 0.f);
    ASSERT_LT(tap.y, 40.f) << "the fixture: the drop-down at the window's bottom";
    s.d.Click(tap);
    ASSERT_TRUE(drop.IsExpanded());
    s.d.Frames(1);
    EXPECT_LT(Overlap(Visible(cam), Fractions(*drop.list()->rectTransform())), 0.5f)
        << "the fixture: the list opens below the view";
    ASSERT_TRUE(Settled(s, view));
    EXPECT_GT(Overlap(Visible(cam), Fractions(*drop.list()->rectTransform())), 0.99f)
        << "the list in view";
    const int last = int(drop.options().size()) - 1;
    ASSERT_GT(last, 0);
    ASSERT_NE(drop.item(last), nullptr);
    EXPECT_TRUE(s.d.ClickOn(*drop.item(last)));
    EXPECT_EQ(drop.value(), last) << "its entries are reached where they show";
}

TEST(ZoomView, NothingChangesForAMousePlayer) {
    // On a computer nothing zooms unless the player asks: the windows, a new icon, the pet's
    // hints, the menus and the plain wheel leave the whole screen in view.
    LevelScene s;
    eng::ScreenView& view = *eng::ScreenView::Of(s.world);
    const eng::Camera& cam = *s.parts.cameraController->Camera;
    EXPECT_EQ(s.parts.desktop.taskBar->gameObject().FindDeep("Magnifier"), nullptr)
        << "no magnifier in the tray";
    auto whole = [&](const char* when) {
        EXPECT_FALSE(view.zoomed()) << when;
        EXPECT_FALSE(view.easing()) << when;
        const eng::PixelRect& r = cam.pixelRect();
        EXPECT_EQ(r.x, 0.f) << when;
        EXPECT_EQ(r.y, 0.f) << when;
        EXPECT_EQ(r.width, 1920.f) << when;
        EXPECT_EQ(r.height, 1080.f) << when;
    };
    s.ChatUntilTheLink(0);
    s.d.Wheel(s.d.ScreenPointOf(s.parts.chatWindow->ChatRectTrans->gameObject()), 3.f);
    whole("after the chat and a wheel over it");
    s.InstallTheGame();
    s.d.Seconds(1.0);
    whole("with the new icon and the pet's hint");
    s.d.Click(s.d.ScreenPointOf(s.Game()->gameObject()), eng::PointerButton::Right);
    whole("with the icon's menu");
    s.d.PressKey(eng::Key::Escape);
    s.SetCompatibility(true, game::CompatibilityMode::windos97);
    whole("after the property dialog");
}
