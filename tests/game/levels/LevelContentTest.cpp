// The levels' content: the shipped level list, the levels' files with their chats and threads,
// and broken files that report every problem with the file and the JSON path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/Screenshot.hpp"
#include "game/levels/Level2.hpp"
#include "game/levels/Level6.hpp"
#include "game/levels/Level6DataLoader.hpp"
#include "game/levels/LevelTemplates.hpp"
#include "tests/game/levels/ContentFixtures.hpp"
#include "tests/game/levels/Level2Scene.hpp"
#include "tests/game/levels/LevelScene.hpp"
#include "tests/game/support/TempContent.hpp"

namespace fs = std::filesystem;
using leveltest::Apps;
using leveltest::Icons;
using leveltest::RealContent;

namespace {

using TempContent = gametest::TempContent;

// Two warnings are enough for level 1, which uses positions 0 and 1, but too few for level 2,
// which uses positions up to 3. The broken level 2 case relies on that.
const char* kWarnings = R"({ "WarnDatas": [
    { "WarnIcon": "art/a.svg", "WarnText": "出错了" },
    { "WarnIcon": "art/a.svg", "WarnText": "又出错了" } ] })";

// Builds a valid level 1 file around the parts a test wants to vary. The arguments are pasted in
// as raw JSON: applist and icons must be whole lists, and extra follows the last field, so it has
// to begin with a comma. The file names w.json for its warnings, so a test that loads it must
// write that file too.
std::string Level1File(const std::string& applist, const std::string& icons,
                       const std::string& extra = "") {
    return R"({ "ApplistId": )" + applist +
           R"(, "CorrectSetting": { "IsCompatibility": true, "compatMode": "windos97" },
  "GrayColor": "#404040", "successImage": "art/a.svg", "warnSo": "w.json",
  "contentIcons": )" +
           icons + extra + " }";
}

