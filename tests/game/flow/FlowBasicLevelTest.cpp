/*
 * Exercises what a level does with its icons, its teardown, its time text and its delayed pet
 * hints. A level keeps its own list of the icons it installed, and lookups and deletion go through
 * that list, so the tests compare it with the icons on the desktop. Removal from lists shows at
 * once, while destroyed objects go when a frame ends, which is why some checks come after a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/browser/BrowserLayout.hpp"
#include "tests/game/flow/FlowScene.hpp"

using namespace flowtest;
using eng::Log;
using game::BasicLevel;

TEST(FlowBasicLevel, AddAppsTwiceInstallsOnce) {
    FlowScene s;
    TestLevel* level = s.level();
    level->AddApps();
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(s.CountSound("AddApp"), 2u);
    game::App* first = level->GetFirstApp();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->appId, 2);

    // Both ids are already on the desktop, so the second call creates nothing, plays no sound and
    // keeps the same first icon.
    level->AddApps();
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(s.CountSound("AddApp"), 2u);
    EXPECT_EQ(level->GetFirstApp(), first);

    level->DeleteAllApps();  // exactly the two it installed go
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(level->GetFirstApp(), nullptr);
}

TEST(FlowBasicLevel, IconsOfOtherOriginAreNeitherTakenNorDeleted) {
    FlowScene s;
    // Installed through the desktop and not through the level, so it never enters the level's
    // list.
    game::App* foreign = s.desk->IfNoExistAddApp(3);  // e.g. left by another level
    ASSERT_NE(foreign, nullptr);
    TestLevel* level = s.level();
    level->AddApps();
    // Only 2 is new, and it lands after the foreign 3. The level would otherwise have installed 2
    // and then 3.
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_TRUE(level->CheckIfAppExist(2));
    EXPECT_FALSE(level->CheckIfAppExist(3));
    EXPECT_EQ(level->GetAppById(3), nullptr);

    level->DeleteAllApps();
    // The column arranges its icons as frames run, so one passes before the column is read.
    s.driver.Frames(1);
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(s.ColumnIds(), (std::vector<int>{0, 1, 3}));
}

TEST(FlowBasicLevel, AddAppTakesAnyIconIntoTheList) {
    FlowScene s;
    TestLevel* level = s.level();
    // This id is not among the level's own; being handed to AddApp is enough for the level to find
    // the icon and later delete it.
    game::App* own = s.desk->CreateAnApplication(game::AppData(9, "Simulator", nullptr));
    level->AddApp(own);
    EXPECT_EQ(level->GetAppById(9), own);
    EXPECT_EQ(level->GetFirstApp(), own);
    level->DeleteAllApps();
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1}));
}

TEST(FlowBasicLevel, FirstAppOperationsReportMisuse) {
    // The first level has no apps to install. The second has 4 and 42, and the catalogue has no
    // entry for 42.
    FlowScene s({{1, TestLevel::MakeTemplate("Empty", 1, {}, 2)},
                 {2, TestLevel::MakeTemplate("Unknown", 2, {4, 42}, 3)}});
    TestLevel* empty = s.level();
    // With nothing to return or install, both calls log a message and give null.
    EXPECT_EQ(empty->GetFirstApp(), nullptr);
    EXPECT_TRUE(Log::Contains("在没有app的情况下却依然调用了GetFirstApp"));
    EXPECT_EQ(empty->AddFirstApp(), nullptr);
    EXPECT_TRUE(Log::Contains("当前关卡没有增加的app却依然调用了AddFirstApp"));
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1}));

    s.manager->LoadLevelById(2);
    TestLevel* level = s.level();
    game::App* app = level->AddFirstApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->appId, 4);
    EXPECT_EQ(level->GetFirstApp(), app);
    EXPECT_EQ(level->AddFirstApp(), nullptr);  // already there: nothing more
    // Icon 4 exists already and is skipped. The placeholder made for 42 carries the id -1, and as
    // it is in the level's list, DeleteAllApps removes it too.
    level->AddApps();  // an id the catalogue lacks still gives an icon, the placeholder
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1, 4, -1}));
    EXPECT_EQ(s.desk->applications.back()->titleText->text(), "找不到对应AppData");
    level->DeleteAllApps();
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1}));
}

TEST(FlowBasicLevel, DestroyLevelWithNoIconsStillEmptiesTheBrowserAndGoes) {
    FlowScene s;
    // A handle turns false once its object is destroyed, so it can still be tested after the level
    // is gone, when a raw pointer could not be used.
    eng::Handle<TestLevel> level(s.level());
    // A page open in the browser: the level's going closes it.
    s.browser->titleTemplate = game::BrowserLayout::TitleTemplate({});
    s.explorer->webpagesData = {
        {0, "http://a.test/", "A", game::BrowserLayout::ArticlePageTemplate({}, {})}};
    ASSERT_TRUE(s.explorer->AddPageById(0));
    eng::Handle<eng::GameObject> page = s.browser->existWebpages.front()->contentObject;
    Log::Clear();
    level->DestroyLevel();
    // The browser's list is empty straight after the call, but the page object itself is only
    // checked after the next frame.
    EXPECT_TRUE(s.browser->existWebpages.empty());
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1}));
    s.driver.Frames(1);
    EXPECT_FALSE(level);
    EXPECT_FALSE(page);
    EXPECT_TRUE(s.LevelNames().empty());
    EXPECT_EQ(s.world.Find("LevelCanvas"), nullptr);  // its UI layer went with it
}

TEST(FlowBasicLevel, TimeStrings) {
    // Fractions are cut off towards zero and a seconds part of zero is left out: 75.9 becomes 75,
    // giving 1 and 15, while 120 gives minutes only. A negative time has the sign on both parts. A
    // huge one stops at 2147483647 seconds, which is 35791394 minutes and 7 seconds.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {75.9f, "1分钟15秒"},     {59.2f, "0分钟59秒"},
        {120.f, "2分钟"},         {0.4f, "0分钟"},
        {3599.99f, "59分钟59秒"}, {3600.f, "60分钟"},
        {61.f, "1分钟1秒"},       {7322.5f, "122分钟2秒"},
        {-75.9f, "-1分钟-15秒"},  {1e12f, "35791394分钟7秒"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BasicLevel::GetTimeStrByFloat(c.seconds), c.text) << c.seconds;
}

TEST(FlowBasicLevel, DelayedHintShowsAfterItsWait) {
    FlowScene s;
    TestLevel* level = s.level();
    const glm::vec3 at{1100.f, 300.f, 0.f};  // a clear place: the pet stands as asked
    // Started first but due later, so the hint with no wait is shown before this one and then
    // replaced by it.
    level->StartRoutine(level->WaitAndShowPet(0.5f, 3.f, at, "点击<color=#DF2020>蓝色</color>"));
    level->StartRoutine(level->WaitAndShowPet(0.f, 8.f, at, "zero"));
    EXPECT_EQ(s.CountSound("PetMessage"), 0u);  // even a wait of 0 lets the frame finish
    EXPECT_EQ(s.pet->fadeGroup->alpha, 0.f);
    s.driver.Frames(1);
    EXPECT_EQ(s.CountSound("PetMessage"), 1u);
    EXPECT_EQ(s.pet->PetText->text(), "zero");
    EXPECT_GT(s.pet->fadeGroup->alpha, 0.f);
    // Frames last 0.02 s, so this reaches 0.48 s, just short of the 0.5 s wait; the next two
    // frames carry it past.
    s.driver.Seconds(0.46);
    EXPECT_EQ(s.CountSound("PetMessage"), 1u);
    s.driver.Seconds(0.04);
    EXPECT_EQ(s.CountSound("PetMessage"), 2u);
    EXPECT_EQ(s.pet->PetText->text(), "点击<color=#DF2020>蓝色</color>");
    EXPECT_EQ(s.pet->rectTrans->position(), at);
    // Shown for 3 s (the newer hint's time, not the first one's 8 s), then faded out.
    s.driver.Seconds(2.9);
    EXPECT_EQ(s.pet->fadeGroup->alpha, 1.f);
    s.driver.Seconds(0.7);
    EXPECT_EQ(s.pet->fadeGroup->alpha, 0.f);
}

TEST(FlowBasicLevel, DelayedHintDiesWithItsLevel) {
    FlowScene s;
    TestLevel* level = s.level();
    // The routine runs on the level, so replacing the level at 0.2 s ends it before its 0.5 s wait
    // is over. The following second would have been long enough for the hint to appear.
    level->StartRoutine(level->WaitAndShowPet(0.5f, 3.f, {0.f, 0.f, 0.f}, "never"));
    s.driver.Seconds(0.2);
    s.manager->LoadLevelById(2);
    s.driver.Seconds(1.0);
    EXPECT_EQ(s.CountSound("PetMessage"), 0u);
    EXPECT_EQ(s.pet->PetText->text(), "");
    EXPECT_EQ(s.pet->fadeGroup->alpha, 0.f);
}
