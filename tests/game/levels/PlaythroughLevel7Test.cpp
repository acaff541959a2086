// Level 7 played from its start the way a player plays it: every step is a pointer event at a
// screen point of the real game scene, and every check is of what the screen shows. First the
// game as installed (it crashes at launch), then the right settings with every patch that looks
// useful (the universal one takes the machine down at the press), then only the driver and the
// update.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/levels/Level7Scene.hpp"

using game::CompatibilityMode;
using game::Level7;
using leveltest::Level7Scene;

TEST(Playthrough, Level7CrashThenTheBlueScreenThenTheBomb) {
    Level7Scene s;
    ASSERT_NE(s.level7(), nullptr) << "the game starts at level 7";
    EXPECT_TRUE(s.LayerShown(*s.parts.chatWindow)) << "the level opens the chat";
    EXPECT_FALSE(s.LevelLayerShown());
    EXPECT_FALSE(s.LauncherShown());

    // The browser waits with the forum thread, the download site and the tips, the tips on view.
    const auto& pages = s.parts.browser->existWebpages;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0]->pageId, 0);
    EXPECT_EQ(pages[1]->pageId, 1);
    EXPECT_EQ(pages[2]->pageId, Level7::kTipsPageId);
    EXPECT_EQ(s.parts.browser->nowShowPage, pages[2]);
    EXPECT_NE(s.ForumTitle().find("废土漫游者"), std::string::npos)
        << "the thread is about the game";

    // The chat brings the game back; the player answers.
    s.InstallByTheLink();
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.Wanderer()->titleText->text(), "废土<br>漫游者");
    ASSERT_TRUE(s.RunUntil([&] { return !s.Replies().empty(); }, 20.0));
    s.ClickOn(*s.Replies()[0]);

    // As installed, the game crashes straight back to the desktop.
    s.OpenLauncher();
    s.StartTheGame();
    ASSERT_TRUE(s.RunUntil([&] { return s.GameShown(); }, 1.0)) << "the game shows itself";
    ASSERT_TRUE(s.RunUntil([&] { return !s.GameShown(); }, 0.2)) << "and is gone at once";
    EXPECT_FALSE(s.LevelLayerShown()) << "back on the desktop";
    EXPECT_FALSE(s.LauncherShown()) << "the launcher went with it";

    // The thread's settings, then every patch that looks useful.
    s.SetCompatAndAdmin(*s.Wanderer(), true, CompatibilityMode::windosXP, true);
    s.OpenTheBrowser();
    s.ShowPage(0);
    s.Download(Level7::kDriverFileId);
    s.Download(Level7::kUpdateFileId);
    s.Download(Level7::kWrongFileId);
    s.CloseTheBrowser();

    // The game runs: the silo's buttons come up over it, covering the desktop.
    s.OpenLauncher();
    s.StartTheGame();
    s.WaitForTheButtons();
    EXPECT_TRUE(s.GameShown());
    EXPECT_TRUE(s.d.TopAt(s.d.ScreenPointOf(s.Icon(0)->gameObject()))
                    ->IsChildOf(&s.level7()->BlackScreenCG->gameObject()))
        << "the game covers the desktop";
    s.PressButton(0);

    // The blue screen; it takes no click until it has counted to 100%.
    ASSERT_TRUE(s.RunUntil([&] { return s.BlueShown(); }, 1.5)) << "the machine goes blue";
    EXPECT_FALSE(s.BoomShown());
    EXPECT_EQ(s.CountSound("Crash"), 1u);
    s.d.Seconds(1.0);
    s.ClickOn(*s.level7()->systemError);
    EXPECT_TRUE(s.BlueShown()) << "still counting: " << s.Percent();
    ASSERT_TRUE(s.RunUntil([&] { return s.Percent() == "100%"; }, 2.5));
    s.d.Frames(1);
    s.ClickOn(*s.level7()->systemError);
    EXPECT_FALSE(s.BlueShown());
    EXPECT_EQ(s.RebootAlpha(), 1.f) << "the reboot screen";
    ASSERT_TRUE(s.RunUntil([&] { return !s.LevelLayerShown(); }, 5.0)) << "back on the desktop";
    EXPECT_EQ(s.CountSound("Start"), 1u);
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.5));
    EXPECT_EQ(s.PetSays(), Level7Scene::kRebootHint);
    for (int id : {Level7::kDriverFileId, Level7::kUpdateFileId, Level7::kWrongFileId})
        EXPECT_FALSE(s.Downloaded(id)) << "the reboot undid file " << id;
    s.d.Seconds(6.0);  // the hint goes

    // Only the driver and the update this time; the settings stayed.
    s.OpenTheBrowser();
    s.Download(Level7::kDriverFileId);
    s.Download(Level7::kUpdateFileId);
    s.CloseTheBrowser();
    s.OpenLauncher();
    s.StartTheGame();
    s.WaitForTheButtons();
    s.PressButton(2);
    ASSERT_TRUE(s.RunUntil([&] { return s.BoomShown(); }, 1.0)) << "the bomb goes off";
    EXPECT_FALSE(s.BlueShown());
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelClickable(); }, 3.0)) << "the panel fades in";
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    const auto rows = s.PanelRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("耗费了   ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], "出现了   2次闪退") << "the crash at launch and the reboot";
    EXPECT_EQ(rows[2], "引爆了   1个核弹");
    EXPECT_EQ(rows[3].rfind("遭遇了   ", 0), 0u) << rows[3];
    EXPECT_EQ(rows[4].rfind("回忆了   ", 0), 0u) << rows[4];

    // 下一关 loads level 8.
    eng::Log::Clear();
    s.ClickOn(*s.Panel()->button);
    s.d.Frames(1);
    EXPECT_FALSE(eng::Log::Contains("没有下一关！"));
    const game::BasicLevel* next = s.parts.levelManager->currentLevel();
    ASSERT_NE(next, nullptr) << "the button loads level 8";
    EXPECT_EQ(next->levelId, 8);
    EXPECT_EQ(s.Wanderer(), nullptr) << "the game leaves the desktop with the level";
}