// The names the level list may use, as its messages list them.
std::string KnownTemplates() {
    // Joins the registered names with a comma and a space, and puts nothing before the first: two
    // names A and B give "A, B". As the names come from the game's own list, a new template needs
    // no change in the expected message.
    std::string names;
    for (const auto& name : game::LevelTemplates::Names())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

TEST(LevelContent, TheShippedFilesMakeLevelOneWithItsChatAndThread) {
    const RealContent& real = RealContent::Get();
    // Stops here if the shipped content has problems, since everything below reads through
    // real.game and would only hide the real cause.
    ASSERT_TRUE(real.game && real.problems.empty()) << real.problems.Report();
    ASSERT_GE(real.levels.size(), 2u);
    EXPECT_EQ(real.levels[0].levelId, 1);
    EXPECT_EQ(real.levels[0].levelTemplate.name(), "Level1");
    EXPECT_EQ(real.levels[1].levelId, 2);
    EXPECT_EQ(real.levels[1].levelTemplate.name(), "Level2");

    const game::Level1Data& level = real.level1;
    ASSERT_FALSE(level.ApplistId.empty());
    // The level's own game must come first in the list; the loader refuses any other order with
    // "must begin with".
    EXPECT_EQ(level.ApplistId.front(), game::Level1::kGameAppId);
    EXPECT_EQ(real.game->applications->GetAppDataById(2).AppName, "沙滩<br>登陆战");
    // Positions 0 and 1 are both used by level 1, so fewer than two warnings would leave one wrong
    // setting without a text.
    EXPECT_GE(level.warnSo->GetCount(), 2);
    ASSERT_EQ(level.contentIcons.size(), 5u);
    for (const auto& icon : level.contentIcons)
        EXPECT_TRUE(icon.sprite);
    ASSERT_TRUE(level.successSprite);
    // Compares the ratio by cross-multiplying, which avoids the rounding of an integer division:
    // 640 x 480 gives 1920 on both sides.
    EXPECT_EQ(level.successSprite->width * 3, level.successSprite->height * 4)
        << "a 4:3 picture of an old game";
    // The correct setting is one the player can choose, and one the icon does not start with.
    EXPECT_TRUE(level.CorrectSetting.IsCompatibility);
    // The mode's number is used as a position in the desktop's list of options, so it must be
    // below the list's size or the player could not choose the right answer.
    EXPECT_LT(size_t(level.CorrectSetting.compatMode),
              real.game->desktop.options.compatModes.size());
    // If the icon started with the correct mode, this part of the puzzle would already be solved.
    EXPECT_NE(level.CorrectSetting.compatMode, real.game->desktop.iconSetting.compatMode);

    // Segment 0 opens the level and every reply leads to segment 1, which holds the link.
    const game::MessageSo& chat = *real.chat;
    const game::MessageSegment* first = chat.GetSegmentById(0);
    const game::MessageSegment* second = chat.GetSegmentById(1);
    // Lookups give a null pointer for an unknown id, so both segments are checked before their
    // lists are read.
    ASSERT_TRUE(first && second);
    ASSERT_GE(first->replyList.size(), 2u);
    for (const auto& reply : first->replyList)
        EXPECT_EQ(reply.nextSegmentId, 1);
    // Each message adds 1 if its text holds the opening link tag, however often it occurs there.
    // The total must be exactly 1, so the link may be neither missing nor repeated in a second
    // message.
    int links = 0;
    for (int id : second->messageIdList)
        links +=
            chat.GetMessageById(id)->text.find("<link=\"beachHead2000\">") != std::string::npos;
    EXPECT_EQ(links, 1);

    // Searches by postId and not by position, so the forum's posts may be reordered freely. The
    // thread also needs at least four replies to count.
    bool thread = false;
    for (const auto& post : real.game->browser.forum->postData)
        thread = thread || (post.postId == 0 && post.replyList.size() >= 4);
    EXPECT_TRUE(thread) << "forum post 0 is level 1's thread";
}

TEST(LevelContent, TheShippedFilesMakeLevelTwoWithItsChatAndThread) {
    const RealContent& real = RealContent::Get();
    ASSERT_TRUE(real.game && real.problems.empty()) << real.problems.Report();
    const game::Level2Data& level = leveltest::Level2Content();
    ASSERT_FALSE(level.ApplistId.empty());
    EXPECT_EQ(level.ApplistId.front(), game::Level2::kGameAppId);
    EXPECT_EQ(real.game->applications->GetAppDataById(3).AppName, "农庄<br>帝国");
    // An ASSERT, because the next check reads positions 2 and 3 directly.
    ASSERT_GE(level.warnSo->GetCount(), 4);
    EXPECT_NE(level.warnSo->WarnDatas[2].WarnText, level.warnSo->WarnDatas[3].WarnText)
        << "each wrong setting has its own warning";
    ASSERT_EQ(level.contentIcons.size(), 5u);
    for (const auto& icon : level.contentIcons)
        EXPECT_TRUE(icon.sprite);
    ASSERT_TRUE(level.gameSprite && level.successSprite);
    // A 16:9 picture by cross-multiplication: 1920 x 1080 gives 17280 on both sides.
    EXPECT_EQ(level.gameSprite->width * 9, level.gameSprite->height * 16)
        << "the title covers the whole wide view";
    EXPECT_EQ(level.successSprite->width * 3, level.successSprite->height * 4)
        << "a 4:3 picture of an old game";
    // The icon arrives with both judged fields wrong: each warning has its turn.
    EXPECT_NE(level.startSetting.IsCompatibility, level.CorrectSetting.IsCompatibility);
    // If either field already started out right, the player could never be shown the warning that
    // belongs to it.
    EXPECT_NE(level.startSetting.IsfullScreenOptim, level.CorrectSetting.IsfullScreenOptim);

    // Segment 2 opens the level with the link; its replies lead on to segment 3.
    const game::MessageSo& chat = *real.chat;
    const game::MessageSegment* opening = chat.GetSegmentById(2);
    // Segment 3 is checked here as well, so the replies tested below lead to a segment that
    // exists.
    ASSERT_TRUE(opening && chat.GetSegmentById(3));
    EXPECT_EQ(opening->FriendId, 0);
    int links = 0;
    for (int id : opening->messageIdList)
        links += chat.GetMessageById(id)->text.find("<link=\"aoe2\">") != std::string::npos;
    // Level 2's link has its own id, and exactly one message of the opening segment may carry it.
    EXPECT_EQ(links, 1);
    for (const auto& reply : opening->replyList)
        EXPECT_EQ(reply.nextSegmentId, 3);

    bool thread = false;
    for (const auto& post : real.game->browser.forum->postData)
        thread = thread || (post.postId == 1 && post.replyList.size() >= 4);
    EXPECT_TRUE(thread) << "forum post 1 is level 2's thread";
}

TEST(LevelContent, BrokenLevelTwoFilesReportEveryProblemWithFileAndPath) {
    eng::Log::SetEcho(false);
    // Four entries fill positions 0 to 3, the least level 2 accepts; the correct file below points
    // to them.
    const char* fourWarnings = R"({ "WarnDatas": [
    { "WarnIcon": "art/a.svg", "WarnText": "0" }, { "WarnIcon": "art/a.svg", "WarnText": "1" },
    { "WarnIcon": "art/a.svg", "WarnText": "2" }, { "WarnIcon": "art/a.svg", "WarnText": "3" } ] })";
    // Each case is a whole level 2 file with the full list of its problems. In the first, 3 is in
    // the list but not in front, so the order is reported besides the unknown 9. The short warning
    // list is reported against w.json, where the mistake has to be mended, and not against the
    // level's file. Fields left out of the two settings are no problem: the correct file gives
    // both as empty objects.
    struct Case {
        const char* what;
        std::string level2;                 // content/l2.json
        std::vector<std::string> problems;  // each must be among them, and no others
    } cases[] = {
        {"every field wrong",
         R"({ "ApplistId": [2, 3, 9],
  "startSetting": { "IsfullScreenOptim": 1 },
  "CorrectSetting": { "IsCompatibility": true, "colorMode": "_24Bit" },
  "gameImage": "art/none.svg", "successImage": 5, "warnSo": "w.json",
  "contentIcons": )" +
             Icons(4) + R"(, "blackScreen": true })",
         {"content/l2.json: $.ApplistId[2]: the application catalogue has no AppId 9",
          "content/l2.json: $.ApplistId: must begin with 3",
          "content/l2.json: $.startSetting.IsfullScreenOptim: expected true or false",
          "content/l2.json: $.CorrectSetting.colorMode: unknown value \"_24Bit\"",
          "content/l2.json: $.gameImage: no picture art/none.svg",
          "content/l2.json: $.successImage: expected the path of a picture",
          "content/w.json: $.WarnDatas: the level uses warnings up to position 3",
          "content/l2.json: $.contentIcons: the completion panel shows 5 rows, so it needs at "
          "least 5 icons (there are 4)",
          "content/l2.json: $.blackScreen: unknown field"}},
        {"missing fields",
         R"({ "ApplistId": [3] })",
         {"content/l2.json: $.startSetting: missing", "content/l2.json: $.CorrectSetting: missing",
          "content/l2.json: $.gameImage: missing", "content/l2.json: $.successImage: missing",
          "content/l2.json: $.warnSo: missing", "content/l2.json: $.contentIcons: missing"}},
        {"a correct file",
         R"({ "ApplistId": [3], "startSetting": {}, "CorrectSetting": {},
  "gameImage": "art/a.svg", "successImage": "art/a.svg", "warnSo": "w4.json",
  "contentIcons": )" +
             Icons(5) + " }",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own content folder, so a file written for one case cannot satisfy
        // another. The tests never write art/a.svg themselves: it has to come with TempContent.
        TempContent temp("levels");
        temp.Write(
            "levels.json",
            R"({ "levels": [ { "levelId": 2, "template": "Level2", "content": "l2.json" } ] })");
        temp.Write("l2.json", c.level2);
        // Both warning files are there in every case; the level's warnSo picks the short or the
        // full one.
        temp.Write("w.json", kWarnings);
        temp.Write("w4.json", fourWarnings);
        game::ContentAssets assets(temp.content(), temp.assets());
        eng::Problems problems;
        // The catalogue made here knows ids 2 and 3 but not 9, which the first case's messages
        // depend on.
        const auto levels = game::LevelListLoader::LoadFile(assets, Apps(4), problems);
        // The count and the search below work together: an extra problem breaks the count, and a
        // changed message is not found. Either check alone would let one of these through.
        EXPECT_EQ(problems.size(), c.problems.size()) << problems.Report();
        for (const auto& p : c.problems)
            EXPECT_TRUE(problems.Contains(p)) << p << "\n" << problems.Report();
        ASSERT_EQ(levels.size(), 1u) << "a broken file still makes a level";
        eng::World world;
        // Builds the level even from the broken files: wrong or missing values must still give an
        // object with all its parts in place, so that later code can use them without a null check
        // for each one.
        auto* level = levels[0].levelTemplate.Instantiate(world).GetComponent<game::Level2>();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->canvas && level->blackBackGroundCanvas && level->BlackScreenImage &&
                    level->gameImage && level->successImage && level->warn &&
                    level->completePlate && level->startSetting);
        // The template is made with its screens off; a canvas left on here would cover the desktop
        // as soon as the level loads.
        EXPECT_FALSE(level->blackBackGroundCanvas->enabled()) << "idle until a launch";
        EXPECT_FALSE(level->canvas->enabled());
        EXPECT_FALSE(level->warn->gameObject().activeSelf());
    }
}

