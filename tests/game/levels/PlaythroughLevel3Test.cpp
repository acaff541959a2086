// Level 3 played from its start to its end the way a player plays it: every step is a pointer
// event at a screen point of the real game scene, and every check is of what the screen shows.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/levels/Level3Scene.hpp"

using game::CompatibilityMode;
using leveltest::Level3Scene;

namespace {

const char* kJoke =
    "此程序可能没有正常运行。<br>请联系你的软件提供商获取在此版本系统上运行的最新版本。<br>哈哈，"
    "开个玩笑，你肯定联系不到。";

// From the open launcher: 开始游戏, the flash, the crash back to the desktop and the joke.
void StartAndCrash(Level3Scene& s, size_t crashes) {
    s.ClickOn(*s.Launcher().LaunchButton);
    ASSERT_TRUE(s.RunUntil([&] { return s.GameShown(); }, 1.0)) << "the game shows itself";
    ASSERT_TRUE(s.RunUntil([&] { return !s.GameShown(); }, 0.2)) << "and is gone at once";
    EXPECT_EQ(s.CountSound("ShutDown"), crashes);
    EXPECT_FALSE(s.ScreenShown()) << "back on the desktop";
    EXPECT_FALSE(s.LauncherShown()) << "the launcher went with it";
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.5));
    EXPECT_EQ(s.PetSays(), kJoke);
    ASSERT_TRUE(s.RunUntil([&] { return s.PetHidden(); }, 4.0)) << "the joke goes";
}

}  // namespace

TEST(Playthrough, Level3CrashesTwiceThenRunsAsAdministrator) {
    Level3Scene s;
    ASSERT_NE(s.level3(), nullptr);
    EXPECT_TRUE(s.LayerShown(*s.parts.chatWindow)) << "the level opens the chat";
    EXPECT_FALSE(s.LauncherShown());
    EXPECT_FALSE(s.ScreenShown());

    // The friend's message brings the game.
    s.InstallTheGame3();
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.Game3()->titleText->text(), "废土<br>漫游者");

    // The icon opens the game's own launcher, which does nothing until its start button.
    s.OpenLauncher();
    EXPECT_TRUE(s.Reachable(s.Launcher().LaunchButton->gameObject(),
                            s.d.ScreenPointOf(s.Launcher().LaunchButton->gameObject())));
    s.d.Seconds(1.0);
    EXPECT_FALSE(s.ScreenShown());

    // 退出 closes it; the icon opens it again.
    s.ClickOn(*s.Launcher().ExitButton);
    EXPECT_FALSE(s.LauncherShown());
    s.OpenLauncher();

    // As installed: the game crashes straight back to the desktop.
    StartAndCrash(s, 1);

    // The forum thread sits in the browser.
    s.DoubleClick(*s.Icon(1));
    ASSERT_TRUE(s.RunUntil([&] { return s.LayerShown(*s.parts.browser); }, 1.0));
    EXPECT_NE(s.ForumTitle().find("废土漫游者"), std::string::npos)
        << "the thread is about this game";
    s.ClickOn(*s.parts.browser->gameObject().FindDeep("CloseButton"));
    EXPECT_FALSE(s.LayerShown(*s.parts.browser));

    // The system the box recommends is not enough on its own.
    s.SetSettings(true, CompatibilityMode::windosXP, false);
    s.OpenLauncher();
    StartAndCrash(s, 2);

    // With administrator rights it runs.
    s.SetSettings(true, CompatibilityMode::windosXP, true);
    s.OpenLauncher();
    s.ClickOn(*s.Launcher().LaunchButton);
    ASSERT_TRUE(s.RunUntil([&] { return s.GameShown(); }, 1.0));
    EXPECT_EQ(s.d.TopAt(s.d.ScreenPointOf(s.Icon(0)->gameObject())),
              s.level3()->canvas->gameObject().Find("Backdrop"))
        << "the game covers the desktop";
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelClickable3(); }, 4.0)) << "the panel fades in";
    EXPECT_TRUE(s.GameShown()) << "and the game keeps running";
    EXPECT_EQ(s.CountSound("ShutDown"), 2u);
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    const auto rows = s.PanelRows3();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("耗费了   ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], "出现了   2次闪退");
    EXPECT_EQ(rows[2].rfind("收集了   ", 0), 0u) << rows[2];
    EXPECT_EQ(rows[3], "找到了   0个爸爸");
    EXPECT_EQ(rows[4].rfind("回忆了   ", 0), 0u) << rows[4];

    // 下一关: level 4.
    eng::Log::Clear();
    s.ClickOn(*s.Panel3()->button);
    s.d.Frames(1);
    EXPECT_FALSE(eng::Log::Contains("没有下一关！"));
    const game::BasicLevel* next = s.parts.levelManager->currentLevel();
    ASSERT_NE(next, nullptr) << "the button loads level 4";
    EXPECT_EQ(next->levelId, 4);
    EXPECT_EQ(next->gameObject().name(), "Level4(Clone)");
    EXPECT_EQ(s.Game3(), nullptr) << "level 3's game leaves the desktop with it";
}
