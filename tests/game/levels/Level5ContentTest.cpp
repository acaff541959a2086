// Level 5's content: the shipped level file, its chat, its two forum threads and its warning,
// and broken level files that report every problem with the file and the JSON path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/levels/ContentFixtures.hpp"
#include "tests/game/levels/Level5Scene.hpp"
#include "tests/game/support/TempContent.hpp"

using leveltest::Apps;
using leveltest::Level5Content;
using leveltest::List;
using leveltest::RealContent;
using leveltest::Warnings;

// Checks the content as shipped, including links between files that no single file shows: the list
// of levels, the level's own file, the dialog's captions, the chat and the forum. The sizes and
// pointers are asserted first, because later lines index and dereference them.
TEST(LevelContent, TheShippedFilesMakeLevelFiveWithItsChatThreadsAndWarning) {
    const RealContent& real = RealContent::Get();
    ASSERT_TRUE(real.game && real.problems.empty()) << real.problems.Report();
    const game::LevelData* entry = nullptr;
    for (const auto& level : real.levels)
        if (level.levelId == 5) entry = &level;
    ASSERT_NE(entry, nullptr) << "content/levels.json lists level 5";
    EXPECT_EQ(entry->levelTemplate.name(), "Level5");

    const game::Level5Data& level = Level5Content();
    ASSERT_FALSE(level.ApplistId.empty());
    // The first id is the game the virus installs; the level's loader reports a list that begins
    // otherwise.
    EXPECT_EQ(level.ApplistId.front(), game::Level5::kGameAppId);
    ASSERT_EQ(level.contentIcons.size(), 5u);
    ASSERT_TRUE(level.successSprite && level.VirusSprite);
    // Cross-multiplied to stay in whole numbers: 640 x 480 gives 640 * 3 = 1920 and 480 * 4 =
    // 1920, while a division would round.
    EXPECT_EQ(level.successSprite->width * 3, level.successSprite->height * 4)
        << "a 4:3 picture of an old game";
    EXPECT_EQ(level.VirusSprite->width, level.VirusSprite->height) << "it stands in for icons";
    // Five warnings are positions 0 to 4, and the next line reads position 4.
    ASSERT_GE(level.warnSo->GetCount(), 5);
    EXPECT_NE(level.warnSo->WarnDatas[4].WarnText.find("BEACH.EXE"), std::string::npos);

    const auto& captions = game::DesktopLayout::PropertyCaptions();
    // Equal lengths first, as the loop uses one index for both lists. A replaced label that equals
    // its caption would leave that part of the dialog readable.
    ASSERT_EQ(level.propertyTextReplaceList.size(), captions.size());
    for (size_t i = 0; i < captions.size(); ++i)
        EXPECT_NE(level.propertyTextReplaceList[i], captions[i]) << i;
    // A new puzzle: level 1's answer fails here, and the answer is one of the dialog's systems.
    EXPECT_TRUE(level.CorrectSetting.IsCompatibility);
    EXPECT_NE(level.CorrectSetting.compatMode, real.level1.CorrectSetting.compatMode);
    // The system's number doubles as its position in the dialog's list, so one past the end could
    // not be chosen by the player.
    EXPECT_LT(size_t(level.CorrectSetting.compatMode),
              real.game->desktop.options.compatModes.size());

    // Segment 5 opens the level with the fake 阿青 and holds the link once; segment 6 is the
    // same contact's, and nothing but the link plays it.
    const game::MessageSo& chat = *real.chat;
    const game::MessageSegment* link = chat.GetSegmentById(game::Level5::kLinkSegment);
    const game::MessageSegment* virus = chat.GetSegmentById(game::Level5::kVirusSegment);
    ASSERT_TRUE(link && virus);
    EXPECT_EQ(link->FriendId, leveltest::kFakeFriendId);
    EXPECT_EQ(virus->FriendId, leveltest::kFakeFriendId);
    ASSERT_NE(chat.GetFriendById(leveltest::kFakeFriendId), nullptr);
    // Adds one for a message that holds the link, over both segments together. Zero would leave
    // the player nothing to click, and two would offer the link twice.
    int links = 0;
    for (const auto* segment : {link, virus})
        for (int id : segment->messageIdList)
            links += chat.GetMessageById(id)->text.find("<link=\"beachHead2000Virus\">") !=
                     std::string::npos;
    EXPECT_EQ(links, 1);
    // Looks through the replies of the entire chat, not just this contact's: one that led to the
    // virus's segment would start it without a click on the link.
    for (const auto& segment : chat.messageSegmentList)
        for (const auto& reply : segment.replyList)
            EXPECT_NE(reply.nextSegmentId, game::Level5::kVirusSegment) << segment.SegmentId;

    // A thread adds one if it has the right id and at least four replies, so a missing or too
    // short thread leaves the sum below 2.
    int threads = 0;
    for (const auto& post : real.game->browser.forum->postData)
        threads += (post.postId == 3 || post.postId == game::Level5::kVirusPost) &&
                   post.replyList.size() >= 4;
    EXPECT_EQ(threads, 2) << "forum posts 3 (before the virus) and 4 (after it)";
}

