// Level 3's content: the shipped level file, its chat and its forum thread, and broken level
// files that report every problem with the file and the JSON path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/levels/ContentFixtures.hpp"
#include "tests/game/levels/Level3Scene.hpp"
#include "tests/game/support/TempContent.hpp"

using leveltest::Apps;
using leveltest::Icons;
using leveltest::Level3Content;
using leveltest::RealContent;

// Level 3's content is tested both as shipped and from small files written to a temporary folder.
// The shipped part follows the level's entry to its data, chat segment and forum thread. The
// temporary part sends levels.json and l3.json through LevelListLoader::LoadFile, which gathers
// problems in a list and still returns a level. The last test instantiates the resulting template
// in an empty world and reads the values back from the Level3 component.
TEST(LevelContent, TheShippedFilesMakeLevelThreeWithItsChatAndThread) {
    const RealContent& real = RealContent::Get();
    // The test dereferences real.game further down, so a failed load has to end it here, with the
    // loader's report as the message.
    ASSERT_TRUE(real.game && real.problems.empty()) << real.problems.Report();
    const game::LevelData* entry = nullptr;
    for (const auto& level : real.levels)
        if (level.levelId == 3) entry = &level;
    ASSERT_NE(entry, nullptr) << "content/levels.json lists level 3";
    EXPECT_EQ(entry->levelTemplate.name(), "Level3");

    const game::Level3Data& level = Level3Content();
    ASSERT_FALSE(level.ApplistId.empty());
    EXPECT_EQ(level.ApplistId.front(), game::Level3::kGameAppId);
    EXPECT_EQ(real.game->applications->GetAppDataById(4).AppName, "废土<br>漫游者");
    ASSERT_EQ(level.contentIcons.size(), 5u);
    for (const auto& icon : level.contentIcons)
        EXPECT_TRUE(icon.sprite);
    ASSERT_TRUE(level.gameSprite && level.launcherSprite && level.launcherButtonSprite);
    // Cross-multiplying avoids integer division: 640 by 480 gives 1920 on both sides, while a
    // width of 641 would give 1923 and fail.
    EXPECT_EQ(level.gameSprite->width * 3, level.gameSprite->height * 4)
        << "a 4:3 picture of an old game";
    // The correct setting is one the player can choose, and differs from a new icon's in each
    // of the three fields the check reads.
    const game::PropertySetting& first = real.game->desktop.iconSetting;
    // If one of these fields already matched on a new icon, the player could skip that setting and
    // the check on it would go untested.
    EXPECT_NE(level.CorrectSetting.IsCompatibility, first.IsCompatibility);
    EXPECT_NE(level.CorrectSetting.compatMode, first.compatMode);
    EXPECT_NE(level.CorrectSetting.IsRunByAdmin, first.IsRunByAdmin);
    // The mode serves as an index into the dialog's list, so with four modes on offer only 0 to 3
    // can be chosen.
    EXPECT_LT(size_t(level.CorrectSetting.compatMode),
              real.game->desktop.options.compatModes.size());

    // Segment 4 opens the level with 阿青; one of its messages holds the link.
    const game::MessageSo& chat = *real.chat;
    const game::MessageSegment* segment = chat.GetSegmentById(4);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->FriendId, 0);
    EXPECT_FALSE(segment->replyList.empty());
    int links = 0;
    // Each message adds 0 or 1 however often the link occurs in it, so a total of 1 means exactly
    // one message carries it.
    for (int id : segment->messageIdList)
        links += chat.GetMessageById(id)->text.find("<link=\"fo3\">") != std::string::npos;
    EXPECT_EQ(links, 1);

    bool thread = false;
    // The result accumulates over the posts, and one post must satisfy both conditions: id 2 and
    // at least four replies.
    for (const auto& post : real.game->browser.forum->postData)
        thread = thread || (post.postId == 2 && post.replyList.size() >= 4);
    EXPECT_TRUE(thread) << "forum post 2 is level 3's thread";
}