TEST(LevelContent, BrokenFilesReportEveryProblemWithFileAndPath) {
    eng::Log::SetEcho(false);
    // The first case breaks the list around a valid level file, the others break the level file
    // inside a valid list. Some details are easy to miss. The repeated levelId 1 is reported
    // although the first entry with it has an unknown template. An entry with several mistakes
    // reports each of them. An empty ApplistId is not "missing" but fails the rule on its first
    // id.
    struct Case {
        const char* what;
        std::string levels;                 // content/levels.json
        std::string level1;                 // content/l1.json
        std::vector<std::string> problems;  // each must be among them, and no others
    } cases[] = {
        {"the list",
         R"({ "levels": [
    { "levelId": 1, "template": "Level9", "content": "l1.json" },
    { "levelId": 1, "template": "Level1", "content": "l1.json" },
    { "levelId": "two", "template": "Level1" },
    { "levelId": 0, "template": "Level1", "content": "../l1.json" },
    { "levelId": 3, "template": "Level1", "content": "none.json", "name": "x" } ],
  "start": 1 })",
         Level1File("[2]", Icons(5)),
         {"content/levels.json: $.levels[0].template: no level template \"Level9\" (known: " +
              KnownTemplates() + ")",
          "content/levels.json: $.levels[1].levelId: levelId 1 is already given at "
          "$.levels[0].levelId",
          "content/levels.json: $.levels[2].levelId: expected a whole number",
          "content/levels.json: $.levels[2].content: missing",
          "content/levels.json: $.levels[3].levelId: levelId 0 can never be loaded",
          "content/levels.json: $.levels[3].content: path \"../l1.json\" leaves the content "
          "folder",
          "content/levels.json: $.levels[4].name: unknown field",
          "content/none.json: ", "content/levels.json: $.start: unknown field"}},
        {"level 1's file",
         R"({ "levels": [ { "levelId": 1, "template": "Level1", "content": "l1.json" } ] })",
         R"({ "ApplistId": [3, "x", 2],
  "CorrectSetting": { "IsCompatibility": "yes", "compatMode": "windos99", "mode": 1 },
  "GrayColor": "#12", "successImage": "art/none.svg", "warnSo": "w1.json",
  "contentIcons": [ { "sprite": "art/a.svg" }, { "color": "#FFF" }, 4 ],
  "blackScreen": true })",
         {"content/l1.json: $.ApplistId[0]: the application catalogue has no AppId 3",
          "content/l1.json: $.ApplistId[1]: expected a whole number",
          "content/l1.json: $.ApplistId: must begin with 2",
          "content/l1.json: $.CorrectSetting.IsCompatibility: expected true or false",
          "content/l1.json: $.CorrectSetting.compatMode: unknown value \"windos99\"",
          "content/l1.json: $.CorrectSetting.mode: unknown field",
          "content/l1.json: $.GrayColor: colour \"#12\" is not #RRGGBB or #RRGGBBAA",
          "content/l1.json: $.successImage: no picture art/none.svg",
          "content/w1.json: $.WarnDatas: the level uses warnings up to position 1",
          "content/l1.json: $.contentIcons[1].sprite: missing",
          "content/l1.json: $.contentIcons[1].color: colour \"#FFF\" is not",
          "content/l1.json: $.contentIcons[2]: expected an object",
          "content/l1.json: $.contentIcons: the completion panel shows 5 rows, so it needs at "
          "least 5 icons (there are 2)",
          "content/l1.json: $.blackScreen: unknown field"}},
        {"missing fields",
         R"({ "levels": [ { "levelId": 1, "template": "Level1", "content": "l1.json" } ] })",
         R"({ "ApplistId": [] })",
         {"content/l1.json: $.ApplistId: must begin with 2",
          "content/l1.json: $.CorrectSetting: missing", "content/l1.json: $.GrayColor: missing",
          "content/l1.json: $.successImage: missing", "content/l1.json: $.warnSo: missing",
          "content/l1.json: $.contentIcons: missing"}},
    };
    // In the second case three icon entries count as two: the object without a sprite is counted,
    // the bare number 4 is not. That is why the expected message says "there are 2".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempContent temp("levels");
        temp.Write("levels.json", c.levels);
        temp.Write("l1.json", c.level1);
        temp.Write("w.json", kWarnings);
        // One warning only, so position 1 is absent and the second case gets its message about
        // w1.json.
        temp.Write("w1.json",
                   R"({ "WarnDatas": [ { "WarnIcon": "art/a.svg", "WarnText": "错" } ] })");
        game::ContentAssets assets(temp.content(), temp.assets());
        eng::Problems problems;
        // This catalogue knows id 2 but not 3, so the 3 at the front of the second case's list is
        // wrong twice: unknown, and not the level's own game.
        const auto levels = game::LevelListLoader::LoadFile(assets, Apps(3), problems);
        EXPECT_EQ(problems.size(), c.problems.size()) << problems.Report();
        // Contains() accepts part of a message: the entry for none.json gives just the file's name
        // and the one for "#FFF" stops in mid-sentence, which leaves the rest of the wording free.
        for (const auto& p : c.problems)
            EXPECT_TRUE(problems.Contains(p)) << p << "\n" << problems.Report();
    }
}

