// Level 8 played from its start to its end the way a player plays it: every step is a pointer
// event at a screen point of the real game scene, and every check is of what the screen shows.

#include <gtest/gtest.h>

#include <string>

#include "game/browser/控制器_下载弹窗.hpp"
#include "tests/game/levels/Level8Scene.hpp"

using game::CompatibilityMode;
using game::Level_8;
using leveltest::Level8Scene;

TEST(Playthrough, Level8FailsOnTheInstallersSystemThenLoadsWithBothDrivers) {
    Level8Scene s;
    ASSERT_NE(s.level8(), nullptr);
    EXPECT_TRUE(s.LayerShown(*s.parts.chatWindow)) << "the level opens the chat";
    EXPECT_FALSE(s.LauncherShown());
    EXPECT_FALSE(s.ScreenShown());

    // The friend's message brings the game; its icon opens the game's own launcher.
    s.InstallTheCity();
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.City()->titleText->text(), "梦想<br>都市");
    s.OpenLauncher();

    // As installed: the bar runs a fifth of the way and stops on the system's warning over the
    // error background.
    s.ClickOn(*s.Launcher().LaunchButton);
    ASSERT_TRUE(s.RunUntil([&] { return s.ScreenShown(); }, 1.0)) << "the loading screen";
    EXPECT_EQ(s.d.TopAt(s.d.ScreenPointOf(s.Icon(0)->gameObject())),
              s.level8()->canvas->gameObject().Find("LoadingScreen"))
        << "the loading screen covers the desktop";
    s.d.Seconds(1.0);
    EXPECT_GT(s.Bar(), 0.05f);
    EXPECT_FALSE(s.BarText().empty());
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 3.0)) << "the warning comes up";
    EXPECT_TRUE(s.ErrorShown());
    EXPECT_EQ(s.warn().appName->text(), "梦想都市");
    EXPECT_EQ(s.warn().warnText->text(), s.WarnText(Level_8::kWarnCompatibility));
    EXPECT_NEAR(s.Bar(), 0.2f, 0.02f);
    // A click beside the box only makes its shadow flash.
    s.d.Click({200.f, 900.f});
    EXPECT_EQ(s.CountSound("ShadowShake"), 1u);
    EXPECT_TRUE(s.WarnUp());
    s.ClickOn(*s.warn().button);
    EXPECT_FALSE(s.WarnUp());
    EXPECT_FALSE(s.ScreenShown()) << "back on the desktop";
    EXPECT_FALSE(s.LauncherShown());

    // The forum thread about the game waits in the browser.
    s.OpenBrowserPage(0);
    EXPECT_NE(s.parts.explorer->GetTiebaController()->titleText->text().find("梦想都市 2"),
              std::string::npos);
    s.CloseBrowser();

    // As the thread works it out: the box's system, the manual's small screen, and both
    // drivers from the download site.
    s.SetSettings(true, CompatibilityMode::windosXP, true);
    s.OpenBrowserPage(1);
    s.Download(Level_8::kDisplayDriverFile);
    ASSERT_TRUE(s.RunUntil([&] { return !s.Site().downloadReminder->GetActive(); }, 2.0))
        << "the pop-up goes before the next download";
    s.Download(Level_8::kSoundDriverFile);
    s.CloseBrowser();

    s.OpenLauncher();
    s.ClickOn(*s.Launcher().LaunchButton);
    ASSERT_TRUE(s.RunUntil([&] { return s.CityShown(); }, 12.0)) << "the city loads";
    EXPECT_FALSE(s.WarnUp());
    EXPECT_EQ(s.Bar() >= 1.f, true) << "the bar filled up";
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 4.0)) << "the panel fades in";
    EXPECT_EQ(s.CountSound("Warn"), 1u);
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    const auto rows = s.Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("耗费了   ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], "出现了   1次闪退");
    EXPECT_EQ(rows[4], "恭喜你，这是最后一关了");

    // 下一关 asks for level 9.
    eng::Log::Clear();
    s.ClickOn(*s.plate().button);
    s.d.Frames(1);
    leveltest::ExpectTheNinthLevelAskedFor(s);
    EXPECT_EQ(s.City(), nullptr) << "level 8's game leaves the desktop with it";
}
