/*
 * Each test gets a freshly built scene, made from a two-icon catalogue and an empty level list,
 * and plays it as a user would. A test looks an icon or widget up, turns it into a screen point,
 * clicks there and lets simulated time run, then reads the state of windows and settings. Clicks
 * gather on an icon until its click window runs out, so the time between steps decides whether a
 * window or the property dialog opens.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/testing/TestDriver.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/widgets/Toggle.hpp"
#include "game/browser/ExplorerController.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/scene/GameScene.hpp"

using namespace eng;
using namespace game;

namespace {

// The whole game scene with a small catalogue and no levels, played through screen points.
struct SceneTest : ::testing::Test {
    World world;
    TestDriver d{world, 0.02};
    GameSceneParts parts;

    void SetUp() override {
        Log::SetEcho(false);
        // Cleared before the build, so a message found later was logged by this test's own scene.
        Log::Clear();
        // A fatal failure here skips the test body, so no test runs without the font.
        ASSERT_TRUE(Fonts::LoadDefault("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
        GameSceneSetup setup;
        auto apps = std::make_shared<ApplicationSo>();
        apps->apps = {AppData(0, "聊聊", nullptr), AppData(1, "网上<br>冲浪", nullptr)};
        setup.apps = apps;
        setup.options.compatModes = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛"};
        setup.options.colorModes = {"8 位色", "16 位色"};
        setup.audio.mode = AudioDeviceOptions::Mode::Null;
        parts = GameScene::Build(world, setup);
        d.Frames(2);  // first frame: icons and the start level; then layout
    }
    App* Icon(int id) { return parts.desktop.desk->GetApplicationById(id); }
    glm::vec2 At(const Component& c) { return d.ScreenPointOf(c.gameObject()); }
};

}  // namespace

TEST_F(SceneTest, StartsWithChatAndBrowserIconsAndNoLevelYet) {
    ASSERT_NE(Icon(0), nullptr);
    ASSERT_NE(Icon(1), nullptr);
    EXPECT_EQ(Icon(0)->gameObject().name(), "App_聊聊");
    EXPECT_LT(Icon(1)->gameObject().transform().position().y,
              Icon(0)->gameObject().transform().position().y)
        << "icons stand in a column, the first on top";
    EXPECT_TRUE(Log::Contains("没有下一关！")) << "no level list yet";
    EXPECT_EQ(parts.levelManager->currentLevel(), nullptr);
}

TEST_F(SceneTest, DoubleClickOnTheBrowserIconOpensItsWindow) {
    auto* browserLayer = parts.browser->GetCanvas();
    ASSERT_NE(browserLayer, nullptr);
    EXPECT_FALSE(browserLayer->enabled());
    d.Click(At(*Icon(1)));
    d.Click(At(*Icon(1)));
    EXPECT_FALSE(browserLayer->enabled()) << "a double click launches when its window runs out";
    // At 0.02 s a frame this is about 30 frames with no third click, which would have asked for
    // the property dialog instead.
    d.Seconds(0.6);
    EXPECT_TRUE(browserLayer->enabled());
}

TEST_F(SceneTest, TripleClickOpensThePropertyDialogAtThePointerAndSavingWorks) {
    Property& dialog = *parts.desktop.property;
    const glm::vec2 p = At(*Icon(0));
    d.Click(p);
    d.Click(p);
    d.Click(p);
    ASSERT_TRUE(dialog.GetCanvas()->enabled());
    auto corners = dialog.rectTrans->GetWorldCorners();
    // World corners run bottom-left, top-left, top-right, bottom-right, so index 1 is the
    // top-left.
    EXPECT_NEAR(corners[1].x, p.x, 1.f) << "top-left corner at the pointer";
    EXPECT_NEAR(corners[1].y, p.y, 1.f);
    EXPECT_EQ(dialog.titleText->text(), "聊聊 属性");

    d.Frames(1);
    d.Click(At(*dialog.RunByAdminToggle));
    EXPECT_TRUE(dialog.RunByAdminToggle->isOn());
    EXPECT_FALSE(Icon(0)->proertySetting->IsRunByAdmin) << "nothing saved before OK";
    d.Click(At(*dialog.DecideButton));
    EXPECT_FALSE(dialog.GetCanvas()->enabled());
    EXPECT_TRUE(Icon(0)->proertySetting->IsRunByAdmin);
}
