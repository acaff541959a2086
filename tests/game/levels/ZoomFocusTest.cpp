// The zoom view in the real scene, where a touch player reads: a window read for a while keeps
// the view (what asks meanwhile shows a notice on the tray's magnifier, a tap there goes to it),
// the pet's bubble stands inside what the zoomed view shows, and an icon's long-press menu opens
// wholly in the zoomed view wherever the finger is.

#include <gtest/gtest.h>

#include "engine/platform/HeadlessPlatform.hpp"
#include "engine/platform/ScreenView.hpp"
#include "game/desktop/ClickMenu.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"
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

// How much of `a` lies inside `b`, 0 to 1.
float Inside(const Area& a, const Area& b) {
    const glm::vec2 lo = glm::max(a.lo, b.lo), hi = glm::min(a.hi, b.hi);
    const glm::vec2 in = glm::max(hi - lo, glm::vec2(0.f));
    const glm::vec2 size = a.hi - a.lo;
    return (in.x * in.y) / (size.x * size.y);
}

// The browser test's phone held sideways: its 412-point-high picture is 1080 pixels here.
constexpr float kPhonePixelsPerPoint = 1080.f / 412.f;

// A scene built as on a phone (the tray has its magnifier), zoomed at the readable scale.
struct PhoneScene {
    eng::HeadlessPlatform phone;
    std::unique_ptr<LevelScene> scene;
    eng::ScreenView* view = nullptr;
    eng::GameObject* magnifier = nullptr;

    PhoneScene() {
        phone.SetDeviceType(eng::DeviceType::Handheld);
        eng::Platform* before = eng::Platform::Current();
        eng::Platform::SetCurrent(&phone);
        scene = std::make_unique<LevelScene>();
        eng::Platform::SetCurrent(before);
        view = eng::ScreenView::Of(scene->world);
        view->pixelsPerPoint = kPhonePixelsPerPoint;
        magnifier = scene->parts.desktop.taskBar->gameObject().FindDeep("Magnifier");
    }
    LevelScene& s() { return *scene; }
    const eng::Camera& cam() { return *scene->parts.cameraController->Camera; }
    bool Settled() {
        return scene->RunUntil([&] { return !view->easing(); }, 1.0);
    }
    // A finger's tap in the middle of the part of `o` the view shows.
    glm::vec2 PointOn(const eng::GameObject& o) {
        const Area seen = Visible(cam()), whole = Fractions(*o.rectTransform());
        const glm::vec2 mid = (glm::max(seen.lo, whole.lo) + glm::min(seen.hi, whole.hi)) * 0.5f;
        const eng::PixelRect& px = cam().pixelRect();
        return {px.x + mid.x * px.width, px.y + mid.y * px.height};
    }
    void Tap(const eng::GameObject& o) {
        ASSERT_TRUE(Settled());
        ASSERT_GT(Inside(Fractions(*o.rectTransform()), Visible(cam())), 0.3f)
            << o.path() << " is not in the zoomed view";
        const glm::vec2 at = PointOn(o);
        EXPECT_TRUE(scene->Reachable(o, at)) << "something covers " << o.path();
        scene->d.Tap(at);
    }
    void LongPress(glm::vec2 at) {
        scene->d.TouchPress(at);
        scene->d.Seconds(0.8);
        scene->d.TouchRelease(at);
    }
    // Two fingers side by side drag the view by `by` window pixels, through the view as the
    // game loop passes the platform's input (the first finger's press reaches the game).
    void Pan(glm::vec2 from, glm::vec2 by) {
        auto send = [&](eng::InputKind kind, int finger, glm::vec2 at) {
            eng::InputEvent e;
            e.kind = kind;
            e.isTouch = true;
            e.pointerId = finger;
            e.position = at;
            std::vector<eng::InputEvent> input{e};
            view->Update(input, view->letterbox());
            for (const eng::InputEvent& passed : input)
                eng::EventSystem::Of(scene->world)->Queue(passed);
            scene->d.Frames(1);
        };
        const glm::vec2 apart{200.f, 0.f};
        ASSERT_NE(scene->d.TopAt(from), nullptr);
        send(eng::InputKind::Press, 1, from);
        send(eng::InputKind::Press, 2, from + apart);
        for (int i = 1; i <= 8; ++i) {
            send(eng::InputKind::Move, 1, from + by * (i / 8.f));
            send(eng::InputKind::Move, 2, from + apart + by * (i / 8.f));
        }
        send(eng::InputKind::Release, 1, from + by);
        send(eng::InputKind::Release, 2, from + apart + by);
    }
    eng::GameObject* Notice() { return magnifier ? magnifier->FindDeep("Notice") : nullptr; }
    bool NoticeShown() {
        eng::GameObject* n = Notice();
        return n && n->activeInHierarchy();
    }
    // The new game's property dialog opened from its icon at the readable scale and read while
    // a chat message arrives and waits behind the magnifier's notice.
    void ReadTheDialogWhileAMessageWaits() {
        LevelScene& s = this->s();
        s.ChatUntilTheLink(0);
        s.InstallTheGame();
        Tap(*magnifier);
        LongPress(PointOn(s.Game()->gameObject()));
        Tap(s.parts.desktop.menu->openPropertyButton->gameObject());
        const size_t received = s.CountSound("ReceiveMessage");
        ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("ReceiveMessage") > received; }, 10.0));
        s.d.Seconds(2.0 * game::ViewFollower::kBusySeconds);
        ASSERT_TRUE(NoticeShown());
    }
};

}  // namespace

