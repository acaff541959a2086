// Level 4's content: the shipped level file, its chat, its forum thread and warnings, and broken
// level files that report every problem with the file and the JSON path.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/levels/ContentFixtures.hpp"
#include "tests/game/levels/Level4Scene.hpp"
#include "tests/game/support/TempContent.hpp"

using leveltest::Apps;
using leveltest::Icons;
using leveltest::Level4Content;
using leveltest::RealContent;
using leveltest::Warnings;

namespace {

// Builds a JSON array of n different texts: Texts(2) gives ["反话0", "反话1"] and Texts(0) gives [].
// The number in each text lets a test tell which position it came from.
std::string Texts(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? ", " : "") + "\"反话" + std::to_string(i) + "\"";
    return s + "]";
}

// Names all nine fields, because the loader reports each one missing from CorrectSetting. The
// values read back at the end of the broken-file test, such as _16Bit and low resolution, come
// from here.
const char* kFullSetting = R"({ "IsCompatibility": true, "compatMode": "windos95",
    "IsColorMode": false, "colorMode": "_16Bit", "IsLowResolution": true,
    "IsfullScreenOptim": true, "IsRunByAdmin": false, "IsReResgister": false,
    "IsIccMode": false })";

}  // namespace

// Checks the shipped files against each other without starting a scene. Level, chat, forum and
// dialog refer to one another by id or position, so an edit to one file can break a link that its
// own loader wouldn't notice.
TEST(LevelContent, TheShippedFilesMakeLevelFourWithItsChatThreadAndWarnings) {
    const RealContent& real = RealContent::Get();
    ASSERT_TRUE(real.game && real.problems.empty()) << real.problems.Report();
    const game::LevelData* entry = nullptr;
    // Keeps a pointer into the shared level list. It stays null when the list has no level 4,
    // which the assertion after the loop turns into a readable failure.
    for (const auto& level : real.levels)
        if (level.levelId == 4) entry = &level;
    ASSERT_NE(entry, nullptr) << "content/levels.json lists level 4";
    EXPECT_EQ(entry->levelTemplate.name(), "Level4");

    const game::Level4Data& level = Level4Content();
    ASSERT_FALSE(level.ApplistId.empty());
    // The order of the list matters: the game's own id has to come first, and the loader rejects a
    // file that begins with another one.
    EXPECT_EQ(level.ApplistId.front(), game::Level4::kGameAppId);
    ASSERT_EQ(level.contentIcons.size(), 5u);
    ASSERT_TRUE(level.gameSprite && level.successSprite);
    // Tests 16:9 by cross-multiplying, which needs no division: 1920 x 1080 passes, as 1920 * 9
    // and 1080 * 16 are both 17280.
    EXPECT_EQ(level.gameSprite->width * 9, level.gameSprite->height * 16)
        << "the title covers the whole wide view";
    // The same method for 4:3: 640 x 480 passes, as 640 * 3 and 480 * 4 are both 1920.
    EXPECT_EQ(level.successSprite->width * 3, level.successSprite->height * 4)
        << "a 4:3 picture of an old game";
    // Three warnings of their own, one per stage of the check.
    ASSERT_GE(level.warnSo->GetCount(), 6);
    // A set drops duplicates, so a size of 3 means that the texts at positions 2, 3 and 5 all
    // differ. Position 5 is why at least six warnings are asserted first.
    const std::set<std::string> texts{level.warnSo->WarnDatas[2].WarnText,
                                      level.warnSo->WarnDatas[3].WarnText,
                                      level.warnSo->WarnDatas[5].WarnText};
    EXPECT_EQ(texts.size(), 3u);

    // One text per label, each saying something else than the label's own.
    const auto& captions = game::DesktopLayout::PropertyCaptions();
    // The texts replace the labels by position, so the lists must be equally long. This has to be
    // an assertion, because the loop below indexes both with the same i.
    ASSERT_EQ(level.propertyTextReplaceList.size(), captions.size());
    for (size_t i = 0; i < captions.size(); ++i)
        EXPECT_NE(level.propertyTextReplaceList[i], captions[i]) << i;
    // The icon arrives failing every stage in turn, and the answer is one the player can pick
    // in the dialog: the systems and depths are options of its lists.
    EXPECT_NE(level.startSetting.IsCompatibility, level.CorrectSetting.IsCompatibility);
    EXPECT_NE(level.startSetting.IsfullScreenOptim, level.CorrectSetting.IsfullScreenOptim);
    // Simulates a player who has put right the first two stages and nothing else. If this already
    // passed, the third stage would have nothing left to solve.
    game::PropertySetting stageThree = level.startSetting;
    stageThree.IsCompatibility = level.CorrectSetting.IsCompatibility;
    stageThree.IsfullScreenOptim = level.CorrectSetting.IsfullScreenOptim;
    EXPECT_FALSE(stageThree.IsLevel4Equal(level.CorrectSetting))
        << "the reversed rule has something of its own to find";
    // The enum value serves as a position in the dialog's list of colour modes, so it must be
    // below the list's size. The cast would turn a negative value into a huge one, which fails as
    // well.
    EXPECT_LT(size_t(level.CorrectSetting.colorMode), real.game->desktop.options.colorModes.size());

    // Segment 7 opens the level with 阿青 and leads to segment 8, where the stranger sends the
    // link once; segment 9 is the stranger's too.
    const game::MessageSo& chat = *real.chat;
    const game::MessageSegment* opening = chat.GetSegmentById(game::Level4::kOpeningSegment);
    const game::MessageSegment* link = chat.GetSegmentById(game::Level4::kLinkSegment);
    const game::MessageSegment* virus = chat.GetSegmentById(game::Level4::kVirusSegment);
    // All three segments are dereferenced below, so a missing one must end the test here.
    ASSERT_TRUE(opening && link && virus);
    EXPECT_EQ(opening->FriendId, 0);
    // With no replies the loop below would pass without checking anything, and the player would
    // have no way on from the opening segment.
    ASSERT_FALSE(opening->replyList.empty());
    // Every reply must lead to the same segment, so the stranger's link arrives whichever answer
    // the player picks.
    for (const auto& reply : opening->replyList)
        EXPECT_EQ(reply.nextSegmentId, game::Level4::kLinkSegment);
    EXPECT_EQ(link->FriendId, leveltest::kStrangerId);
    EXPECT_EQ(virus->FriendId, leveltest::kStrangerId);
    ASSERT_NE(chat.GetFriendById(leveltest::kStrangerId), nullptr);
    // Each message that contains the link adds 1, however often the link occurs in it. Exactly one
    // in the three segments means that it is neither lost nor sent twice.
    int links = 0;
    for (const auto* segment : {opening, link, virus})
        for (int id : segment->messageIdList)
            links +=
                chat.GetMessageById(id)->text.find("<link=\"aoe2Virus\">") != std::string::npos;
    EXPECT_EQ(links, 1);
    // A reply leading to the virus segment would let the player reach it without clicking the
    // link.
    for (const auto& reply : link->replyList)
        EXPECT_NE(reply.nextSegmentId, game::Level4::kVirusSegment) << "only the link plays it";

    // Stays true once a post fits, so later posts can't undo the match. The post needs both id 3
    // and at least four replies.
    bool thread = false;
    for (const auto& post : real.game->browser.forum->postData)
        thread = thread || (post.postId == 3 && post.replyList.size() >= 4);
    EXPECT_TRUE(thread) << "forum post 3 is level 4's thread";
}