TEST(LevelContent, TheListGivesEachUsableLevelItsTemplateInOrder) {
    TempContent temp("levels");
    // Six icons, one more than the completion panel's five rows: the number is a minimum, not an
    // exact size. Both entries of the list below share this one file.
    temp.Write("l1.json", Level1File("[2, 1]", Icons(6)));
    temp.Write("w.json", kWarnings);
    temp.Write("levels.json", R"({ "levels": [
    { "levelId": 4, "template": "Level1", "content": "l1.json" },
    { "levelId": 1, "template": "Level1", "content": "l1.json" } ] })");
    game::ContentAssets assets(temp.content(), temp.assets());
    eng::Problems problems;
    const auto levels = game::LevelListLoader::LoadFile(assets, Apps(3), problems);
    EXPECT_TRUE(problems.empty()) << problems.Report();
    ASSERT_EQ(levels.size(), 2u);
    // The ids are given as 4 and then 1, so a loader that sorted them would fail here; the order
    // in the file is the order of the levels.
    EXPECT_EQ(levels[0].levelId, 4);
    EXPECT_EQ(levels[1].levelId, 1);

    // The template carries the file's values onto the level.
    eng::World world;
    // Takes the second entry, so the values are also shown to reach a template that is not the
    // first in the list.
    eng::GameObject& copy = levels[1].levelTemplate.Instantiate(world);
    auto* level = copy.GetComponent<game::Level1>();
    ASSERT_NE(level, nullptr);
    // The instance is named after its template with "(Clone)" added, while the template itself
    // keeps the plain name.
    EXPECT_EQ(copy.name(), "Level1(Clone)");
    EXPECT_EQ(level->ApplistId, (std::vector<int>{2, 1}));
    EXPECT_EQ(level->contentIcons.size(), 6u);
    EXPECT_TRUE(level->CorrectSetting.IsCompatibility);
    // The text from the file has to match the enumerator's spelling, "windos97", letter for
    // letter; the broken files above show that "windos99" is refused.
    EXPECT_EQ(level->CorrectSetting.compatMode, game::CompatibilityMode::windos97);
    // Hex 40 is 64, so "#404040" gives 64 / 255, about 0.251, in each channel.
    EXPECT_NEAR(level->GrayColor.r, 64.f / 255.f, 1e-4f);
    EXPECT_EQ(level->warnSo->GetCount(), 2);
    // An ASSERT, since the checks that follow reach through these references.
    ASSERT_TRUE(level->canvas && level->blackScreen && level->successImage && level->warn &&
                level->completePlate);
    EXPECT_FALSE(level->canvas->enabled()) << "hidden until the game is launched";
    EXPECT_FALSE(level->successImage->enabled());
    EXPECT_FALSE(level->warn->gameObject().activeSelf());
}