TEST(ZoomFocus, AWindowReadForLongKeepsTheViewAndWhatAskedMeanwhileWaitsBehindANotice) {
    PhoneScene p;
    LevelScene& s = p.s();
    ASSERT_NE(p.magnifier, nullptr);
    s.ChatUntilTheLink(0);
    s.InstallTheGame();
    p.Tap(*p.magnifier);
    ASSERT_TRUE(p.Settled());
    ASSERT_TRUE(p.view->zoomed());

    // The new icon's menu by a long press, and its 属性: the dialog is the window in use.
    p.LongPress(p.PointOn(s.Game()->gameObject()));
    game::ClickMenu& menu = *s.parts.desktop.menu;
    ASSERT_TRUE(menu.gameObject().activeInHierarchy());
    p.Tap(menu.openPropertyButton->gameObject());
    ASSERT_TRUE(s.LayerShown(s.dialog()));
    game::Property& dialog = s.dialog();
    ASSERT_TRUE(p.Settled());
    const glm::vec2 reading = p.view->centre();
    ASSERT_GT(
        Inside(Fractions(*dialog.DecideButton->gameObject().rectTransform()), Visible(p.cam())),
        0.99f);

    // The player reads, touching nothing, for much longer than the busy time, while the chat's
    // next messages arrive: the view stays on the dialog the whole while.
    const size_t received = s.CountSound("ReceiveMessage");
    float furthest = 0.f;
    for (double t = 0; t < 4.0 * game::ViewFollower::kBusySeconds; t += 0.1) {
        s.d.Seconds(0.1);
        furthest = std::max(furthest, glm::length(p.view->centre() - reading));
    }
    ASSERT_GT(s.CountSound("ReceiveMessage"), received) << "the fixture: messages arrived";
    EXPECT_LT(furthest, 1e-4f) << "the view left the dialog the player reads";
    EXPECT_GT(
        Inside(Fractions(*dialog.DecideButton->gameObject().rectTransform()), Visible(p.cam())),
        0.99f);
    // What waits shows itself on the magnifier, which a tap there takes the view to: the
    // chat's replies, at the same zoom, reached there.
    EXPECT_TRUE(p.NoticeShown()) << "a notice on the magnifier";
    const float zoom = p.view->zoom();
    p.Tap(*p.magnifier);
    ASSERT_TRUE(p.Settled());
    EXPECT_FLOAT_EQ(p.view->zoom(), zoom);
    EXPECT_FALSE(p.NoticeShown()) << "the notice went with the tap";
    ASSERT_FALSE(s.Replies().empty());
    const size_t sent = s.CountSound("SendMessage");
    p.Tap(s.Replies()[0]->gameObject());
    EXPECT_GT(s.CountSound("SendMessage"), sent) << "the reply sent where the view took us";
}

