// Level 3's own rules in the real game scene: the installation, the launcher, the three-field
// check, the crash and its timing, the launch guard and the statistics.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/levels/Level3Scene.hpp"

using game::CompatibilityMode;
using game::Level3;
using game::PropertySetting;
using leveltest::Level3Content;
using leveltest::Level3Scene;
using leveltest::RealContent;

using leveltest::ExpectNumberRow;

namespace {

// The tests compare this with the pet's bubble by plain equality, so the <br> tags and punctuation
// must match the level's text exactly. The two literals join into one string with nothing between
// them.
const char* kJoke =
    "此程序可能没有正常运行。<br>请联系你的软件提供商获取在此版本系统上运行的最新版本。<br>哈哈，"
    "开个玩笑，你肯定联系不到。";

// Sets just the three fields that the level compares. The others keep PropertySetting's defaults,
// so two settings built here can differ in nothing else.
PropertySetting Setting(bool on, CompatibilityMode mode, bool admin) {
    PropertySetting p;
    p.IsCompatibility = on;
    p.compatMode = mode;
    p.IsRunByAdmin = admin;
    return p;
}

}  // namespace

TEST(Level3Install, TheLinkInstallsTheGameOnceWithoutAHint) {
    Level3Scene s;
    // The level opens its own forum thread and its chat.
    const auto& forum = RealContent::Get().game->browser.forum->postData;
    // Points into the shared content, which outlives the test. It stays null when no post has id
    // 2, and the assertion below stops the test before it is dereferenced.
    const std::string* title = nullptr;
    for (const auto& post : forum)
        if (post.postId == 2) title = &post.MainTitleText;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(s.ForumTitle(), *title);
    EXPECT_TRUE(s.LayerShown(*s.parts.chatWindow));

    // Foreign links go straight to the handler, before the real link is clicked. Afterwards the
    // icon would be there anyway and the check would prove nothing.
    s.level3()->OnHyperLinkClick("beachHead2000");
    s.level3()->OnHyperLinkClick("FO3");
    s.d.Frames(2);
    EXPECT_EQ(s.Game3(), nullptr);
    EXPECT_EQ(s.CountSound("AddApp"), 0u);

    s.InstallTheGame3();
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    // A second click on the same link. The wait gives a late installation time to show up as a
    // second icon or a second AddApp.
    s.ClickLink(Level3::kGameLink);
    s.d.Seconds(1.5);
    EXPECT_EQ(s.IconCount(Level3::kGameAppId), 1);
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.CountSound("PetMessage"), 0u) << "no hint comes with this game";
    EXPECT_FALSE(s.LauncherShown()) << "installing opens nothing";
}

TEST(Level3Check, ComparesCompatibilityItsModeAndAdministratorAndNothingElse) {
    const PropertySetting right = Setting(true, CompatibilityMode::windosXP, true);
    const PropertySetting none = Setting(false, CompatibilityMode::windos95, false);
    // Starts from the right answer and changes only fields outside the three. If the check
    // compared one of them, the second case would crash instead of running.
    PropertySetting everythingElse = right;
    everythingElse.IsColorMode = true;
    everythingElse.colorMode = game::ColorMode::_16Bit;
    everythingElse.IsLowResolution = everythingElse.IsfullScreenOptim = true;
    everythingElse.IsReResgister = everythingElse.IsIccMode = true;
    struct Case {
        const char* what;
        PropertySetting correct, player;
        bool runs;
    } cases[] = {
        {"the right setting", right, right, true},
        {"every other field is ignored", right, everythingElse, true},
        {"without administrator", right, Setting(true, CompatibilityMode::windosXP, false), false},
        {"the right mode and administrator without compatibility", right,
         Setting(false, CompatibilityMode::windosXP, true), false},
        {"another system", right, Setting(true, CompatibilityMode::windos97, true), false},
        {"the mode counts with compatibility off", none,
         Setting(false, CompatibilityMode::windosXP, false), false},
        {"administrator where none is wanted", none,
         Setting(false, CompatibilityMode::windos95, true), false},
    };
    // Each case gets its own scene, so the ShutDown count starts at zero and no launch or setting
    // carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Level3Scene s;
        Level3& level = *s.level3();
        // Replaces the answer in this level before the launch, so a case can use one that the
        // level file doesn't have, such as `none` with compatibility off. There the player's
        // windosXP against windos95 must fail although neither side has compatibility on.
        level.CorrectSetting = c.correct;
        level.OnHyperLinkClick(Level3::kGameLink);
        ASSERT_NE(s.Game3(), nullptr);
        *s.Game3()->proertySetting = c.player;
        level.LaunchGame();
        // The wait has to outlast kStartDelay and kCrashFlash together. With a shorter one, a
        // failing launch could still be starting or have its picture up.
        s.d.Seconds(0.8);
        // A hidden picture alone would also fit a launch that never began, so the ShutDown count
        // is needed to prove that the crash took place.
        EXPECT_EQ(s.GameShown(), c.runs);
        EXPECT_EQ(s.CountSound("ShutDown"), c.runs ? 0u : 1u);
    }
}