// ---- Level 6 ----

namespace {

// The counterpart of Level1File for level 6: panels is pasted in as raw JSON, and extra must begin
// with a comma. It names no warning file, because level 6 has none and reports a warnSo field as
// unknown.
std::string Level6File(const std::string& panels, const std::string& extra = "") {
    return R"({ "ApplistId": [5], "panels": )" + panels +
           R"(, "successImage": "art/a.svg", "errorIcon": "art/a.svg", "errorText": "出错了",
  "rebootIcon": "art/a.svg", "rebootText": "重启中", "contentIcons": )" +
           Icons(5) + extra + " }";
}

}  // namespace

TEST(LevelContent, TheShippedFilesMakeLevelSixWithItsChatThreadAndPatches) {
    const RealContent& real = RealContent::Get();
    ASSERT_TRUE(real.game && real.problems.empty()) << real.problems.Report();
    // Finds the entry by its id, so the level may move within the list. A pointer into real.levels
    // is enough, as that content outlives the test.
    const game::LevelData* entry = nullptr;
    for (const auto& level : real.levels)
        if (level.levelId == 6) entry = &level;
    ASSERT_NE(entry, nullptr) << "content/levels.json lists level 6";
    EXPECT_EQ(entry->levelTemplate.name(), "Level6");

    eng::Problems problems;
    game::ContentAssets assets(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR);
    // Reads the shipped file through the level's own loader, with a problem list of its own. This
    // gives the values themselves, where the level list holds only the finished template.
    const game::Level6Data level =
        game::Level6DataLoader::Load(eng::LoadJsonFile(assets.contentDir() + "/levels/level6.json",
                                                       "content/levels/level6.json", problems),
                                     assets, real.art, problems);
    ASSERT_TRUE(problems.empty()) << problems.Report();
    ASSERT_FALSE(level.ApplistId.empty());
    EXPECT_EQ(level.ApplistId.front(), game::Level6::kGameAppId);
    EXPECT_EQ(real.game->applications->GetAppDataById(5).AppName, "暗夜<br>刺客");
    EXPECT_GE(level.panels.size(), 3u) << "three or four panels of cut scene";
    EXPECT_LE(level.panels.size(), 4u);
    for (const auto& panel : level.panels) {
        // Checked before the picture's size is read. Every panel must be 4:3, and the caption in
        // the message tells which one is not.
        ASSERT_TRUE(panel.picture);
        EXPECT_EQ(panel.picture->width * 3, panel.picture->height * 4) << panel.caption;
    }
    ASSERT_TRUE(level.successSprite);
    EXPECT_EQ(level.successSprite->width * 3, level.successSprite->height * 4);
    EXPECT_EQ(level.contentIcons.size(), 5u);

    // Segment 11 opens the level: friend 0 sends the link once, and every reply is answered.
    const game::MessageSo& chat = *real.chat;
    const game::MessageSegment* first = chat.GetSegmentById(11);
    ASSERT_NE(first, nullptr);
    // Level 6's chat comes from friend 0, like level 2's opening.
    EXPECT_EQ(first->FriendId, 0);
    int links = 0;
    for (int id : first->messageIdList)
        links += chat.GetMessageById(id)->text.find("<link=\"assassin\">") != std::string::npos;
    EXPECT_EQ(links, 1);
    // Unlike in levels 1 and 2, replies may lead to different segments here; each one only has to
    // exist, or the chat would stop after the player's answer.
    for (const auto& reply : first->replyList)
        EXPECT_NE(chat.GetSegmentById(reply.nextSegmentId), nullptr) << reply.replyId;

    // The thread, the tips page and both patches among the ten files the site lists.
    bool thread = false;
    for (const auto& post : real.game->browser.forum->postData)
        thread = thread || (post.postId == 5 && post.replyList.size() >= 4);
    EXPECT_TRUE(thread) << "forum post 5 is level 6's thread";
    // Page ids are positions in the list, so the list must be longer than the tips page's id: an
    // id of 3 needs at least four pages.
    EXPECT_GT(real.game->browser.pages.size(), size_t(game::Level6::kTipsPageId));
    const auto& files = real.game->browser.files->fileDataList;
    // Guards the loop below, which reads the first ten entries without checking the size again.
    ASSERT_GE(files.size(), 10u);
    // Counts each patch among those ten. Zero would mean the player cannot find the file, two that
    // it is listed twice, so only 1 passes.
    for (int id : {game::Level6::kRightFileId, game::Level6::kWrongFileId}) {
        int listed = 0;
        for (size_t i = 0; i < 10; ++i)
            listed += files[i].fileId == id;
        EXPECT_EQ(listed, 1) << "file " << id;
    }
}