// Loads a small level file per case from a temporary content folder and compares the reported
// problems with the expected ones. It then builds the level all the same, because a problem in the
// file must not stop the loader from giving a usable level.
TEST(LevelContent, BrokenLevelFiveFilesReportEveryProblemWithFileAndPath) {
    eng::Log::SetEcho(false);
    // One text for each of the dialog's seven labels and one icon for each of the panel's five
    // rows: the smallest lists that the loader accepts.
    const std::string texts = List(7, R"("锟斤拷")");
    const std::string icons = List(5, R"({ "sprite": "art/a.svg" })");
    struct Case {
        const char* what;
        std::string level5;                 // content/l5.json
        std::vector<std::string> problems;  // each must be among them, and no others
    } cases[] = {
        {"wrong values",
         R"({ "ApplistId": [3, 2],
  "CorrectSetting": { "IsCompatibility": true, "compatMode": "windos2000" },
  "GrayColor": "grey", "propertyTextReplaceList": "锟斤拷",
  "successImage": "art/a.svg", "VirusSprite": "art/none.svg", "warnSo": "w4.json",
  "contentIcons": )" +
             List(4, R"({ "sprite": "art/a.svg" })") + R"(, "startSetting": {} })",
         {"content/l5.json: $.ApplistId: must begin with 2",
          "content/l5.json: $.CorrectSetting.compatMode: unknown value \"windos2000\"",
          "content/l5.json: $.GrayColor: colour \"grey\" is not",
          "content/l5.json: $.propertyTextReplaceList: expected a list",
          "content/l5.json: $.VirusSprite: no picture art/none.svg",
          "content/w4.json: $.WarnDatas: the level uses warnings up to position 4",
          "content/l5.json: $.contentIcons: the completion panel shows 5 rows, so it needs at "
          "least 5 icons (there are 4)",
          "content/l5.json: $.startSetting: unknown field"}},
        {"missing fields",
         R"({ "ApplistId": [2], "CorrectSetting": { "IsCompatibility": true },
  "propertyTextReplaceList": ["锟", "斤"] })",
         {"content/l5.json: $.CorrectSetting.compatMode: missing (the level's check compares it)",
          "content/l5.json: $.GrayColor: missing",
          "content/l5.json: $.propertyTextReplaceList: the property dialog has 7 labels",
          "content/l5.json: $.successImage: missing (the picture of the game running)",
          "content/l5.json: $.VirusSprite: missing (the virus's picture)",
          "content/l5.json: $.warnSo: missing", "content/l5.json: $.contentIcons: missing"}},
        {"a correct file",
         R"({ "ApplistId": [2, 4],
  "CorrectSetting": { "IsCompatibility": false, "compatMode": "windos8" },
  "GrayColor": "#102030", "propertyTextReplaceList": )" +
             texts + R"(, "successImage": "art/a.svg", "VirusSprite": "art/a.svg",
  "warnSo": "w5.json", "contentIcons": )" +
             icons + " }",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gametest::TempContent temp("level5");
        temp.Write(
            "levels.json",
            R"({ "levels": [ { "levelId": 5, "template": "Level5", "content": "l5.json" } ] })");
        temp.Write("l5.json", c.level5);
        // Four warnings end at position 3, so a level that uses position 4 is reported; five are
        // just enough. The case's file picks one by its warnSo field, and the problem is then
        // reported under the warning file's own name.
        temp.Write("w4.json", Warnings(4));
        temp.Write("w5.json", Warnings(5));
        game::ContentAssets assets(temp.content(), temp.assets());
        eng::Problems problems;
        const auto levels = game::LevelListLoader::LoadFile(assets, Apps(5), problems);
        // The equal count and the search below work together: the search finds missing problems,
        // and the count catches extra ones.
        EXPECT_EQ(problems.size(), c.problems.size()) << problems.Report();
        for (const auto& p : c.problems)
            EXPECT_TRUE(problems.Contains(p)) << p << "\n" << problems.Report();

        // A broken file still makes a level, idle until its link.
        ASSERT_EQ(levels.size(), 1u);
        // A new world per case, so the copy made from the template shares nothing with the
        // previous one.
        eng::World world;
        eng::GameObject& copy = levels[0].levelTemplate.Instantiate(world);
        auto* level = copy.GetComponent<game::Level5>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(copy.name(), "Level5(Clone)");
        EXPECT_EQ(level->levelId, 5);
        // Even the file with missing fields must yield these objects, and the lines below
        // dereference them.
        ASSERT_TRUE(level->canvas && level->BlackScreenImage && level->successImage &&
                    level->warn && level->completePlate);
        // The layer is off while its black picture is on, so switching the layer alone turns the
        // screen black. The success picture and the warning wait for a launch.
        EXPECT_FALSE(level->canvas->enabled());
        EXPECT_TRUE(level->BlackScreenImage->enabled()) << "it shows whenever its layer does";
        EXPECT_FALSE(level->successImage->enabled());
        EXPECT_FALSE(level->warn->gameObject().activeSelf());
        // Values are compared just for the correct file; the broken ones promise no particular
        // contents.
        if (c.problems.empty()) {
            EXPECT_EQ(level->ApplistId, (std::vector<int>{2, 4}));
            // Compatibility off is a valid answer too, and its system is still loaded, since the
            // level's check compares both.
            EXPECT_FALSE(level->CorrectSetting.IsCompatibility);
            EXPECT_EQ(level->CorrectSetting.compatMode, game::CompatibilityMode::windos8);
            // The last pair of #102030 is hexadecimal 30, which is 48, and a channel is stored as
            // a fraction of 255: about 0.188.
            EXPECT_NEAR(level->GrayColor.b, 48.f / 255.f, 1e-4f);
            EXPECT_EQ(level->propertyTextReplaceList.size(), 7u);
            EXPECT_TRUE(level->VirusSprite);
            EXPECT_EQ(level->warnSo->GetCount(), 5);
        }
    }
}
