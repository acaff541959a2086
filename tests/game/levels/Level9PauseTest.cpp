// Level 9 as a newcomer meets it: the pet's second line says how to play, the task bar names
// itself while it is the health bar, the fight pauses with its clock standing still, and nothing
// moves behind the system error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/widgets/Button.hpp"
#include "game/desktop/StartMenu.hpp"
#include "tests/game/levels/Level9Scene.hpp"

using leveltest::Level9Content;
using leveltest::Level9Scene;
using leveltest::Tuned;

namespace {

// Everything in the fight that moves or counts on its own, at one moment.
struct FightState {
    // World time is part of the comparison, so two equal states also prove that the clock stood
    // still.
    double time = 0.0;
    std::vector<glm::vec3> places;  // player, enemies, bullets, camera
    float cameraSize = 0.f, light = 0.f, spawnTimer = 0.f, fireTimer = 0.f;
    int spawns = 0;
    // Also lets a test wait until the boss has really fired, since places alone does not tell
    // whose bullet is whose.
    size_t bossBullets = 0;

    // Collects the places in a fixed order, so two snapshots of a frozen fight line up item by
    // item. Taking one changes nothing in the scene.
    static FightState Of(const Level9Scene& s) {
        FightState f;
        f.time = s.world.time();
        f.places.push_back(s.player().transform().position());
        for (game::BasicEnemy* e : s.Alive())
            f.places.push_back(e->transform().position());
        // Pool slots can be null or hold bullets not in use. Only active ones count, so a bullet
        // that is fired or put away changes the length of the list.
        for (auto& b : s.weapon().bulletsPool)
            if (b && b->gameObject().activeInHierarchy())
                f.places.push_back(b->transform().position());
        for (game::BossBullet* b : s.BossBullets())
            if (b->gameObject().activeInHierarchy()) {
                f.places.push_back(b->transform().position());
                ++f.bossBullets;
            }
        f.places.push_back(s.camera().position());
        f.cameraSize = s.camera().orthographicSize();
        f.light = s.level9()->globalLight->intensity;
        f.spawnTimer = s.spawner().time;
        f.fireTimer = s.weapon().time;
        f.spawns = s.spawner().EnemyAmount;
        return f;
    }
    // Compares every member exactly, with no tolerance. The smallest movement, or one more enemy
    // in places, makes two states differ, which is what the standstill tests need.
    bool operator==(const FightState&) const = default;
};

// A busy fight: enemies coming fast and chasing, the boss up and firing, the camera zooming
// out (wave 2's change under way) and a player nothing kills.
Level9Scene& BusyFight(Level9Scene& s) {
    // The order matters: the simulator starts the fight, 1.5 seconds leave room for several spawns
    // at the 0.2 second interval of Busy(), and only then are wave 2 and the boss started by hand.
    // The last second lets the boss act while the camera is still zooming.
    s.LaunchSimulator();
    s.d.Seconds(1.5);
    s.level9()->IntoWave_2();
    s.spawner().CreateBoss();
    s.d.Seconds(1.0);
    return s;
}

game::Level_9Data Busy() {
    return Tuned([](game::Level_9Data& d) {
        // Far above the 1e7 that the content file allows. It works because the data is changed
        // here directly and does not pass the loader's range check.
        d.player.MaxHp = 1e9f;
        d.waves[0].threshold = 0.2f;
        d.waves[0].interval = 0.2f;
        // At one enemy every 0.2 seconds, 1000 spawns take about 200 seconds, so the first wave
        // does not run out by itself during a test.
        d.waves[0].limit = 1000;
    });
}

// The world rect of a UI object, from its corners (bottom-left first).
struct Box {
    float x0, y0, x1, y1;
};
Box WorldBox(const eng::RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    // Starts from a real corner, not from zero, because a box that lies wholly away from the
    // origin would otherwise be stretched to reach it. Taking the smallest and largest values
    // keeps x0 <= x1 and y0 <= y1 for a turned or mirrored rect too.
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

eng::Button& ButtonOf(const eng::GameObject& screen) {
    // Takes the first button found, so the screen must contain at least one: front() on an empty
    // list is undefined. The list holds pointers, so the reference outlives it.
    return *screen.GetComponentsInChildren<eng::Button>().front();
}

}  // namespace

TEST(Level9Hint, AfterTheAlarmThePetSaysHowToPlayAndStaysLongEnoughToRead) {
    Level9Scene s(leveltest::Quiet());
    const auto& say = Level9Content::Get().data.announcements;
    // With an empty text, the wait for the second line could be met by a pet that says nothing.
    ASSERT_FALSE(say.howToMove.empty());
    s.LaunchSimulator();
    // The two waits run one after the other, so they also prove the order: the alarm within 2
    // seconds, then the hint within 5 more.
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown() && s.PetSays() == say.fightStart; }, 2.0));
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown() && s.PetSays() == say.howToMove; }, 5.0))
        << "the second line follows the alarm";
    const double shown = s.world.time();
    // The hint must go away by itself within 30 seconds, and the next check wants it to have
    // stayed for at least 10.
    EXPECT_TRUE(s.RunUntil([&] { return !s.PetShown(); }, 30.0));
    EXPECT_GE(s.world.time() - shown, 10.0) << "on view long enough to read four lines";
}