TEST(LevelContent, BrokenLevelThreeFilesReportEveryProblemWithFileAndPath) {
    // The files below are broken on purpose, so echoing their problems would only clutter the test
    // output.
    eng::Log::SetEcho(false);
    struct Case {
        const char* what;
        std::string level3;                 // content/l3.json
        std::vector<std::string> problems;  // each must be among them, and no others
    } cases[] = {
        {"wrong values",
         R"({ "ApplistId": [5, "x", 4],
  "CorrectSetting": { "IsCompatibility": "yes", "compatMode": "windos99", "admin": true },
  "gameImage": "art/none.svg", "launcherImage": "art/unbuilt.svg", "launcherButton": 5,
  "contentIcons": )" +
             Icons(2) + R"(, "warnSo": "w.json" })",
         {"content/l3.json: $.ApplistId[0]: the application catalogue has no AppId 5",
          "content/l3.json: $.ApplistId[1]: expected a whole number",
          "content/l3.json: $.ApplistId: must begin with 4",
          "content/l3.json: $.CorrectSetting.IsCompatibility: expected true or false",
          "content/l3.json: $.CorrectSetting.compatMode: unknown value \"windos99\"",
          "content/l3.json: $.CorrectSetting.admin: unknown field",
          "content/l3.json: $.CorrectSetting.IsRunByAdmin: missing (the level's check compares it)",
          "content/l3.json: $.gameImage: no picture art/none.svg",
          "content/l3.json: $.launcherImage: art/unbuilt.svg has not been rasterised",
          "content/l3.json: $.launcherButton: expected the path of a picture",
          "content/l3.json: $.contentIcons: the completion panel shows 5 rows, so it needs at "
          "least 5 icons (there are 2)",
          "content/l3.json: $.warnSo: unknown field"}},
        {"a correct setting that leaves the checked fields out",
         R"({ "ApplistId": [4], "CorrectSetting": { "IsColorMode": true },
  "gameImage": "art/a.svg", "launcherImage": "art/a.svg", "launcherButton": "art/a.svg",
  "contentIcons": )" +
             Icons(5) + " }",
         {"content/l3.json: $.CorrectSetting.IsCompatibility: missing",
          "content/l3.json: $.CorrectSetting.compatMode: missing",
          "content/l3.json: $.CorrectSetting.IsRunByAdmin: missing"}},
        {"missing fields",
         R"({ "ApplistId": [] })",
         {"content/l3.json: $.ApplistId: must begin with 4",
          "content/l3.json: $.CorrectSetting: missing",
          "content/l3.json: $.gameImage: missing (the picture of the game running)",
          "content/l3.json: $.launcherImage: missing", "content/l3.json: $.launcherButton: missing",
          "content/l3.json: $.contentIcons: missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes into its own TempContent, so its l3.json is read apart from the other
        // cases' files.
        gametest::TempContent temp("level3");
        temp.Write(
            "levels.json",
            R"({ "levels": [ { "levelId": 3, "template": "Level3", "content": "l3.json" } ] })");
        temp.Write("l3.json", c.level3);
        game::ContentAssets assets(temp.content(), temp.assets());
        eng::Problems problems;
        // The cases count on this catalogue knowing AppId 4 but not 5. In the first case 4 is
        // present but stands third, so the rule about the first entry is reported as well.
        const auto levels = game::LevelListLoader::LoadFile(assets, Apps(5), problems);
        EXPECT_EQ(levels.size(), 1u) << "a broken file still makes a level";
        // The count and the search work together: the search finds the expected problems, and the
        // count rules out extra ones. The first case must give 12, the second 3 and the third 6.
        EXPECT_EQ(problems.size(), c.problems.size()) << problems.Report();
        for (const auto& p : c.problems)
            EXPECT_TRUE(problems.Contains(p)) << p << "\n" << problems.Report();
    }
}

TEST(LevelContent, TheLevelThreeTemplateCarriesTheFileOntoTheLevel) {
    gametest::TempContent temp("level3");
    temp.Write("levels.json",
               R"({ "levels": [ { "levelId": 3, "template": "Level3", "content": "l3.json" } ] })");
    // The list has two apps and six icons, one more than the panel's five rows, so a loader that
    // kept only the first app or cut the icons to five would be noticed below.
    temp.Write("l3.json", R"({ "ApplistId": [4, 1],
  "CorrectSetting": { "IsCompatibility": true, "compatMode": "windos97", "IsRunByAdmin": false },
  "gameImage": "art/a.svg", "launcherImage": "art/a.svg", "launcherButton": "art/a.svg",
  "contentIcons": )" + Icons(6) +
                              " }");
    game::ContentAssets assets(temp.content(), temp.assets());
    eng::Problems problems;
    const auto levels = game::LevelListLoader::LoadFile(assets, Apps(5), problems);
    EXPECT_TRUE(problems.empty()) << problems.Report();
    ASSERT_EQ(levels.size(), 1u);

    // The world holds nothing but this copy and no frame is run, so what is read below comes from
    // instantiating the template alone.
    eng::World world;
    eng::GameObject& copy = levels[0].levelTemplate.Instantiate(world);
    auto* level = copy.GetComponent<game::Level3>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(copy.name(), "Level3(Clone)");
    EXPECT_EQ(level->ApplistId, (std::vector<int>{4, 1}));
    EXPECT_EQ(level->contentIcons.size(), 6u);
    // The three checked fields are given a mix of true, a named mode and false, so a flag copied
    // into the wrong place would show.
    EXPECT_TRUE(level->CorrectSetting.IsCompatibility);
    EXPECT_EQ(level->CorrectSetting.compatMode, game::CompatibilityMode::windos97);
    EXPECT_FALSE(level->CorrectSetting.IsRunByAdmin);
    // The && chain stops at the first null, so launchMenu is tested before its buttons are
    // reached. The assertion also protects the dereferences that follow.
    ASSERT_TRUE(level->canvas && level->gameImage && level->launchMenu && level->launchCanvas &&
                level->completePlate && level->launchMenu->LaunchButton &&
                level->launchMenu->ExitButton);
    // The menu and the level must refer to the same canvas object; with two separate ones,
    // enabling the level's canvas would not show the menu's.
    EXPECT_EQ(level->launchMenu->GetCanvas(), level->launchCanvas.get());
    EXPECT_FALSE(level->canvas->enabled()) << "hidden until the game is launched";
    EXPECT_FALSE(level->gameImage->enabled());
    EXPECT_FALSE(level->launchCanvas->enabled()) << "the launcher waits for the icon";
}