TEST(LevelContent, BrokenLevelSixFilesReportEveryProblemWithFileAndPath) {
    eng::Log::SetEcho(false);
    // In the first case panel 0 is correct and must not be reported, while the others show that
    // one bad panel does not stop the check of the next. An empty text and a value of the wrong
    // type get different messages: errorText is "empty", rebootText "expected a text". In the
    // second case panels is an object, which is a wrong type and not a missing field. The last
    // case shows that an empty panel list is valid.
    struct Case {
        const char* what;
        std::string file;                   // content/l6.json
        std::vector<std::string> problems;  // each must be among them, and no others
    } cases[] = {
        {"wrong values",
         R"({ "ApplistId": [2, 5, 9],
  "panels": [ { "picture": "art/a.svg", "caption": "夜" }, { "caption": "" }, 3,
              { "picture": "art/a.svg", "caption": 4, "sound": "x" } ],
  "successImage": "art/none.svg", "errorIcon": "art/a.svg", "errorText": "",
  "rebootIcon": "art/a.svg", "rebootText": ["重启"],
  "contentIcons": [ { "sprite": "art/a.svg" } ], "warnSo": "w.json" })",
         {"content/l6.json: $.ApplistId[2]: the application catalogue has no AppId 9",
          "content/l6.json: $.ApplistId: must begin with 5",
          "content/l6.json: $.panels[1].picture: missing",
          "content/l6.json: $.panels[1].caption: empty",
          "content/l6.json: $.panels[2]: expected an object",
          "content/l6.json: $.panels[3].caption: expected a text",
          "content/l6.json: $.panels[3].sound: unknown field",
          "content/l6.json: $.successImage: no picture art/none.svg",
          "content/l6.json: $.errorText: empty", "content/l6.json: $.rebootText: expected a text",
          "content/l6.json: $.contentIcons: the completion panel shows 5 rows, so it needs at "
          "least 5 icons (there are 1)",
          "content/l6.json: $.warnSo: unknown field"}},
        {"missing fields",
         R"({ "panels": {} })",
         {"content/l6.json: $.ApplistId: missing", "content/l6.json: $.panels: expected a list",
          "content/l6.json: $.successImage: missing", "content/l6.json: $.errorIcon: missing",
          "content/l6.json: $.errorText: missing", "content/l6.json: $.rebootIcon: missing",
          "content/l6.json: $.rebootText: missing", "content/l6.json: $.contentIcons: missing"}},
        {"no cut scene at all is allowed", Level6File("[]"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempContent temp("levels");
        temp.Write(
            "levels.json",
            R"({ "levels": [ { "levelId": 6, "template": "Level6", "content": "l6.json" } ] })");
        temp.Write("l6.json", c.file);
        game::ContentAssets assets(temp.content(), temp.assets());
        eng::Problems problems;
        // The returned levels are not needed: this test looks only at the problems. The catalogue
        // knows ids 2 and 5 but not 9.
        game::LevelListLoader::LoadFile(assets, Apps(6), problems);
        EXPECT_EQ(problems.size(), c.problems.size()) << problems.Report();
        for (const auto& p : c.problems)
            EXPECT_TRUE(problems.Contains(p)) << p << "\n" << problems.Report();
    }
}

