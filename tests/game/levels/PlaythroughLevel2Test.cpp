// Level 2 played from its start to its end the way a player plays it: every step is a pointer
// event at a screen point of the real game scene, and every check is of what the screen shows.

#include <gtest/gtest.h>

#include "game/browser/ExplorerManager.hpp"
#include "game/browser/TiebaController.hpp"
#include "tests/game/levels/Level2Scene.hpp"

using leveltest::Level2Scene;
using leveltest::View;

TEST(Playthrough, Level2WrongSettingFirstThenTheForumsAnswer) {
    Level2Scene s;
    ASSERT_NE(s.level2(), nullptr);
    EXPECT_TRUE(s.LayerShown(*s.parts.chatWindow)) << "the level opens the chat";
    EXPECT_FALSE(s.LayerShown(*s.parts.browser)) << "the forum waits in the hidden browser";
    EXPECT_FALSE(s.level2()->canvas->enabled());
    EXPECT_FALSE(s.level2()->blackBackGroundCanvas->enabled());
    const View start = s.view();

    s.ClickTheFarmLink();
    ASSERT_NE(s.Farm(), nullptr) << "the link installs the game";
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.Farm()->titleText->text(), "农庄<br>帝国");

    // Launched as installed: the wrong setting.
    s.LaunchFarm();
    EXPECT_EQ(s.view().halfHeight, start.halfHeight * 0.5f) << "the view is magnified";
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 3.5)) << "the warning comes up";
    EXPECT_EQ(s.CountSound("Warn"), 1u);
    EXPECT_EQ(s.view().halfHeight, start.halfHeight * 2.f) << "the view has shrunk to half";
    EXPECT_EQ(s.warn().appName->text(), "农庄帝国");
    EXPECT_EQ(s.warn().warnText->text(), s.WarnText(game::Level2::kWarnCompatibility))
        << "the icon arrives without compatibility";
    // Nothing gets past the failure screen but its button, anywhere on the screen.
    EXPECT_FALSE(s.d.ClickOn(s.Farm()->gameObject()));
    for (glm::vec2 corner : {glm::vec2(2.f, 2.f), glm::vec2(1918.f, 1078.f)}) {
        const eng::GameObject* top = s.d.TopAt(corner);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->IsChildOf(&s.level2()->blackBackGroundCanvas->gameObject()))
            << top->path();
    }
    s.ClickOn(*s.warn().button);
    EXPECT_FALSE(s.WarnUp());
    EXPECT_EQ(s.view(), start) << "back on the desktop as it was";
    EXPECT_FALSE(s.level2()->blackBackGroundCanvas->enabled());

    // The forum thread about the game sits in the browser.
    s.DoubleClick(*s.Icon(1));
    ASSERT_TRUE(s.RunUntil([&] { return s.LayerShown(*s.parts.browser); }, 1.0));
    const game::TiebaController* thread = s.parts.explorer->GetTiebaController();
    ASSERT_NE(thread, nullptr);
    std::string title;
    for (const auto& post : leveltest::RealContent::Get().game->browser.forum->postData)
        if (post.postId == 1) title = post.MainTitleText;
    EXPECT_EQ(thread->titleText->text(), title) << "thread 1 is on view";
    EXPECT_NE(title.find("农庄帝国"), std::string::npos);
    ASSERT_NE(s.parts.browser->gameObject().FindDeep("CloseButton"), nullptr);
    s.ClickOn(*s.parts.browser->gameObject().FindDeep("CloseButton"));
    EXPECT_FALSE(s.LayerShown(*s.parts.browser));

    // As the thread works it out: compatibility, and the box that keeps the system out.
    s.SetFarmSettings(true, true);
    s.LaunchFarm();
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown(s.level2()->gameImage.get()); }, 1.0))
        << "the title shows";
    EXPECT_EQ(s.view(), start);
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown(s.level2()->successImage.get()); }, 1.5))
        << "the game fades in";
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 4.0)) << "the panel fades in";
    EXPECT_FALSE(s.WarnUp());
    EXPECT_EQ(s.CountSound("Warn"), 1u);
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    const auto rows = s.Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("耗费了   ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], "弹出了   1次报错");
    EXPECT_EQ(rows[2].rfind("建造了   ", 0), 0u) << rows[2];
    EXPECT_EQ(rows[3].rfind("轮种了   ", 0), 0u) << rows[3];
    EXPECT_EQ(rows[4].rfind("回忆了   ", 0), 0u) << rows[4];

    // 下一关: level 3.
    eng::Log::Clear();
    s.ClickOn(*s.plate().button);
    s.d.Frames(1);
    EXPECT_FALSE(eng::Log::Contains("没有下一关！"));
    const game::BasicLevel* next = s.parts.levelManager->currentLevel();
    ASSERT_NE(next, nullptr) << "the button loads level 3";
    EXPECT_EQ(next->levelId, 3);
    EXPECT_EQ(next->gameObject().name(), "Level3(Clone)");
    EXPECT_EQ(s.Farm(), nullptr) << "level 2's game leaves the desktop with it";
    EXPECT_EQ(s.view(), start);
}
