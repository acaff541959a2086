#include <gtest/gtest.h>

#include "DesktopScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/widgets/Button.hpp"

using namespace gametest;
using game::App;

namespace {

// Clicks on icon 'A' (id 0) or 'B' (id 1), each at a time after the first click's release.
struct Click {
    char icon;
    double at;
};

struct SequenceCase {
    const char* name;
    std::vector<Click> clicks;
    int launched;             // the id that launches (once), or -1 for none
    double launchAfterFirst;  // seconds after the first click's release
    bool dialogOpens;         // the property dialog of the last clicked icon
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopClickSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(DesktopClickSequence, LaunchesOnlyWhenTheWindowRunsOut) {
    const SequenceCase& c = GetParam();
    DesktopScene s;
    App* a = s.Icon(0);
    App* b = s.Icon(1);
    ASSERT_TRUE(a && b);
    std::vector<double> at;
    for (const Click& k : c.clicks) {
        const double t = at.empty() ? s.world.time() + 0.1 : at.front() + k.at;
        at.push_back(s.ClickAt(s.At(k.icon == 'A' ? a : b), t));
        if (at.size() > 1) {
            EXPECT_NEAR(at.back() - at.front(), k.at, 0.021) << "click timing";
        }
        EXPECT_TRUE(s.launches.empty()) << "nothing launches at a click";
    }
    EXPECT_EQ(s.DialogOpen(), c.dialogOpens);
    if (c.dialogOpens) {
        EXPECT_EQ(s.parts.property->titleText->text(),
                  (c.clicks.back().icon == 'A' ? "聊天" : "浏览器") + std::string(" 属性"));
        EXPECT_EQ(s.parts.property->nowApplication.get(), c.clicks.back().icon == 'A' ? a : b);
    }
    s.driver.Seconds(1.5);
    if (c.launched < 0) {
        EXPECT_TRUE(s.launches.empty());
    } else {
        ASSERT_EQ(s.launches.size(), 1u);
        EXPECT_EQ(s.launches[0].appId, c.launched);
        EXPECT_NEAR(s.launches[0].time - at.front(), c.launchAfterFirst, 0.03);
        EXPECT_EQ(s.CountSound("Open"), 1u) << "a launch sounds once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopClickSequence,
    ::testing::Values(SequenceCase{"QuickDouble", {{'A', 0}, {'A', 0.1}}, 0, 0.5, false},
                      // At the second click 0.1 s are left: raised to 0.25 s.
                      SequenceCase{"SlowDouble", {{'A', 0}, {'A', 0.4}}, 0, 0.65, false},
                      SequenceCase{"Triple", {{'A', 0}, {'A', 0.1}, {'A', 0.2}}, -1, 0, true},
                      SequenceCase{
                          "OtherIconRestarts", {{'A', 0}, {'B', 0.1}, {'B', 0.2}}, 1, 0.6, false},
                      SequenceCase{"Single", {{'A', 0}}, -1, 0, false},
                      SequenceCase{"SecondClickAfterWindow", {{'A', 0}, {'A', 0.6}}, -1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Finger taps on icon 'A', each carried by one frame of its own length (a slow frame is the
// time the page or the machine stalled before the tap arrived), between them frames of 1/60 s.
struct Tap {
    double at;     // game time of the tap's frame, after the first tap's
    double frame;  // that frame's length
};

struct TapCase {
    const char* name;
    std::vector<Tap> taps;
    bool dialogOpens;  // otherwise the icon launches
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopTapSequence : public ::testing::TestWithParam<TapCase> {};

// The window counts from the frame a tap arrives in: the time that passed before it, however
// long that frame was, is not taken off the window.
TEST_P(DesktopTapSequence, TheWindowCountsFromTheTap) {
    const TapCase& c = GetParam();
    DesktopScene s;
    App* a = s.Icon(0);
    ASSERT_TRUE(a);
    const glm::vec2 p = s.At(a);
    const double step = s.driver.frameStep();
    double first = -1.0;
    for (const Tap& t : c.taps) {
        if (first >= 0.0)
            while (s.world.time() + step + t.frame < first + t.at - 1e-9)
                s.driver.Frames(1);
        for (eng::InputKind kind : {eng::InputKind::Press, eng::InputKind::Release}) {
            eng::InputEvent e;
            e.kind = kind;
            e.position = p;
            e.isTouch = true;
            e.pointerId = 1;
            s.driver.events().Queue(e);
        }
        s.world.RunFrame(t.frame);
        if (first < 0.0) first = s.world.time();
        EXPECT_NEAR(s.world.time() - first, t.at, step + 1e-6) << "tap timing";
    }
    s.driver.Seconds(1.0);
    EXPECT_EQ(s.DialogOpen(), c.dialogOpens);
    EXPECT_EQ(s.LaunchesOf(0), c.dialogOpens ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopTapSequence,
    ::testing::Values(
        TapCase{"EvenFrames", {{0, 1 / 60.}, {0.1, 1 / 60.}, {0.2, 1 / 60.}}, true},
        // The second tap comes 0.45 s after the first, after a 0.2 s stall;
        // the third 0.1 s later is inside the quarter second it keeps open.
        TapCase{"StallBeforeSecond", {{0, 1 / 60.}, {0.45, 0.2}, {0.55, 1 / 60.}}, true},
        TapCase{"StallBeforeFirst", {{0, 0.2}, {0.1, 1 / 60.}, {0.45, 1 / 60.}}, true},
        TapCase{"ThirdAfterWindow", {{0, 1 / 60.}, {0.3, 1 / 60.}, {0.6, 1 / 60.}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopIconPointer, LongPressOpensMenuWhileHeldAndReleaseStillClicks) {
    DesktopScene s;
    App* a = s.Icon(0);
    eng::TestDriver slow{s.world, 1.0 / 32.0};  // steps that add up to 0.5 s exactly
    const glm::vec2 p = s.At(a);
    slow.Move(p);
    slow.Press(p);
    slow.Frames(15);  // 16 frames held: exactly 0.5 s
    EXPECT_FALSE(s.MenuOpen());
    slow.Frames(1);
    ASSERT_TRUE(s.MenuOpen()) << "the first frame above 0.5 s opens it, button still down";
    EXPECT_EQ(s.CountSound("Open"), 1u);
    const glm::vec3 corner = game::DesktopManager::GetRectTopLeftPosition(*s.parts.menu->rectTrans);
    EXPECT_FLOAT_EQ(corner.x, p.x);
    EXPECT_FLOAT_EQ(corner.y, p.y);
    slow.Frames(20);
    EXPECT_EQ(s.CountSound("Open"), 1u) << "opened once per hold";

    slow.Release(p);  // the release on the icon is a click: one click counted
    slow.Click(p);    // the second click: this press misses the menu and hides it
    EXPECT_FALSE(s.MenuOpen());
    EXPECT_TRUE(s.launches.empty());
    slow.Seconds(0.6);
    EXPECT_EQ(s.LaunchesOf(0), 1u);
}

TEST(DesktopIconPointer, RightOpensMenuOnReleaseMiddleLaunchesAtOnce) {
    DesktopScene s;
    App* a = s.Icon(0);
    const glm::vec2 p = s.At(a);
    s.driver.Press(p, eng::PointerButton::Right);
    s.driver.Seconds(1.0);
    EXPECT_FALSE(s.MenuOpen()) << "a right press starts no hold";
    s.driver.Release(p, eng::PointerButton::Right);
    EXPECT_TRUE(s.MenuOpen());

    s.driver.Click({1000, 700});  // the wallpaper: the menu hides
    EXPECT_FALSE(s.MenuOpen());

    s.driver.Press(p, eng::PointerButton::Middle);
    EXPECT_TRUE(s.launches.empty());
    s.driver.Release(p, eng::PointerButton::Middle);
    ASSERT_EQ(s.launches.size(), 1u);
    EXPECT_DOUBLE_EQ(s.launches[0].time, s.world.time()) << "in the frame of the click";
    s.driver.Seconds(1.0);
    EXPECT_EQ(s.launches.size(), 1u) << "a middle click starts no sequence";
}

TEST(DesktopIconMenu, ButtonsLaunchOrOpenPropertiesOfTheMenuTarget) {
    DesktopScene s;
    App* a = s.Icon(0);
    App* b = s.Icon(1);
    auto* launch = s.parts.menu->launchButton.get();
    auto* open = s.parts.menu->openPropertyButton.get();

    s.driver.Click(s.At(b), eng::PointerButton::Right);
    s.driver.Click(s.At(launch));
    EXPECT_EQ(s.LaunchesOf(1), 1u);
    EXPECT_FALSE(s.MenuOpen());
    EXPECT_EQ(s.CountSound("Open"), 2u) << "the menu, then the launch";

    s.driver.Click(s.At(a), eng::PointerButton::Right);
    s.driver.Click(s.At(open));
    EXPECT_FALSE(s.MenuOpen());
    EXPECT_TRUE(s.DialogOpen());
    EXPECT_EQ(s.parts.property->nowApplication.get(), a);
    EXPECT_TRUE(s.launches.size() == 1u);
}

TEST(DesktopIconMenu, DestroyedIconsReadAsNone) {
    DesktopScene s;
    App* a = s.Icon(0);
    App* b = s.Icon(1);

    // The menu's target goes: launch only closes the menu, properties log and open nothing.
    s.driver.Click(s.At(a), eng::PointerButton::Right);
    a->DestroyThis();
    s.driver.Frames(1);
    EXPECT_EQ(s.desk->applications.size(), 1u);
    s.driver.Click(s.At(s.parts.menu->launchButton.get()));
    EXPECT_TRUE(s.launches.empty());
    EXPECT_FALSE(s.MenuOpen());
    App* d = s.Icon(5);
    s.driver.Click(s.At(d), eng::PointerButton::Right);
    d->DestroyThis();
    s.driver.Frames(1);
    eng::Log::Clear();
    s.driver.Click(s.At(s.parts.menu->openPropertyButton.get()));
    EXPECT_TRUE(eng::Log::Contains("你在没有ClickMenuTarget的情况下调用了此函数，检查检查代码。"));
    EXPECT_FALSE(s.DialogOpen());

    // A sequence pending on an icon that goes ends without a launch; the next click starts anew.
    s.driver.Click({1000, 700});
    s.driver.Frames(2);
    App* c = s.Icon(2);
    s.driver.Click(s.At(c));
    s.driver.Click(s.At(c));
    c->DestroyThis();
    s.driver.Seconds(1.0);
    EXPECT_TRUE(s.launches.empty());
    const double first = s.ClickAt(s.At(b), s.world.time() + 0.1);
    s.ClickAt(s.At(b), first + 0.1);
    s.driver.Seconds(1.0);
    ASSERT_EQ(s.launches.size(), 1u);
    EXPECT_EQ(s.launches[0].appId, 1);
}

TEST(DesktopIcons, InstallingSoundsOnceAndNeverTwice) {
    DesktopScene s;
    s.Icon(0);
    EXPECT_EQ(s.CountSound("AddApp"), 0u) << "the id overload is silent";
    App* game = s.desk->IfNoExistAddApp(2);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(s.desk->IfNoExistAddApp(2), nullptr);
    EXPECT_EQ(s.desk->IfNoExistAddApp(0), nullptr);
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.desk->applications.size(), 2u);
    EXPECT_EQ(s.parts.iconArea->gameObject().childCount(), 2u);

    App* sim = s.desk->CreateAnApplication(s.Catalogue()->simulatorAppdata);
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(s.CountSound("AddApp"), 2u) << "the record overload sounds itself";
    EXPECT_EQ(sim->appId, 9);
    EXPECT_EQ(sim->gameObject().name(), "App_模拟器");
    EXPECT_EQ(sim->gameObject().parent(), &s.parts.iconArea->gameObject());

    // Icons stand in a column on the left, above the task bar, in creation order.
    s.driver.Frames(1);
    float lastTop = 1081.f;
    for (auto& h : s.desk->applications) {
        const glm::vec3 tl =
            game::DesktopManager::GetRectTopLeftPosition(*h->gameObject().rectTransform());
        EXPECT_LT(tl.x, 40.f);
        EXPECT_LT(tl.y, lastTop);
        EXPECT_GT(tl.y - 110.f, 48.f);
        lastTop = tl.y - 110.f;
    }
}

TEST(DesktopIcons, LookUpByIdAndBadAuthoring) {
    DesktopScene s;
    App* chat = s.Icon(0);
    App* shooter = s.Icon(5);
    eng::Log::Clear();
    App* missing = s.Icon(42);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(eng::Log::Contains("在ApplicationSo中找不到对应AppData。"));
    EXPECT_EQ(missing->appId, -1);
    EXPECT_EQ(missing->titleText->text(), "找不到对应AppData");
    App* browser = s.Icon(1);  // position 3

    const std::pair<int, App*> table[] = {
        {0, chat}, {1, browser}, {5, shooter}, {-1, nullptr}, {7, nullptr}};
    for (auto [id, expected] : table)
        EXPECT_EQ(s.desk->GetApplicationById(id), expected) << id;

    s.desk->IfExistDeleteApp(5);
    EXPECT_EQ(s.desk->GetApplicationById(5), nullptr);
    EXPECT_FALSE(shooter->gameObject().destroyPending()) << "only unlisted";

    // A template without an App: the copy stays, unlisted.
    s.desk->ApplicationTemplate = eng::Template("Bare", [](eng::GameObject&) {});
    EXPECT_EQ(s.desk->CreateAnApplication(0), nullptr);
    EXPECT_EQ(s.desk->applications.size(), 3u);
    EXPECT_NE(s.parts.iconArea->gameObject().Find("Bare(Clone)"), nullptr);
}

TEST(DesktopIcons, LaunchHandlersRunInOrderAndTwiceWhenAddedTwice) {
    DesktopScene s;
    App* a = s.Icon(0);
    s.launches.clear();
    std::vector<int> calls;
    eng::Delegate<> first([&] { calls.push_back(1); });
    a->LaunchAddListener(first);
    a->LaunchAddListener(eng::Delegate<>([&] { calls.push_back(2); }));
    a->LaunchAddListener(first);
    a->OnLaunchInvoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    a->OnLaunchEvent().Remove(first);
    calls.clear();
    a->OnLaunchInvoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

struct TitleCase {
    const char* name;
    const char* plain;
    size_t lines;
};

TEST(DesktopIcons, TitlesWithLineBreaks) {
    const TitleCase table[] = {
        {"老爷<br>游戏", "老爷游戏", 2},
        {"单行", "单行", 1},
        {"甲<br>乙<br>丙", "甲乙丙", 3},
        {"A\nB<br>C", "ABC", 3},
    };
    for (const TitleCase& c : table) {
        DesktopScene s;
        App* app = s.desk->CreateAnApplication(game::AppData(3, c.name, nullptr));
        s.driver.Frames(1);
        EXPECT_EQ(app->gameObject().name(), std::string("App_") + c.name);
        EXPECT_EQ(app->titleText->text(), c.name);
        EXPECT_EQ(app->titleText->layout().lines.size(), c.lines) << c.name;
        EXPECT_EQ(app->GetTitleWithoutNewLine(), c.plain);
        s.desk->ShowProperty(app);
        EXPECT_EQ(s.parts.property->titleText->text(), std::string(c.plain) + " 属性");
    }
}

}  // namespace

// An icon marked for destruction in the frame its double click would launch: the sequence ends
// without a launch, and so does a press on it that is released after it was marked.
TEST(DesktopIconMenu, IconsBeingDestroyedNeverLaunch) {
    // The same double click twice: once to learn the frame it launches in, once to mark the
    // icon for destruction just before that frame.
    double launchAt = 0.0;
    for (bool destroy : {false, true}) {
        DesktopScene s;
        App* c = s.Icon(2);
        s.driver.Click(s.At(c));
        s.driver.Click(s.At(c));
        if (!destroy) {
            s.driver.Seconds(1.0);
            ASSERT_EQ(s.launches.size(), 1u);
            launchAt = s.launches[0].time;
            continue;
        }
        while (s.world.time() + s.driver.frameStep() < launchAt - 1e-9)
            s.driver.Frames(1);
        c->DestroyThis();  // goes at the end of the next frame, whose update would launch it
        s.driver.Frames(1);
        EXPECT_TRUE(s.launches.empty());
        EXPECT_EQ(s.CountSound("Open"), 0u);

        App* d = s.Icon(3);
        s.driver.Press(s.At(d), eng::PointerButton::Middle);
        d->DestroyThis();
        s.driver.Release(s.At(d), eng::PointerButton::Middle);
        s.driver.Frames(2);
        EXPECT_TRUE(s.launches.empty()) << "a middle click launches at once, not on a going icon";
    }
}

// An icon hidden while it is held (the last level hides them all) ends its hold: shown again
// later, it does not open its menu by itself.
TEST(DesktopIconPointer, HidingAHeldIconEndsItsHold) {
    for (bool hideParent : {false, true}) {
        DesktopScene s;
        App* a = s.Icon(0);
        eng::GameObject& hidden = hideParent ? *a->gameObject().parent() : a->gameObject();
        const glm::vec2 p = s.At(a);
        s.driver.Move(p);
        s.driver.Press(p);
        s.driver.Frames(5);  // held, not yet long enough
        hidden.SetActive(false);
        s.driver.Release(p);  // released over nothing: the icon hears no release
        s.driver.Frames(5);
        hidden.SetActive(true);
        s.driver.Seconds(2.0);
        EXPECT_FALSE(s.MenuOpen()) << (hideParent ? "the icons' parent hidden" : "icon hidden");
        EXPECT_EQ(s.CountSound("Open"), 0u);
    }
}

// A level asking twice for an application the catalogue lacks: one placeholder icon, one
// sound and one warning, not one per ask.
TEST(DesktopIcons, AnUnknownApplicationIsAddedAndSaidOnce) {
    DesktopScene s;
    s.Icon(0);
    const size_t icons = s.desk->applications.size();
    eng::Log::Clear();
    App* placeholder = s.desk->IfNoExistAddApp(42);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->appId, -1);
    EXPECT_EQ(s.desk->IfNoExistAddApp(42), nullptr);
    s.driver.Frames(1);
    EXPECT_EQ(s.desk->applications.size(), icons + 1);
    EXPECT_EQ(s.parts.iconArea->gameObject().childCount(), icons + 1);
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(eng::Log::Count("在ApplicationSo中找不到对应AppData。"), 1u);
}