TEST(Level3Crash, ThePictureFlashesForAFewFramesThenTheShutDownSoundAndThePetsJoke) {
    Level3Scene s;
    Level3& level = *s.level3();
    level.OnHyperLinkClick(Level3::kGameLink);
    s.Game3()->OnLaunchInvoke();
    ASSERT_TRUE(s.LauncherShown());
    double pressed = -1.0;
    // Takes the game time inside the click itself, so the delay measured below leaves out whatever
    // time ClickOn spends.
    s.Launcher().LaunchButton->onClick.AddListener(
        eng::Delegate<>([&] { pressed = s.world.time(); }));
    s.d.Frames(1);
    s.ClickOn(*s.Launcher().LaunchButton);
    // `pressed` starts at -1, so this fails when the click didn't reach the button, before a
    // meaningless delay is worked out.
    ASSERT_GE(pressed, 0.0);

    ASSERT_TRUE(s.RunUntil([&] { return s.GameShown(); }, 1.0));
    const double shown = s.world.time();
    EXPECT_NEAR(shown - pressed, Level3::kStartDelay, 0.025) << "the launcher thinks first";
    EXPECT_TRUE(s.LauncherShown()) << "the launcher stays until the crash";
    EXPECT_EQ(s.CountSound("ShutDown"), 0u);

    ASSERT_TRUE(s.RunUntil([&] { return !s.GameShown(); }, 1.0));
    const double gone = s.world.time();
    EXPECT_NEAR(gone - shown, Level3::kCrashFlash, 0.025) << "on screen for a few frames";
    EXPECT_EQ(s.CountSound("ShutDown"), 1u);
    // Exact equality is intended: the sound must be requested at the very game time at which the
    // picture is first seen gone, not a frame earlier or later.
    EXPECT_DOUBLE_EQ(s.SoundTime("ShutDown"), gone) << "the shut-down sound as it goes";
    EXPECT_FALSE(s.ScreenShown()) << "the game's screen went";
    EXPECT_FALSE(s.LauncherShown()) << "the launcher went down with the game";
    EXPECT_EQ(s.CountSound("Warn"), 0u) << "no warning dialog";

    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("PetMessage") > 0; }, 1.0));
    EXPECT_NEAR(s.SoundTime("PetMessage") - gone, 0.5, 0.025) << "the joke half a second later";
    EXPECT_EQ(s.PetSays(), kJoke);
    const double spoken = s.world.time();
    // The condition never holds, so RunUntil serves as a plain wait and its false result is
    // expected. No time has passed since `spoken` was read, so it waits the full 2.9 s.
    s.RunUntil([] { return false; }, spoken + 2.9 - s.world.time());
    EXPECT_TRUE(s.PetShown()) << "still on view after 2.9 s";
    // This brings the total to 2.9 + 0.7 = 3.6 s after the joke, which leaves 0.6 s for the fade
    // once the 3 s on view are over.
    s.d.Seconds(0.7);
    EXPECT_TRUE(s.PetHidden()) << "gone after 3 s and its fade";

    // Nothing to acknowledge: the launcher opens again and its button starts a new launch.
    s.Game3()->OnLaunchInvoke();
    s.d.Frames(1);
    s.ClickOn(*s.Launcher().LaunchButton);
    s.d.Seconds(0.8);
    // A second ShutDown shows that the crash released the launch guard. If it had stayed set, this
    // press would be dropped and the count would remain 1.
    EXPECT_EQ(s.CountSound("ShutDown"), 2u);
}