TEST(Level9Health, TheTaskBarNamesItselfAndShowsTheShareLeftDuringTheFight) {
    Level9Scene s(leveltest::Quiet());
    game::TaskBar& bar = *s.parts.desktop.taskBar;
    const std::string& name = Level9Content::Get().data.screens.healthLabel;
    ASSERT_FALSE(name.empty());
    // The text object may not exist before the fight, so null counts as not shown.
    auto plateShown = [&] {
        return bar.healthText && bar.healthText->gameObject().activeInHierarchy();
    };
    EXPECT_FALSE(plateShown()) << "before the fight the task bar is only a task bar";
    s.LaunchSimulator();
    s.d.Frames(1);
    ASSERT_TRUE(plateShown());
    EXPECT_EQ(bar.healthText->text(), name + " 100%");
    const float max = s.player().MaxHp;
    // A quarter of the maximum leaves 75%, whatever MaxHp is. No frame runs before the checks, so
    // the hit itself must update both the text and the bar.
    s.player().GetDamage(max * 0.25f, {0.f, 0.f});
    EXPECT_EQ(bar.healthText->text(), name + " 75%");
    EXPECT_FLOAT_EQ(s.healthBar().fillAmount, 0.75f);
    // The plate is where a player looks for the tray: inside the task bar, right half.
    const Box plate = WorldBox(*bar.healthText->rectTransform());
    const Box whole = WorldBox(*bar.gameObject().rectTransform());
    EXPECT_GE(plate.x0, (whole.x0 + whole.x1) * 0.5f);
    EXPECT_LE(plate.x1, whole.x1);
    // Half a unit of slack above and below, so rounding at the edges of the bar does not fail the
    // test.
    EXPECT_GE(plate.y0, whole.y0 - 0.5f);
    EXPECT_LE(plate.y1, whole.y1 + 0.5f);
    EXPECT_LE(bar.healthText->preferredWidth(), plate.x1 - plate.x0) << "the whole text fits";

    s.parts.levelManager->LoadLevelById(1);
    s.d.Frames(2);
    EXPECT_FALSE(plateShown()) << "the desktop's task bar again";
    // The bar was at 0.75 when the level was left. It must be full again, or the desktop's task
    // bar would keep the fight's damage.
    EXPECT_FLOAT_EQ(s.healthBar().fillAmount, 1.f);
}