TEST(ZoomFocus, WhatWaitsComesOnItsOwnOnceThePlayerHasMovedElsewhereAndLeftTheScreenAlone) {
    PhoneScene p;
    LevelScene& s = p.s();
    ASSERT_NO_FATAL_FAILURE(p.ReadTheDialogWhileAMessageWaits());
    // 取消: the view goes back to the icon the dialog was about, where the player was; what
    // waits still waits.
    p.Tap(s.dialog().CancelButton->gameObject());
    ASSERT_FALSE(s.LayerShown(s.dialog()));
    s.d.Seconds(2.0 * game::ViewFollower::kBusySeconds);
    ASSERT_TRUE(p.Settled());
    EXPECT_GT(Inside(Fractions(*s.Game()->gameObject().rectTransform()), Visible(p.cam())), 0.9f);
    EXPECT_TRUE(p.NoticeShown());
    // Two fingers pan the view off the icon; once the screen has been left alone for the busy
    // time, the chat's latest message comes into view and the notice goes.
    const glm::vec2 from{40.f, 40.f};
    ASSERT_FALSE(s.d.TopAt(from)->IsChildOf(&s.parts.chatWindow->ChatRectTrans->gameObject()))
        << "the fixture: the fingers land beside the chat";
    p.Pan(from, {0.f, 300.f});
    ASSERT_LT(Inside(Fractions(*s.Game()->gameObject().rectTransform()), Visible(p.cam())), 0.5f)
        << "the fixture: panned away from the icon";
    const auto& messages = s.parts.chatWindow->nowChatFriend->MessageList;
    ASSERT_FALSE(messages.empty());
    const eng::RectTransform& latest = *messages.back()->gameObject().rectTransform();
    s.d.Seconds(game::ViewFollower::kBusySeconds - 1.0);
    EXPECT_LT(Inside(Fractions(latest), Visible(p.cam())), 0.99f) << "not while still busy";
    EXPECT_TRUE(s.RunUntil(
        [&] { return !p.view->easing() && Inside(Fractions(latest), Visible(p.cam())) > 0.99f; },
        3.0))
        << "the chat's latest message comes into view";
    EXPECT_FALSE(p.NoticeShown());
}

TEST(ZoomFocus, ATouchOnTheWindowThatWaitsGoesToIt) {
    PhoneScene p;
    LevelScene& s = p.s();
    ASSERT_NO_FATAL_FAILURE(p.ReadTheDialogWhileAMessageWaits());
    // The chat's title bar, where the view shows a part of it beside the dialog.
    eng::GameObject& chat = s.parts.chatWindow->ChatRectTrans->gameObject();
    const glm::vec2 at = p.PointOn(*chat.FindDeep("TitleBar"));
    ASSERT_TRUE(s.Reachable(chat, at)) << "the fixture: a part of the chat in view";
    s.d.Tap(at);
    const auto& messages = s.parts.chatWindow->nowChatFriend->MessageList;
    const eng::RectTransform& latest = *messages.back()->gameObject().rectTransform();
    EXPECT_TRUE(s.RunUntil(
        [&] { return !p.view->easing() && Inside(Fractions(latest), Visible(p.cam())) > 0.99f; },
        1.0))
        << "the chat's latest message comes into view at once";
    EXPECT_FALSE(p.NoticeShown());
}

