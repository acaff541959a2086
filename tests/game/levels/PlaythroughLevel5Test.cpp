// Level 5 played from its start to its end the way a player plays it: every step is a pointer
// event at a screen point of the real game scene, and every check is of what the screen shows.

#include <gtest/gtest.h>

#include "tests/game/levels/Level5Scene.hpp"

using game::CompatibilityMode;
using game::Level5;
using leveltest::Level5Scene;

namespace {

// The level that 下一关 loads.
constexpr int kNextLevel = 6;

}  // namespace

TEST(Playthrough, Level5LevelOnesAnswerFirstThenTheVirussSystem) {
    Level5Scene s;
    ASSERT_NE(s.level5(), nullptr);
    EXPECT_TRUE(s.LayerShown(*s.parts.chatWindow)) << "the level opens the chat";
    EXPECT_FALSE(s.level5()->canvas->enabled());
    const std::vector<eng::SpritePtr> own = s.Pictures();
    const eng::SpritePtr virus = s.level5()->VirusSprite;

    // The "new account" sends the 2000 edition; its link lets the virus in.
    ASSERT_TRUE(s.RunUntil(
        [&] { return s.BubbleWithLink(Level5::kVirusLink, leveltest::kFakeFriendId); }, 20.0));
    EXPECT_EQ(s.parts.chatWindow->nowChatFriend->friendId, leveltest::kFakeFriendId);
    s.ClickTheVirusLink();
    EXPECT_EQ(s.Beach(), nullptr) << "the link only plays the contact's garbled gloating";
    ASSERT_TRUE(s.RunUntil([&] { return s.ScreenBlack(); }, 20.0)) << "the screen goes black";
    s.WaitForTheVirus();
    EXPECT_EQ(s.CountSound("Dangerous"), 1u);
    for (const auto& picture : s.Pictures())
        EXPECT_EQ(picture, virus) << "every icon and the assistant wear the virus";

    // Level 1's answer, set through the garbled dialog by the rows it keeps.
    s.SetCompatibility(true, CompatibilityMode::windos97);
    s.LaunchBeach();
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 3.0)) << "the warning comes up";
    EXPECT_EQ(s.warn().appName->text(), "锟斤拷锟斤拷2000 烫烫");
    EXPECT_EQ(s.warn().warnText->text(), s.Warning(Level5::kWarnNoRun).WarnText);
    // Nothing gets past the failure screen but its button.
    EXPECT_FALSE(s.d.ClickOn(s.Beach()->gameObject()));
    s.ClickOn(*s.warn().button);
    EXPECT_FALSE(s.WarnUp());
    EXPECT_FALSE(s.level5()->canvas->enabled()) << "back on the desktop";

    // The browser now shows the thread about the virus.
    s.DoubleClick(*s.Icon(1));
    ASSERT_TRUE(s.RunUntil([&] { return s.LayerShown(*s.parts.browser); }, 1.0));
    EXPECT_EQ(s.ForumTitle(), s.PostTitle(Level5::kVirusPost));
    s.ClickOn(*s.parts.browser->gameObject().FindDeep("CloseButton"));
    EXPECT_FALSE(s.LayerShown(*s.parts.browser));

    // As the thread works it out: the system the virus was written on.
    s.SetCompatibility(true, CompatibilityMode::windosXP);
    s.LaunchBeach();
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown(s.level5()->successImage.get()); }, 2.0))
        << "the game runs";
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 3.0)) << "the panel fades in";
    EXPECT_FALSE(s.WarnUp());
    EXPECT_EQ(s.CountSound("Warn"), 1u);
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    const auto rows = s.Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("秏曊孒   ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], "弹炪孒   1佽蕔措");
    EXPECT_EQ(rows[2].rfind("击蹆孒   ", 0), 0u) << rows[2];
    EXPECT_EQ(rows[3].rfind("凗毇孒   ", 0), 0u) << rows[3];
    EXPECT_EQ(rows[4].rfind("憾媣孒   ", 0), 0u) << rows[4];

    // 下一关: the pictures and labels are the computer's own again, and the next level is
    // asked for.
    eng::Log::Clear();
    s.ClickOn(*s.plate().button);
    s.d.Frames(1);
    EXPECT_EQ(s.Pictures(), own);
    EXPECT_EQ(s.LabelTexts(), game::DesktopLayout::PropertyCaptions());
    EXPECT_EQ(s.Beach(), nullptr) << "level 5's game leaves the desktop with it";
    const game::BasicLevel* next = s.parts.levelManager->currentLevel();
    EXPECT_FALSE(eng::Log::Contains("没有下一关！"));
    ASSERT_NE(next, nullptr) << "the button loads level " << kNextLevel;
    EXPECT_EQ(next->levelId, kNextLevel);
}
