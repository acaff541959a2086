// Level 9 played the way a player plays it: the simulator is launched with a double click, the
// player's icon is steered by holding the pointer and moving it, and the end screens are
// answered with clicks. The tuned values only make the player tougher or the enemies weaker
// (or stronger), as the content file could.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/widgets/Button.hpp"
#include "tests/game/levels/Level9Scene.hpp"

using leveltest::Level9Content;
using leveltest::Level9Scene;
using leveltest::Tuned;

namespace {

// Every text the assistant showed, in order, each once.
struct PetLog {
    std::vector<std::string> said;
    void Note(const Level9Scene& s) {
        if (s.PetShown() && (said.empty() || said.back() != s.PetSays()))
            said.push_back(s.PetSays());
    }
};

eng::Button& ButtonOf(eng::GameObject& screen) {
    return *screen.GetComponentsInChildren<eng::Button>().front();
}

}  // namespace

TEST(Playthrough, Level9TheBossFallsAndTheComputerIsSaved) {
    // A player nothing can kill, enemies that fall at a touch, short waves, a small boss.
    Level9Scene s(Tuned([](game::Level_9Data& d) {
        d.player.MaxHp = 1e6f;
        for (auto& wave : d.waves) {
            wave.hp = 1.f;
            if (wave.limit) wave.limit = 2;
        }
        d.boss.maxHp = 200.f;
    }));
    ASSERT_NE(s.Simulator(), nullptr);
    s.DoubleClick(*s.Simulator());
    ASSERT_TRUE(s.RunUntil([&] { return s.FightOn(); }, 1.0)) << "a double click launches it";
    EXPECT_EQ(s.music, (std::vector<std::string>{"ToiletStory4"}));

    // Hold the pointer down and lead the icon round a circle in the middle of the screen.
    PetLog pet;
    const glm::vec2 centre{960.f, 560.f};
    s.d.Press(centre);
    double angle = 0.0;
    const bool won = s.RunUntil(
        [&] {
            angle += 0.04;
            s.d.Move(centre + 380.f * glm::vec2(std::cos(angle), 0.6f * std::sin(angle)));
            pet.Note(s);
            return s.level9()->winingObj->activeInHierarchy();
        },
        180.0);
    s.d.Release(centre);
    ASSERT_TRUE(won) << "the boss falls";

    const auto& say = Level9Content::Get().data.announcements;
    EXPECT_EQ(pet.said, (std::vector<std::string>{say.fightStart, say.howToMove, say.wave2,
                                                  say.wave3, say.wave4}));
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    EXPECT_EQ(s.CountSound("Warn"), 1u) << "the first wave's warning";
    ASSERT_NE(s.Boss(), nullptr) << "the last wave raised it";
    EXPECT_FALSE(s.Boss()->gameObject().activeSelf());
    EXPECT_FALSE(s.FightOn());
    EXPECT_FALSE(s.level9()->systemError->activeSelf());
    EXPECT_GT(s.CountSound("Shoot"), 10u);

    // The winning screen stays, its shut-down button within reach.
    s.d.Seconds(3.0);
    eng::Button& shutDown = ButtonOf(*s.level9()->winingObj);
    EXPECT_TRUE(s.Reachable(shutDown.gameObject(), s.d.ScreenPointOf(shutDown.gameObject())));
    EXPECT_TRUE(s.level9()->winingObj->activeInHierarchy());
}

TEST(Playthrough, Level9OverrunTheComputerCrashesAndRebootsIntoANewTry) {
    // Enemies the weapon cannot stop, and a player who stands where the icon was.
    Level9Scene s(Tuned([](game::Level_9Data& d) {
        d.waves[0].hp = 1e6f;
        d.waves[0].speedMin = 400;
        d.waves[0].speedMax = 450;
    }));
    s.DoubleClick(*s.Simulator());
    ASSERT_TRUE(s.RunUntil([&] { return s.FightOn(); }, 1.0));
    game::Level_9* first = s.level9();

    ASSERT_TRUE(s.RunUntil([&] { return first->systemError->activeInHierarchy(); }, 60.0))
        << "the enemies catch the player";
    EXPECT_EQ(s.CountSound("Crash"), 1u);
    EXPECT_GT(s.CountSound("Hurt"), 5u);
    EXPECT_LE(s.healthBar().fillAmount, 0.f) << "the health bar is empty";
    EXPECT_FALSE(s.FightOn());

    eng::Button& reboot = ButtonOf(*first->systemError);
    s.d.Frames(1);
    s.ClickOn(reboot);
    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("Start") == 1; }, 6.0)) << "it reboots";
    s.d.Frames(2);
    ASSERT_NE(s.level9(), nullptr);
    EXPECT_NE(s.level9(), first);
    ASSERT_NE(s.Simulator(), nullptr) << "the desktop with the simulator again";
    EXPECT_FLOAT_EQ(s.healthBar().fillAmount, 1.f);
    EXPECT_TRUE(s.wallpaper().Icon->gameObject().activeSelf());

    s.DoubleClick(*s.Simulator());
    ASSERT_TRUE(s.RunUntil([&] { return s.FightOn(); }, 1.0)) << "and a new fight";
    EXPECT_EQ(s.music, (std::vector<std::string>{"ToiletStory4", "ToiletStory4"}));
    EXPECT_FLOAT_EQ(s.player().nowHp, s.player().MaxHp);
}