TEST(ZoomFocus, ThePetsBubbleStandsInsideTheZoomedView) {
    // Level 1 at the readable scale: whenever the pet is fully shown and the view stands still,
    // its bubble lies wholly inside what the view shows; also when the player has just panned
    // away from the chat, so that the pet's hint about the replies is not followed.
    PhoneScene p;
    LevelScene& s = p.s();
    game::ViewFollower::Instance()->Toggle();
    int seen = 0;
    float worst = 1.f;
    std::string said, covered;
    auto check = [&](const char*) {
        if (!s.PetShown() || p.view->easing()) return;
        ++seen;
        const float in = Inside(Fractions(*s.pet().rectTrans), Visible(p.cam()));
        if (in < worst) worst = in, said = s.PetSays();
        // Inside the smaller view it still leaves free what a hint leads to.
        const game::WorldBox pet = s.PetBox();
        for (const auto& [what, box] : s.MustStayClear())
            if (pet.Overlaps(box)) covered = what;
    };
    ASSERT_TRUE(s.RunUntil([&] { return !s.Replies().empty(); }, 15.0));
    // Two fingers on the wallpaper beside the chat drag the view towards the desktop's icons.
    ASSERT_TRUE(p.Settled());
    const glm::vec2 before = p.view->centre();
    p.Pan({1450.f, 500.f}, {300.f, 0.f});
    ASSERT_LT(p.view->centre().x, before.x - 0.05f) << "the fixture: the view panned";
    for (int i = 0; i < 1000; ++i) {
        s.d.Frames(1);
        check("after the pan");
    }
    EXPECT_GT(seen, 0) << "the fixture: the pet spoke";
    EXPECT_GT(worst, 0.999f) << "the share of the pet in view when it said \"" << said << "\"";
    EXPECT_EQ(covered, "") << "the pet covered it";
}

TEST(ZoomFocus, AnIconsLongPressMenuOpensWhollyInTheZoomedView) {
    // The view at the screen's top-left corner, where the icons are; a long press on each icon
    // the view shows, and on one by the view's right and bottom edges: the menu lies wholly in
    // view, and its items are not under the finger that opened it.
    PhoneScene p;
    LevelScene& s = p.s();
    const eng::Camera& cam = p.cam();
    game::ClickMenu& menu = *s.parts.desktop.menu;
    const float z = p.view->readableZoom();
    // The chat has said what it says before a reply (and asked for the view meanwhile).
    ASSERT_TRUE(s.RunUntil([&] { return !s.Replies().empty(); }, 15.0));
    s.d.Seconds(1.0);
    // The view at the screen's top-left corner; a long press by each icon's top-left corner.
    // (At the readable scale an icon cannot lie at the view's right or bottom edge: the view
    // turning a menu there is the desktop menu's case in the zoom view's tests.)
    for (int id : {0, 1}) {
        game::App* icon = s.Icon(id);
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(p.Settled());
        p.view->Set(z, {0.f, 1.f});
        s.d.Frames(1);
        const Area seen = Visible(cam);
        const eng::PixelRect& px = cam.pixelRect();
        const Area box = Fractions(*icon->gameObject().rectTransform());
        const glm::vec2 f{box.lo.x + 0.004f, box.hi.y - 0.004f};
        const glm::vec2 at{px.x + f.x * px.width, px.y + f.y * px.height};
        ASSERT_NE(s.d.TopAt(at), nullptr);
        ASSERT_TRUE(s.d.TopAt(at)->IsChildOf(&icon->gameObject())) << "icon " << id;
        p.LongPress(at);
        ASSERT_TRUE(menu.gameObject().activeInHierarchy()) << "icon " << id;
        const Area placed = Fractions(*menu.rectTrans);
        EXPECT_GT(Inside(placed, seen), 0.999f) << "icon " << id << ": opens in view";
        constexpr float e = 1e-3f;  // the menu's corner may be at the finger
        EXPECT_FALSE(placed.lo.x + e < f.x && f.x < placed.hi.x - e && placed.lo.y + e < f.y &&
                     f.y < placed.hi.y - e)
            << "icon " << id << ": not under the finger";
        ASSERT_TRUE(p.Settled());
        EXPECT_GT(Inside(placed, Visible(cam)), 0.999f) << "icon " << id << ": stays in view";
        EXPECT_LT(glm::length(Visible(cam).lo - seen.lo), 1e-3f)
            << "icon " << id << ": the view stays";
        s.d.PressKey(eng::Key::Escape);
    }
}