TEST(LevelContent, BrokenLevelFourFilesReportEveryProblemWithFileAndPath) {
    eng::Log::SetEcho(false);
    // One value can break several rules and each is reported by itself. [2, 3, 8] gives two
    // problems: 8 is not in the catalogue, reported at its element $.ApplistId[2], and the list
    // doesn't begin with 3, reported at $.ApplistId.
    struct Case {
        const char* what;
        std::string level4;                 // content/l4.json
        std::vector<std::string> problems;  // each must be among them, and no others
    } cases[] = {
        {"wrong values",
         R"({ "ApplistId": [2, 3, 8],
  "startSetting": { "IsLowResolution": "yes" },
  "CorrectSetting": { "IsCompatibility": true, "IsfullScreenOptim": true, "speed": 2 },
  "propertyTextReplaceList": ["不以兼容模式", 7, "完整"],
  "gameImage": "art/none.svg", "successImage": "art/a.svg", "warnSo": "w5.json",
  "contentIcons": )" +
             Icons(3) + R"(, "VirusSprite": "art/a.svg" })",
         {"content/l4.json: $.ApplistId[2]: the application catalogue has no AppId 8",
          "content/l4.json: $.ApplistId: must begin with 3",
          "content/l4.json: $.startSetting.IsLowResolution: expected true or false",
          "content/l4.json: $.CorrectSetting.speed: unknown field",
          "content/l4.json: $.CorrectSetting.compatMode: missing (the level's check compares it)",
          "content/l4.json: $.CorrectSetting.IsColorMode: missing",
          "content/l4.json: $.CorrectSetting.colorMode: missing",
          "content/l4.json: $.CorrectSetting.IsLowResolution: missing",
          "content/l4.json: $.CorrectSetting.IsRunByAdmin: missing",
          "content/l4.json: $.CorrectSetting.IsReResgister: missing",
          "content/l4.json: $.CorrectSetting.IsIccMode: missing",
          "content/l4.json: $.propertyTextReplaceList[1]: expected a text",
          "content/l4.json: $.propertyTextReplaceList: the property dialog has 7 labels, so it "
          "needs a text for each (there are 3)",
          "content/l4.json: $.gameImage: no picture art/none.svg",
          "content/w5.json: $.WarnDatas: the level uses warnings up to position 5",
          "content/l4.json: $.contentIcons: the completion panel shows 5 rows, so it needs at "
          "least 5 icons (there are 3)",
          "content/l4.json: $.VirusSprite: unknown field"}},
        {"missing fields",
         R"({ "ApplistId": [3], "CorrectSetting": {} })",
         {"content/l4.json: $.startSetting: missing",
          "content/l4.json: $.CorrectSetting.IsCompatibility: missing",
          "content/l4.json: $.CorrectSetting.compatMode: missing",
          "content/l4.json: $.CorrectSetting.IsColorMode: missing",
          "content/l4.json: $.CorrectSetting.colorMode: missing",
          "content/l4.json: $.CorrectSetting.IsLowResolution: missing",
          "content/l4.json: $.CorrectSetting.IsfullScreenOptim: missing",
          "content/l4.json: $.CorrectSetting.IsRunByAdmin: missing",
          "content/l4.json: $.CorrectSetting.IsReResgister: missing",
          "content/l4.json: $.CorrectSetting.IsIccMode: missing",
          "content/l4.json: $.propertyTextReplaceList: missing",
          "content/l4.json: $.gameImage: missing (the game's title while it starts)",
          "content/l4.json: $.successImage: missing", "content/l4.json: $.warnSo: missing",
          "content/l4.json: $.contentIcons: missing"}},
        {"a correct file",
         R"({ "ApplistId": [3, 1], "startSetting": {}, "CorrectSetting": )" +
             std::string(kFullSetting) + R"(, "propertyTextReplaceList": )" + Texts(8) +
             R"(, "gameImage": "art/a.svg", "successImage": "art/a.svg", "warnSo": "w6.json",
  "contentIcons": )" +
             Icons(5) + " }",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes into its own temporary content, so a file from one case can't hide a
        // problem in the next.
        gametest::TempContent temp("level4");
        temp.Write(
            "levels.json",
            R"({ "levels": [ { "levelId": 4, "template": "Level4", "content": "l4.json" } ] })");
        temp.Write("l4.json", c.level4);
        // Both warning files are written for every case, and the level file picks one. Five
        // warnings end at position 4, so w5.json lacks position 5, and the problem names that file
        // instead of l4.json. Six are just enough.
        temp.Write("w5.json", Warnings(5));
        temp.Write("w6.json", Warnings(6));
        game::ContentAssets assets(temp.content(), temp.assets());
        eng::Problems problems;
        const auto levels = game::LevelListLoader::LoadFile(assets, Apps(5), problems);
        // The count and the lookups work together: the lookups find each expected problem, and the
        // equal count rules out extra ones. Comparing only the count would accept a wrong message.
        EXPECT_EQ(problems.size(), c.problems.size()) << problems.Report();
        for (const auto& p : c.problems)
            EXPECT_TRUE(problems.Contains(p)) << p << "\n" << problems.Report();

        // A broken file still makes a level, idle until its link.
        ASSERT_EQ(levels.size(), 1u);
        // The copy is created inside this world and held by reference, so the world must stay
        // alive for the rest of the round.
        eng::World world;
        eng::GameObject& copy = levels[0].levelTemplate.Instantiate(world);
        auto* level = copy.GetComponent<game::Level4>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(copy.name(), "Level4(Clone)");
        EXPECT_EQ(level->levelId, 4);
        // This holds even for the case whose file names no pictures, warnings or icons: the parts
        // exist with nothing loaded into them, so a faulty file gives no null parts here.
        EXPECT_TRUE(level->canvas && level->blackBackGroundCanvas && level->BlackScreenImage &&
                    level->gameImage && level->successImage && level->warn &&
                    level->completePlate && level->startSetting);
        // Both canvases and the warning have to start hidden. A black layer or a warning left on
        // would cover the desktop before the link is clicked.
        EXPECT_FALSE(level->blackBackGroundCanvas->enabled());
        EXPECT_FALSE(level->canvas->enabled());
        EXPECT_FALSE(level->warn->gameObject().activeSelf());
        EXPECT_TRUE(level->CorrectPropertyTextList.empty()) << "taken from the dialog, later";
        // Only the correct file has values worth reading back. In the other cases, fields such as
        // the app list may be incomplete.
        if (c.problems.empty()) {
            EXPECT_EQ(level->ApplistId, (std::vector<int>{3, 1}));
            // The dialog has 7 labels and the file gives 8 texts. The loader only asks for enough
            // of them, so the spare one is accepted and kept at position 7.
            EXPECT_EQ(level->propertyTextReplaceList.size(), 8u);
            EXPECT_EQ(level->propertyTextReplaceList[7], "反话7");
            EXPECT_EQ(level->CorrectSetting.colorMode, game::ColorMode::_16Bit);
            EXPECT_TRUE(level->CorrectSetting.IsLowResolution);
            EXPECT_EQ(level->warnSo->GetCount(), 6);
        }
    }
}