TEST(Level9Health, PlateTextRoundsAndHoldsTheShare) {
    struct Case {
        float fraction;
        const char* text;
    };
    // 0.755 gives 76, where cutting off would give 75, and 0.004 rounds down to 0. Shares outside
    // 0 to 1 are held at the ends. NaN and infinity both give 0, so infinity must be caught before
    // the clamp, which would make it 100.
    const Case cases[] = {
        {1.f, "生命 100%"},
        {0.755f, "生命 76%"},
        {0.004f, "生命 0%"},
        {-0.3f, "生命 0%"},
        {1.5f, "生命 100%"},
        {std::nanf(""), "生命 0%"},
        {std::numeric_limits<float>::infinity(), "生命 0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::TaskBar::HealthText(c.fraction, "生命"), c.text) << c.fraction;
}

TEST(Level9Pause, TheClockStandsAndNothingMovesUntilContinue) {
    Level9Scene s(Busy());
    BusyFight(s);
    game::Level_9& level = *s.level9();
    // Without enemies under way, the standstill below would prove very little.
    ASSERT_GT(s.Alive().size(), 2u) << "enemies on their way";
    level.Pause();
    ASSERT_TRUE(level.paused());
    ASSERT_TRUE(level.pausePanel->activeInHierarchy());
    // Taken after Pause(), so whatever pausing itself changes is already in the snapshot.
    const FightState before = FightState::Of(s);
    // A press and a drag on the panel while paused do not steer the icon.
    s.d.Press({300.f, 300.f});
    s.d.Frames(60);
    s.d.Move({1500.f, 800.f});
    s.d.Frames(60);
    s.d.Release({1500.f, 800.f});
    s.d.Frames(30);
    // 150 frames have run since the snapshot, many times what a 0.2 second timer or a moving enemy
    // would need to show a change.
    EXPECT_EQ(FightState::Of(s), before) << "nothing moves, nothing spawns, no timer runs";

    eng::Button& resume = ButtonOf(*level.pausePanel);
    ASSERT_TRUE(s.Reachable(resume.gameObject(), s.d.ScreenPointOf(resume.gameObject())));
    s.ClickOn(resume);
    EXPECT_FALSE(level.paused());
    EXPECT_FALSE(level.pausePanel->activeInHierarchy());
    EXPECT_FALSE(level.WiningCanvas->enabled());
    s.d.Seconds(0.5);
    const FightState after = FightState::Of(s);
    // Only the half second after the click may count. If the paused frames were caught up on
    // resuming, the difference would be well above 0.55.
    EXPECT_NEAR(after.time - before.time, 0.5, 0.05);
    EXPECT_GT(after.cameraSize, before.cameraSize) << "the zoom goes on";
    // Only asks for a difference, because a timer that starts over at a spawn can be lower than
    // before even though it ran.
    EXPECT_NE(after.spawnTimer, before.spawnTimer);
}

TEST(Level9Pause, OnlyAFightUnderWayPauses) {
    Level9Scene s(leveltest::Quiet());
    game::Level_9& level = *s.level9();
    level.Pause();
    EXPECT_FALSE(level.paused()) << "no fight yet";
    EXPECT_EQ(s.world.clock().timeScale, 1.0);
    s.LaunchSimulator();
    // No frame runs between the two toggles, so each must change the paused state at once.
    level.TogglePause();
    EXPECT_TRUE(level.paused());
    level.TogglePause();
    EXPECT_FALSE(level.paused());
    EXPECT_EQ(s.world.clock().timeScale, 1.0);
    // Leaving the level while paused leaves a running clock behind.
    level.Pause();
    s.parts.levelManager->LoadLevelById(1);
    s.d.Frames(2);
    // The clock belongs to the world and outlives the level. Left at 0, it would freeze the next
    // level as well.
    EXPECT_EQ(s.world.clock().timeScale, 1.0);
}

TEST(Level9Death, NothingMovesBehindTheSystemErrorAndTheRebootStillRuns) {
    Level9Scene s(Busy());
    BusyFight(s);
    // Kept to tell the old level from the new one. After the reboot it is only compared, not used.
    game::Level_9* first = s.level9();
    // A boss bullet must be in the air; otherwise the checks that bullets freeze, and later
    // disappear, would have nothing to look at.
    ASSERT_TRUE(s.RunUntil([&] { return FightState::Of(s).bossBullets > 0; }, 10.0))
        << "the boss is firing";
    // The blow has to land, so invincibility is switched off first. Twice the remaining health is
    // enough at any size, and the added 1 keeps the damage above zero when health is 0.
    s.player().isInvincible = false;
    s.player().GetDamage(s.player().nowHp * 2.f + 1.f, {0.f, 0.f});
    ASSERT_TRUE(first->systemError->activeInHierarchy());
    const FightState dead = FightState::Of(s);
    s.d.Frames(200);
    EXPECT_EQ(FightState::Of(s), dead);
    first->Pause();
    EXPECT_FALSE(first->paused()) << "the end screen is no fight to pause";

    s.ClickOn(ButtonOf(*first->systemError));
    s.d.Frames(1);
    for (game::BossBullet* b : s.BossBullets())
        EXPECT_FALSE(b->gameObject().activeInHierarchy()) << "the machine went down";
    // The error screen holds the fight still, yet the reboot must run to its end, and the count of
    // 1 means the start sound plays exactly once.
    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("Start") == 1; }, 6.0)) << "it reboots";
    s.d.Frames(2);
    // The reboot builds a new level instead of reviving the old one, and its clock must be
    // running.
    EXPECT_NE(s.level9(), first);
    EXPECT_EQ(s.world.clock().timeScale, 1.0);
}