TEST(Level3Launch, TheIconOnlyOpensTheLauncherAndOneLaunchRunsAtATime) {
    Level3Scene s;
    Level3& level = *s.level3();
    level.OnHyperLinkClick(Level3::kGameLink);
    game::App& app = *s.Game3();
    s.d.Frames(2);
    // The level may have routines of its own running, so later counts are compared with this
    // baseline and not with zero.
    const size_t idle = level.RunningRoutineCount();

    app.OnLaunchInvoke();
    EXPECT_EQ(s.CountSound("Open"), 1u);
    EXPECT_TRUE(s.LauncherShown());
    EXPECT_EQ(level.RunningRoutineCount(), idle) << "the icon only opens the launcher";
    s.d.Seconds(1.0);
    EXPECT_FALSE(s.ScreenShown());

    // Both calls come with no frame between them, so the guard must already be set when the first
    // call returns.
    level.LaunchGame();
    level.LaunchGame();
    EXPECT_EQ(level.RunningRoutineCount(), idle + 1) << "two presses, one launch";
    // The launcher may be closed while the game starts; the launch goes on.
    s.ClickOn(*s.Launcher().ExitButton);
    EXPECT_FALSE(s.LauncherShown());
    s.d.Seconds(0.8);
    EXPECT_EQ(s.CountSound("ShutDown"), 1u) << "one crash";

    // Right settings: the game runs, and stays running.
    *app.proertySetting = level.CorrectSetting;
    app.OnLaunchInvoke();
    level.LaunchGame();
    // The panel counts as clickable once it is fully opaque and blocks raycasts. The click on its
    // button further down relies on that.
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelClickable3(); }, 3.0));
    EXPECT_TRUE(s.GameShown());
    EXPECT_TRUE(s.LauncherShown()) << "the launcher stays as it was, under the game";
    // The guard must hold after a success too. A second run would have two seconds to show itself
    // in the rows, the Victory count or a ShutDown.
    level.LaunchGame();
    s.d.Seconds(2.0);
    EXPECT_EQ(s.PanelRows3().size(), 5u) << "no second run after the success";
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    EXPECT_EQ(s.CountSound("ShutDown"), 1u);
    EXPECT_TRUE(s.GameShown());

    // The next level is 4.
    eng::Log::Clear();
    s.ClickOn(*s.Panel3()->button);
    s.d.Frames(1);
    // The log was cleared just before the click, so this message, which says there is no next
    // level, could only come from this step. From here the test asks levelManager, since `level`
    // and `app` belong to level 3.
    EXPECT_FALSE(eng::Log::Contains("没有下一关！"));
    ASSERT_NE(s.parts.levelManager->currentLevel(), nullptr);
    EXPECT_EQ(s.parts.levelManager->currentLevel()->levelId, 4);
}

