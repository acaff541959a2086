// Level 4 played from its start to its end the way a player plays it: every step is a pointer
// event at a screen point of the real game scene, and every check is of what the screen shows.

#include <gtest/gtest.h>

#include "game/browser/ExplorerManager.hpp"
#include "game/browser/TiebaController.hpp"
#include "tests/game/levels/Level4Scene.hpp"

using game::Level4;
using leveltest::Level4Scene;
using leveltest::View;

namespace {

// The level that 下一关 loads.
constexpr int kNextLevel = 5;
// Whether this build's level list has it; while it does not, the button reports
// "没有下一关！" and leaves the desktop without a level.
constexpr bool kNextLevelListed = true;

}  // namespace

TEST(Playthrough, Level4TheReversedDialogFirstBelievedThenSeenThrough) {
    Level4Scene s;
    ASSERT_NE(s.level4(), nullptr);
    EXPECT_TRUE(s.LayerShown(*s.parts.chatWindow)) << "the level opens the chat";
    EXPECT_FALSE(s.level4()->canvas->enabled());
    EXPECT_FALSE(s.level4()->blackBackGroundCanvas->enabled());
    const View start = s.view();

    // 阿青 passes the player on; the stranger sends the "gold edition"; its link lets the
    // virus in.
    s.ChatUntilTheVirusLink();
    EXPECT_EQ(s.parts.chatWindow->nowChatFriend->friendId, leveltest::kStrangerId)
        << "the chat turns to the stranger";
    s.ClickTheVirusLink();
    EXPECT_EQ(s.Farm(), nullptr) << "the link only plays the stranger's gloating";
    ASSERT_TRUE(s.RunUntil([&] { return s.ScreenBlack(); }, 20.0)) << "the screen goes black";
    ASSERT_NE(s.Farm(), nullptr) << "and the game is on the desktop";
    s.WaitForTheChange();
    EXPECT_EQ(s.Farm()->titleText->text(), "农庄<br>帝国");
    EXPECT_EQ(s.CountSound("AddApp"), 1u);

    // The dialog as the virus left it. Believing its words, a player leaves the box that says
    // "不以兼容模式运行" alone and ticks "完整的颜色模式", and saves with OK.
    s.OpenFarmDialog();
    game::Property& dialog = s.dialog();
    EXPECT_EQ(dialog.textList[0]->text(), "不以兼容模式运行这个程序");
    EXPECT_EQ(dialog.titleText->text(), "农庄帝国 属性");
    s.SetToggle(*dialog.ColorModeToggle, true);
    s.ClickOn(*dialog.DecideButton);
    EXPECT_FALSE(s.LayerShown(dialog)) << "OK closes the dialog";
    EXPECT_FALSE(s.level4()->startSetting->IsColorMode) << "but saves nothing";
    // The title bar's × closes it too, also without saving (Cancel, which saves here, would
    // leave it open).
    s.OpenFarmDialog();
    s.SetToggle(*dialog.ColorModeToggle, true);
    s.ClickOn(*dialog.CloseButton);
    EXPECT_FALSE(s.LayerShown(dialog)) << "the × closes the dialog";
    EXPECT_FALSE(s.level4()->startSetting->IsColorMode) << "and saves nothing";

    s.LaunchFarm();
    EXPECT_EQ(s.view().halfHeight, start.halfHeight * 0.5f) << "the view is magnified";
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 3.5)) << "the warning comes up";
    EXPECT_EQ(s.warn().warnText->text(), s.WarnText(Level4::kWarnCompatibility));
    EXPECT_EQ(s.warn().appName->text(), "农庄帝国");
    s.ClickOn(*s.warn().button);
    EXPECT_FALSE(s.WarnUp());
    EXPECT_EQ(s.view(), start) << "back on the desktop as it was";

    // The forum thread about the gold edition sits in the browser.
    s.DoubleClick(*s.Icon(1));
    ASSERT_TRUE(s.RunUntil([&] { return s.LayerShown(*s.parts.browser); }, 1.0));
    const game::TiebaController* thread = s.parts.explorer->GetTiebaController();
    ASSERT_NE(thread, nullptr);
    std::string title;
    for (const auto& post : leveltest::RealContent::Get().game->browser.forum->postData)
        if (post.postId == 3) title = post.MainTitleText;
    EXPECT_EQ(thread->titleText->text(), title) << "thread 3 is on view";
    s.ClickOn(*s.parts.browser->gameObject().FindDeep("CloseButton"));
    EXPECT_FALSE(s.LayerShown(*s.parts.browser));

    // As the thread works it out: the boxes by their rows (compatibility, the fourth one), the
    // colour box left empty with its list at 16 bits, and Cancel to save.
    s.OpenFarmDialog();
    s.SetToggle(*dialog.CompToggle, true);
    s.SetToggle(*dialog.ColorModeToggle, false);
    s.Choose(*dialog.ColorModeDropDown, int(game::ColorMode::_16Bit));
    s.SetToggle(*dialog.fullScreenOptimToggle, true);
    s.ClickOn(*dialog.CancelButton);
    EXPECT_TRUE(s.LayerShown(dialog)) << "Cancel saves and leaves the dialog open";
    EXPECT_TRUE(s.level4()->startSetting->IsCompatibility);
    s.ClickOn(*dialog.DecideButton);
    EXPECT_FALSE(s.LayerShown(dialog));

    s.LaunchFarm();
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown(s.level4()->gameImage.get()); }, 1.0))
        << "the title shows";
    EXPECT_EQ(s.view(), start);
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown(s.level4()->successImage.get()); }, 1.5))
        << "the game fades in";
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 4.0)) << "the panel fades in";
    EXPECT_FALSE(s.WarnUp());
    EXPECT_EQ(s.CountSound("Warn"), 1u);
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    const auto rows = s.Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("耗费了   ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], "弹出了   1次报错");
    for (size_t k = 2; k < 5; ++k)
        EXPECT_EQ(rows[k].rfind("感染了   ", 0), 0u) << rows[k];

    // 下一关: the dialog is itself again, and the next level is asked for.
    eng::Log::Clear();
    s.ClickOn(*s.plate().button);
    s.d.Frames(1);
    EXPECT_EQ(s.LabelTexts(), game::DesktopLayout::PropertyCaptions());
    EXPECT_EQ(s.Farm(), nullptr) << "level 4's game leaves the desktop with it";
    EXPECT_EQ(s.view(), start);
    const game::BasicLevel* next = s.parts.levelManager->currentLevel();
    if (kNextLevelListed) {
        EXPECT_FALSE(eng::Log::Contains("没有下一关！"));
        ASSERT_NE(next, nullptr) << "the button loads level " << kNextLevel;
        EXPECT_EQ(next->levelId, kNextLevel);
    } else {
        EXPECT_TRUE(eng::Log::Contains("没有下一关！")) << "no level " << kNextLevel << " yet";
        EXPECT_EQ(next, nullptr);
    }
}
