/*
 * Tests the manager that keeps one current level, replaces it by id and passes chat replies and
 * link clicks on to it. Loading tears the old level down first, which takes its icons and browser
 * pages with it, and then makes a copy from the first entry with the requested id. The current
 * level changes at once, but the old object lives on until the frame ends. Tests that look at
 * destroyed objects or level names therefore often run a frame before they check.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/browser/BrowserLayout.hpp"
#include "tests/game/flow/FlowScene.hpp"

using namespace flowtest;
using eng::Log;

TEST(FlowLevelManager, StartPutsChatAndBrowserFirstAndTheirLaunchesOpenThem) {
    FlowScene s;
    ASSERT_NE(s.level(), nullptr);
    EXPECT_EQ(s.LevelNames(), (std::vector<std::string>{"Level1(Clone)"}));
    EXPECT_EQ(s.level()->initCount, 1);
    EXPECT_EQ(s.level()->GetLevelManager(), s.manager);
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(s.CountSound("AddApp"), 0u);  // the permanent icons are silent

    // The test level answers this link by installing its apps, which is how these tests get icons
    // that belong to the level.
    s.manager->OnHyperLinkClick("install");  // the level installs its games after them
    s.driver.Frames(1);
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(s.ColumnIds(), (std::vector<int>{0, 1, 2, 3}));

    // Middle click launches at once (the desktop's own path), at the icons' screen points.
    EXPECT_FALSE(s.ChatOpen());
    s.driver.Click(s.driver.ScreenPointOf(s.desk->GetApplicationById(0)->gameObject()),
                   eng::PointerButton::Middle);
    EXPECT_TRUE(s.ChatOpen());
    EXPECT_FALSE(s.BrowserOpen());
    s.driver.Click(s.driver.ScreenPointOf(s.desk->GetApplicationById(1)->gameObject()),
                   eng::PointerButton::Middle);
    EXPECT_TRUE(s.BrowserOpen());
    EXPECT_TRUE(s.ChatOpen());
    EXPECT_EQ(s.CountSound("Open"), 2u);
}

TEST(FlowLevelManager, StartLoadsTheLevelOfStartLoadLevel) {
    // The scene is created without starting the manager, because startLoadLevel has to be set
    // before the first frame, when the start reads it.
    FlowScene s(DefaultLevels(), false);
    s.manager->startLoadLevel = 3;
    s.driver.Frames(1);
    EXPECT_EQ(s.LevelNames(), (std::vector<std::string>{"Level3(Clone)"}));
}

TEST(FlowLevelManager, RepliesAndLinksGoToTheCurrentLevelOnly) {
    FlowScene s;
    TestLevel* first = s.level();
    s.manager->OnChatReplyClick(7);
    s.manager->OnHyperLinkClick("forum");
    EXPECT_EQ(first->replies, (std::vector<int>{7}));
    EXPECT_EQ(first->links, (std::vector<std::string>{"forum"}));

    s.manager->LoadLevelById(2);
    TestLevel* second = s.level();
    ASSERT_NE(second, first);
    s.manager->OnChatReplyClick(8);
    // The reply 8 must not reach the replaced level, whose list still holds just the 7 from
    // before.
    EXPECT_EQ(first->replies, (std::vector<int>{7}));  // still readable until the frame ends
    EXPECT_EQ(second->replies, (std::vector<int>{8}));
}

TEST(FlowLevelManager, LoadingTheCurrentIdGivesAFreshCopy) {
    FlowScene s;
    TestLevel* old = s.level();
    s.manager->OnHyperLinkClick("install");
    s.manager->OnChatReplyClick(3);
    eng::Handle<TestLevel> oldHandle(old);
    // Noted before the reload, since the count runs on over the whole scene and is not reset by a
    // new level.
    const size_t addSounds = s.CountSound("AddApp");
    ASSERT_EQ(addSounds, 2u);

    s.manager->LoadLevelById(1);
    TestLevel* fresh = s.level();
    ASSERT_NE(fresh, nullptr);
    // Both pointers are valid to compare here because the old copy is not destroyed until the
    // frame below.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->initCount, 1);
    EXPECT_TRUE(fresh->replies.empty());
    EXPECT_TRUE(fresh->links.empty());
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1}));  // the old copy's icons went with it
    s.driver.Frames(1);
    EXPECT_FALSE(oldHandle);
    EXPECT_EQ(s.LevelNames(), (std::vector<std::string>{"Level1(Clone)"}));

    // The fresh copy installs its games again, each with its sound.
    s.manager->OnHyperLinkClick("install");
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1, 2, 3}));
    // Two more sounds make four: the icons were really deleted with the old copy, as icons still
    // present would have been skipped in silence.
    EXPECT_EQ(s.CountSound("AddApp"), addSounds + 2);
}

TEST(FlowLevelManager, UnknownIdLeavesNoLevelAndDropsLaterClicks) {
    FlowScene s;
    // Level 3 installs app 5, so there is an icon and an open browser for the failed load to clean
    // up.
    s.manager->LoadLevelById(3);
    s.manager->OnHyperLinkClick("install");
    s.explorer->ShowExplorer();
    ASSERT_EQ(s.IconIds(), (std::vector<int>{0, 1, 5}));
    ASSERT_FALSE(Log::Contains("没有下一关！"));

    s.level()->OnCompleteLevel();  // level 3 goes on to 4, which no entry carries
    // The old level is torn down even though nothing replaces it: no level is current, its icon is
    // gone and the browser is closed.
    EXPECT_EQ(Log::Count("没有下一关！"), 1u);
    EXPECT_EQ(s.manager->currentLevel(), nullptr);
    EXPECT_FALSE(s.BrowserOpen());
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1}));
    s.driver.Frames(1);
    EXPECT_TRUE(s.LevelNames().empty());

    // The line count is compared afterwards, so any message at all from the dropped clicks would
    // fail the test, whatever its text.
    const size_t logLines = Log::Lines().size();
    s.manager->OnChatReplyClick(1);
    s.manager->OnHyperLinkClick("install");
    s.driver.Frames(1);
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Log::Lines().size(), logLines);  // dropped silently

    s.manager->LoadLevelById(2);  // a later load works again
    EXPECT_EQ(s.LevelNames(), (std::vector<std::string>{"Level2(Clone)"}));
}

TEST(FlowLevelManager, TheFirstEntryOfAnIdWins) {
    // Two entries share the id 3 and differ only in name, which shows which of them was used.
    FlowScene s({{1, TestLevel::MakeTemplate("Start", 1, {}, 3)},
                 {3, TestLevel::MakeTemplate("ThreeA", 3, {}, 0)},
                 {3, TestLevel::MakeTemplate("ThreeB", 3, {}, 0)}});
    // The second round reloads 3 while 3 is current, and must choose the same entry again.
    for (int i = 0; i < 2; ++i) {
        s.manager->LoadLevelById(3);
        s.driver.Frames(1);
        EXPECT_EQ(s.LevelNames(), (std::vector<std::string>{"ThreeA(Clone)"}));
    }
}

TEST(FlowLevelManager, LoadingClosesTheBrowserAndThePropertyDialog) {
    FlowScene s;
    s.manager->OnHyperLinkClick("install");
    s.explorer->ShowExplorer();
    s.browser->titleTemplate = game::BrowserLayout::TitleTemplate({});
    // The browser needs a title template and page data of its own before AddPageById can open a
    // page.
    s.explorer->webpagesData = {
        {0, "http://a.test/", "A", game::BrowserLayout::ArticlePageTemplate({}, {})}};
    ASSERT_TRUE(s.explorer->AddPageById(0));
    // The dialog is opened on an icon that the load is about to delete, so it must not stay open
    // on a removed icon.
    s.desk->ShowProperty(s.desk->GetApplicationById(2));
    ASSERT_TRUE(s.BrowserOpen());
    ASSERT_TRUE(s.PropertyOpen());
    Log::Clear();

    s.manager->LoadLevelById(2);
    EXPECT_FALSE(s.BrowserOpen());
    EXPECT_FALSE(s.PropertyOpen());
    EXPECT_TRUE(s.browser->existWebpages.empty());  // the old level emptied the browser
    EXPECT_FALSE(s.ChatOpen());
}

TEST(FlowLevelManager, TemplateWithoutALevelIsReportedByName) {
    // The template builds an object with no level on it. The entry for the id is found, so the
    // report names the template instead of saying that there is no next level.
    FlowScene s({{1, eng::Template(
                         "NotALevel", [](eng::GameObject&) {}, false)}});
    EXPECT_EQ(s.manager->currentLevel(), nullptr);
    EXPECT_TRUE(Log::Contains("NotALevel"));
    EXPECT_FALSE(Log::Contains("没有下一关！"));
    s.driver.Frames(1);
    EXPECT_TRUE(s.LevelNames().empty());
    s.manager->OnChatReplyClick(1);  // no level: nothing happens
}

TEST(FlowLevelManager, ASecondManagerRemovesItself) {
    FlowScene s;
    // Created while the first manager exists: the instance stays the first one, and the newcomer
    // is gone after two frames.
    eng::Handle<game::LevelManager> second(&s.MakeManager("SecondManager", DefaultLevels()));
    EXPECT_EQ(game::LevelManager::instance(), s.manager);
    s.driver.Frames(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(s.world.Find("SecondManager"), nullptr);
    // The second manager must leave no trace: no repeated permanent icons and no second copy of
    // level 1.
    EXPECT_EQ(s.IconIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(s.LevelNames(), (std::vector<std::string>{"Level1(Clone)"}));
}

// A level that tears itself down (not through the manager) stops being current at once: the
// replies and links of the rest of the frame reach nothing.
TEST(FlowLevelManager, ALevelTearingDownIsNoLongerCurrent) {
    FlowScene s;
    TestLevel* level = s.level();
    ASSERT_NE(level, nullptr);
    level->DestroyLevel();
    EXPECT_EQ(s.manager->currentLevel(), nullptr);
    // The level object still exists until the frame ends, so its lists can be read to show that
    // neither call arrived.
    s.manager->OnChatReplyClick(7);
    s.manager->OnHyperLinkClick("forum");
    EXPECT_TRUE(level->replies.empty());
    EXPECT_TRUE(level->links.empty());
    s.driver.Frames(1);
    EXPECT_EQ(s.manager->currentLevel(), nullptr);
}