TEST(LevelContent, TheLevelSixTemplateCarriesTheFileAndStartsIdle) {
    TempContent temp("levels");
    // The three captions differ while the pictures are the same, so the captions alone show below
    // whether the panels kept their order.
    temp.Write("l6.json", Level6File(R"([ { "picture": "art/a.svg", "caption": "一" },
        { "picture": "art/a.svg", "caption": "二" }, { "picture": "art/a.svg", "caption": "三" } ])"));
    temp.Write("levels.json",
               R"({ "levels": [ { "levelId": 6, "template": "Level6", "content": "l6.json" } ] })");
    game::ContentAssets assets(temp.content(), temp.assets());
    eng::Problems problems;
    const auto levels = game::LevelListLoader::LoadFile(assets, Apps(6), problems);
    // The template is used further down, so a problem in this file has to stop the test here, with
    // its report.
    ASSERT_TRUE(problems.empty()) << problems.Report();
    ASSERT_EQ(levels.size(), 1u);

    eng::World world;
    eng::GameObject& copy = levels[0].levelTemplate.Instantiate(world);
    auto* level = copy.GetComponent<game::Level6>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(copy.name(), "Level6(Clone)");
    EXPECT_EQ(level->ApplistId, (std::vector<int>{5}));
    // An ASSERT, because the loop below reads exactly three positions.
    ASSERT_EQ(level->panelFadeGroups.size(), 3u) << "one panel per entry, in order";
    for (size_t k = 0; k < 3; ++k) {
        eng::FadeGroup* panel = level->panelFadeGroups[k].get();
        ASSERT_NE(panel, nullptr);
        // A panel starts fully transparent, so no cut scene shows before it is played.
        EXPECT_EQ(panel->alpha, 0.f);
        // A panel that caught clicks would keep them from the button beneath it, even while
        // transparent.
        EXPECT_FALSE(panel->blocksRaycasts);
        EXPECT_TRUE(panel->gameObject().IsChildOf(&level->BlackScreenButton->gameObject()))
            << "a click on a playing panel goes to the launch screen's button";
        // Each panel needs an object named "Caption" with a label somewhere below it; the lookup
        // is used without a null check. Position k has to hold the k-th text of the file.
        EXPECT_EQ(panel->gameObject().FindDeep("Caption")->GetComponent<eng::Label>()->text(),
                  std::string(k == 0   ? "一"
                              : k == 1 ? "二"
                                       : "三"));
    }
    ASSERT_TRUE(level->canvas && level->WholeFadeGroup && level->successImage &&
                level->systemError && level->CompletePercentText && level->RebootFadeGroup &&
                level->rebootIconTrans && level->BlackScreenButton && level->completePlate);
    EXPECT_FALSE(level->canvas->enabled()) << "hidden until the game is launched";
    EXPECT_FALSE(level->successImage->enabled());
    EXPECT_FALSE(level->systemError->activeSelf());
    // The button sits on the box itself, not on a child, so the whole box can be clicked.
    EXPECT_NE(level->systemError->GetComponent<eng::Button>(), nullptr)
        << "the box carries its button";
    // The reboot screen starts transparent and is faded in later, while the group around the whole
    // level starts opaque: until the launch the disabled canvas hides it, not its alpha.
    EXPECT_EQ(level->RebootFadeGroup->alpha, 0.f);
    EXPECT_EQ(level->WholeFadeGroup->alpha, 1.f);
}