TEST(Level9Pause, EscAndTheStartButtonPauseAndResumeTheFightOnly) {
    Level9Scene s(leveltest::Quiet());
    game::Level_9& level = *s.level9();
    eng::GameObject& start = *s.world.Find("StartLayer/StartButton");
    ASSERT_NE(s.parts.startMenu, nullptr);
    s.ClickOn(start);
    s.d.Frames(1);
    EXPECT_TRUE(s.parts.startMenu->menu->activeInHierarchy()) << "before the fight: the menu";
    // The menu has to be closed before the fight, because the loop below checks that pausing
    // leaves it hidden.
    s.ClickOn(start);  // closed again
    s.d.Frames(1);
    s.LaunchSimulator();

    struct Case {
        const char* how;
        bool key;
    };
    for (const Case c : {Case{"Esc", true}, Case{"开始", false}}) {
        // Gives the input of the current case and runs one frame so that it takes effect before
        // the checks.
        auto act = [&] {
            if (c.key)
                s.d.PressKey(eng::Key::Escape);
            else
                s.ClickOn(start);
            s.d.Frames(1);
        };
        act();
        EXPECT_TRUE(level.paused()) << c.how;
        EXPECT_EQ(s.world.clock().timeScale, 0.0) << c.how;
        // During the fight the start button pauses instead of opening its menu; one click must not
        // do both.
        EXPECT_FALSE(s.parts.startMenu->menu->activeInHierarchy()) << c.how;
        if (c.key) {
            act();  // Esc again
        } else {
            // The pause panel's shade lies over the task bar: 继续 resumes.
            s.ClickOn(ButtonOf(*level.pausePanel));
            s.d.Frames(1);
        }
        EXPECT_FALSE(level.paused()) << c.how << ", then resumed";
        EXPECT_EQ(s.world.clock().timeScale, 1.0) << c.how;
    }

    // Over the system error neither pauses, and the level after gets 开始 back as a menu.
    s.player().GetDamage(s.player().nowHp * 2.f + 1.f, {0.f, 0.f});
    s.d.PressKey(eng::Key::Escape);
    s.d.Frames(1);
    EXPECT_FALSE(level.paused());
    s.parts.levelManager->LoadLevelById(1);
    s.d.Frames(2);
    // The button's pause role must end with the fight: on the next level the same click opens the
    // menu again.
    s.ClickOn(start);
    s.d.Frames(1);
    EXPECT_TRUE(s.parts.startMenu->menu->activeInHierarchy());
}
