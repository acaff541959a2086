// Level 6 played from its start the way a player plays it: every step is a pointer event at a
// screen point of the real game scene, and every check is of what the screen shows. First both
// patches of the download site (the universal one breaks the game), then only the right one.

#include <gtest/gtest.h>

#include "game/browser/TiebaController.hpp"
#include "tests/game/levels/Level6Scene.hpp"

using game::Level6;
using leveltest::Level6Scene;

TEST(Playthrough, Level6BothPatchesFirstThenOnlyTheNoDiscPatch) {
    Level6Scene s;
    ASSERT_NE(s.level6(), nullptr) << "the game starts at level 6";
    EXPECT_TRUE(s.LayerShown(*s.parts.chatWindow)) << "the level opens the chat";
    EXPECT_FALSE(s.LevelLayerShown());

    // The browser waits with the forum thread, the download site and the tips, in that order,
    // the tips on view.
    const auto& pages = s.parts.browser->existWebpages;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0]->pageId, 0);
    EXPECT_EQ(pages[1]->pageId, 1);
    EXPECT_EQ(pages[2]->pageId, Level6::kTipsPageId);
    EXPECT_EQ(s.parts.browser->nowShowPage, pages[2]);
    EXPECT_NE(s.explorer().GetTiebaController()->titleText->text().find("暗夜刺客"),
              std::string::npos)
        << "the thread is about the game";

    // The chat brings the game.
    s.InstallByTheLink(1);
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.Assassin()->titleText->text(), "暗夜<br>刺客");

    // The browser: the thread, then both patches from the site.
    s.d.Seconds(3.0);  // the answer arrives
    s.OpenTheBrowser();
    s.ShowPage(0);
    s.Download(Level6::kWrongFileId);
    EXPECT_FALSE(s.Row(Level6::kWrongFileId)->下载按钮->interactable())
        << "a downloaded file's button goes inert";
    s.Download(Level6::kRightFileId);
    s.CloseTheBrowser();

    // The launch: the cut scene, hurried along by a click now and then.
    s.LaunchTheGame();
    ASSERT_TRUE(s.RunUntil([&] { return s.LevelLayerShown(); }, 1.0)) << "the screen goes black";
    EXPECT_EQ(s.d.TopAt(s.d.ScreenPointOf(s.Icon(0)->gameObject())),
              &s.level6()->BlackScreenButton->gameObject())
        << "the black screen covers the desktop";
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelAlpha(0) > 0.5f; }, 1.0));
    s.ClickTheLaunchScreen();
    s.d.Frames(1);
    EXPECT_EQ(s.PanelAlpha(0), 1.f) << "the click shows the panel whole";
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelAlpha(2) > 0.5f; }, 4.0));
    s.ClickTheLaunchScreen();

    // The system error; the box's button does nothing until it has counted to 100%.
    ASSERT_TRUE(s.RunUntil([&] { return s.ErrorShown(); }, 6.0)) << "the game takes the PC down";
    EXPECT_FALSE(s.level6()->successImage->enabled());
    EXPECT_EQ(s.CountSound("Crash"), 1u);
    s.d.Seconds(1.0);
    s.ClickOn(*s.level6()->systemError);
    EXPECT_TRUE(s.ErrorShown()) << "still counting: " << s.Percent();
    ASSERT_TRUE(s.RunUntil([&] { return s.Percent() == "100%"; }, 2.5));
    s.d.Frames(1);
    s.ClickOn(*s.level6()->systemError);
    EXPECT_FALSE(s.ErrorShown());
    ASSERT_TRUE(s.RunUntil([&] { return s.RebootAlpha() >= 1.f; }, 1.0)) << "the reboot screen";
    ASSERT_TRUE(s.RunUntil([&] { return !s.LevelLayerShown(); }, 5.0)) << "back on the desktop";
    EXPECT_EQ(s.CountSound("Start"), 1u);
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.5));
    EXPECT_EQ(s.PetSays(), Level6Scene::kRebootHint);
    EXPECT_FALSE(s.Downloaded(Level6::kWrongFileId)) << "the reboot undid the downloads";
    EXPECT_FALSE(s.Downloaded(Level6::kRightFileId));
    s.d.Seconds(6.0);  // the hint goes

    // Only the no-disc patch this time.
    s.OpenTheBrowser();
    s.Download(Level6::kRightFileId);
    s.CloseTheBrowser();
    s.LaunchTheGame();
    ASSERT_TRUE(s.RunUntil([&] { return s.SuccessShown(); }, 9.0)) << "the game runs";
    EXPECT_FALSE(s.ErrorShown());
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelClickable(); }, 3.0)) << "the panel fades in";
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    const auto rows = s.PanelRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("耗费了   ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], "看到了   6遍过场动画");
    EXPECT_EQ(rows[2], "重启了   1次电脑");
    EXPECT_EQ(rows[3].rfind("收集了   ", 0), 0u) << rows[3];
    EXPECT_EQ(rows[4].rfind("遭遇了   ", 0), 0u) << rows[4];

    s.ClickOn(*s.Panel()->button);
    s.d.Frames(1);
    game::BasicLevel* next = s.parts.levelManager->currentLevel();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->levelId, 7) << "the button loads level 7";
    EXPECT_EQ(s.Assassin(), nullptr) << "the game leaves the desktop with the level";
    EXPECT_EQ(s.explorer().GetTiebaController()->titleText->text().find("暗夜刺客"),
              std::string::npos)
        << "and its thread the browser";
}