TEST(Level3Launcher, OpensOnTopAndItsExitButtonOnlyClosesIt) {
    Level3Scene s;
    Level3& level = *s.level3();
    level.OnHyperLinkClick(Level3::kGameLink);
    s.d.Frames(1);
    // Both canvases are held by reference, so each sortingOrder() below reads the current order
    // and not one saved at the start.
    eng::Canvas& chat = *s.parts.chatWindow->GetCanvas();
    eng::Canvas& launcher = *level.launchCanvas;

    s.Game3()->OnLaunchInvoke();
    EXPECT_GT(launcher.sortingOrder(), chat.sortingOrder()) << "the launcher opens on top";
    EXPECT_LT(launcher.sortingOrder(), s.level3()->canvas->sortingOrder())
        << "and under the game's screen";
    s.parts.chatWindow->Show();
    EXPECT_LT(launcher.sortingOrder(), chat.sortingOrder());
    // The launcher is already open here, just covered by the chat. Opening must therefore raise it
    // even when it doesn't have to be shown.
    level.OpenLaunchMenu();
    EXPECT_GT(launcher.sortingOrder(), chat.sortingOrder()) << "opening again brings it up";

    const size_t routines = level.RunningRoutineCount();
    s.ClickOn(*s.Launcher().ExitButton);
    EXPECT_FALSE(s.LauncherShown());
    EXPECT_EQ(level.RunningRoutineCount(), routines) << "退出 starts nothing";
    // One second is longer than the 0.8 s in which the other tests see a launch crash, so a launch
    // started by the exit button would have left a ShutDown behind.
    s.d.Seconds(1.0);
    EXPECT_FALSE(s.ScreenShown());
    EXPECT_EQ(s.CountSound("ShutDown"), 0u);
    s.Game3()->OnLaunchInvoke();
    EXPECT_TRUE(s.LauncherShown()) << "and the icon opens it again";
}

TEST(Level3Statistics, TheRowsCountTheWholeLevelTimeAndEveryCrash) {
    Level3Scene s;
    Level3& level = *s.level3();
    level.OnHyperLinkClick(Level3::kGameLink);
    game::App& app = *s.Game3();
    // Each round waits for its crash to finish. Without the wait the guard would drop the second
    // LaunchGame and the statistics would show one crash instead of two.
    for (int crash = 0; crash < 2; ++crash) {
        level.LaunchGame();
        s.d.Seconds(0.8);  // counted at once: nothing to acknowledge
    }
    EXPECT_EQ(s.CountSound("ShutDown"), 2u);
    // Launched 62.3 s into the level: the rows come 1.5 s later, at 63.8 s.
    s.RunUntil([] { return false; }, 62.3 - s.world.time());
    *app.proertySetting = level.CorrectSetting;
    level.LaunchGame();
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelRows3().size() == 5; }, 3.0));
    // The wait aimed at an absolute 62.3 s, so the two crashes lie inside that time. Adding the
    // 1.5 s until the rows appear gives 62.3 + 1.5 = 63.8 s.
    EXPECT_NEAR(s.world.time(), 63.8, 0.05);

    const auto rows = s.PanelRows3();
    // 63.8 s is one minute and 3.8 s, shown as 3: the seconds are cut off, not rounded to 4.
    EXPECT_EQ(rows[0], "耗费了   1分钟3秒") << "the time since the level began, chat included";
    EXPECT_EQ(rows[1], "出现了   2次闪退");
    EXPECT_EQ(rows[3], "找到了   0个爸爸");
    // Rows 2 and 4 hold numbers that the test pins only to a range. Row 2, for example, must be
    // its prefix, a number from 100 to 199, and its suffix.
    struct Made {
        size_t row;
        std::string prefix, suffix;
        int lo, hi;
    } made[] = {
        {2, "收集了   ", "个瓶盖", 100, 199},
        {4, "回忆了   ", "%的童年", 2, 5},
    };
    for (const auto& m : made)
        ExpectNumberRow(rows[m.row], m.prefix, m.suffix, m.lo, m.hi);
    // Each row shows its own picture, as the level's file names them.
    const auto& icons = Level3Content().contentIcons;
    ASSERT_EQ(icons.size(), 5u);
    const auto& shown = s.Panel3()->contentRectTrans->gameObject().children();
    for (size_t k = 0; k < 5; ++k) {
        const auto& sprite = shown[k]->GetComponent<game::CompleteContent>()->Icon->sprite;
        ASSERT_TRUE(sprite && icons[k].sprite);
        // Compared by name, because Level3Content loads the level file separately from the scene,
        // so the two sides need not share one picture object.
        EXPECT_EQ(sprite->name, icons[k].sprite->name) << k;
    }
}
