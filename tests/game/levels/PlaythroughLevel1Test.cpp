// Level 1 played from start to end the way a player plays it: every step is a pointer event at
// a screen point of the real game scene, and every check is of what the screen shows.

#include <gtest/gtest.h>

#include "tests/game/levels/LevelScene.hpp"

using game::CompatibilityMode;
using leveltest::LevelScene;

namespace {

const char* kWelcome = "您好，我是您的智能助手!<br>您收到了一条信息，请点击蓝色的选项以回复！";
const char* kInstalled =
    "新安装的游戏会自动出现在这里！双击或鼠标中键可以直接打开，右键或长按可以展开菜单。";
const char* kNotRunning =
    "此程序是否正常运行？<br>是——正常运行<br>否——启动兼容性疑难解答<br>哈哈，开个玩笑，这里没有"
    "疑难解答，你的程序也没有正常运行。";
const char* kLookInTheBrowser = "您可在浏览器中寻找解决方案。";

// The game running and the panel faded in; the panel's button leads on to level 2.
void SucceedAndGoOn(LevelScene& s, const std::string& errorsRow) {
    ASSERT_TRUE(s.RunUntil([&] { return s.level()->successImage->enabled(); }, 3.0))
        << "the game shows itself running";
    EXPECT_FALSE(s.WarnShown());
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelClickable(); }, 4.0)) << "the panel fades in";
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    const auto rows = s.PanelRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("耗费了   ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], errorsRow);
    EXPECT_EQ(rows[2].rfind("击退了   ", 0), 0u) << rows[2];
    EXPECT_EQ(rows[3].rfind("摧毁了   ", 0), 0u) << rows[3];
    EXPECT_EQ(rows[4].rfind("回忆了   ", 0), 0u) << rows[4];

    eng::Log::Clear();
    s.ClickOn(*s.Panel()->button);
    s.d.Frames(1);
    EXPECT_FALSE(eng::Log::Contains("没有下一关！"));
    const game::BasicLevel* next = s.parts.levelManager->currentLevel();
    ASSERT_NE(next, nullptr) << "the button loads level 2";
    EXPECT_EQ(next->levelId, 2);
    EXPECT_EQ(next->gameObject().name(), "Level2(Clone)");
    EXPECT_EQ(s.level(), nullptr) << "level 1 is no longer the current level";
    EXPECT_EQ(s.Game(), nullptr) << "level 1's game leaves the desktop with it";
    EXPECT_EQ(s.IconCount(3), 0) << "level 2's game waits for its link";
}

}  // namespace

TEST(Playthrough, Level1RightSettingTheFirstTime) {
    LevelScene s;
    ASSERT_NE(s.level(), nullptr);
    EXPECT_TRUE(s.LayerShown(*s.parts.chatWindow)) << "the level opens the chat";
    EXPECT_FALSE(s.LayerShown(*s.parts.browser)) << "the forum waits in the hidden browser";
    EXPECT_FALSE(s.LevelLayerShown());

    ASSERT_TRUE(s.RunUntil([&] { return !s.Replies().empty(); }, 15.0));
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.0));
    EXPECT_EQ(s.PetSays(), kWelcome);
    s.ChatUntilTheLink(0);
    EXPECT_FALSE(s.PetSays() == kWelcome && s.PetShown()) << "the reply sent the pet away";

    s.InstallTheGame();
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.Game()->titleText->text(), "沙滩<br>登陆战");
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.0));
    EXPECT_EQ(s.PetSays(), kInstalled);

    s.SetCompatibility(true, CompatibilityMode::windos97);
    s.Launch();
    EXPECT_TRUE(s.LevelLayerShown()) << "the screen goes black";
    EXPECT_EQ(s.d.TopAt(s.d.ScreenPointOf(s.Icon(0)->gameObject())),
              &s.level()->blackScreen->gameObject())
        << "the black screen covers the desktop";
    SucceedAndGoOn(s, "弹出了   0次报错");
    EXPECT_EQ(s.CountSound("Warn"), 0u);
}

TEST(Playthrough, Level1WrongSettingFirstThenTheForumsAnswer) {
    LevelScene s;
    s.ChatUntilTheLink(1);
    s.InstallTheGame();

    // Launched as installed: compatibility off.
    s.Launch();
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnShown(); }, 3.0)) << "the warning comes up";
    EXPECT_TRUE(s.LevelLayerShown());
    EXPECT_FALSE(s.level()->successImage->enabled());
    EXPECT_EQ(s.CountSound("Warn"), 1u);
    const game::Warn& warn = *s.WarnDialog();
    EXPECT_EQ(warn.appName->text(), "沙滩登陆战");
    EXPECT_EQ(warn.appIcon->sprite, s.Game()->iconImage->sprite);
    EXPECT_EQ(warn.warnText->text(), s.level()->warnSo->WarnDatas.at(1).WarnText);
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown() && s.PetSays() == kNotRunning; }, 1.5))
        << "the pet jokes about the trouble-shooter";

    // Nothing gets past the failure screen but its button.
    EXPECT_FALSE(s.d.ClickOn(s.Game()->gameObject()));
    s.d.Seconds(3.0);  // the pet's joke is over
    s.ClickOn(*warn.button);
    EXPECT_FALSE(s.WarnShown());
    EXPECT_FALSE(s.LevelLayerShown()) << "back on the desktop";
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.5));
    EXPECT_EQ(s.PetSays(), kLookInTheBrowser);
    s.d.Seconds(3.6);  // the hint goes

    // The forum thread sits in the browser.
    s.DoubleClick(*s.Icon(1));
    ASSERT_TRUE(s.RunUntil([&] { return s.LayerShown(*s.parts.browser); }, 1.0));
    EXPECT_NE(s.parts.browser->gameObject().FindDeep("CloseButton"), nullptr);
    s.ClickOn(*s.parts.browser->gameObject().FindDeep("CloseButton"));
    EXPECT_FALSE(s.LayerShown(*s.parts.browser));

    // The system of the game's own year, as the thread lets one work out.
    s.SetCompatibility(true, CompatibilityMode::windos97);
    s.Launch();
    SucceedAndGoOn(s, "弹出了   1次报错");
    EXPECT_EQ(s.CountSound("Warn"), 1u);
}
