// Level 8's content: the shipped level file, its chat, its forum thread and the site's files it
// needs, and broken level files that report every problem with the file and the JSON path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/levels/ContentFixtures.hpp"
#include "tests/game/levels/Level8Scene.hpp"
#include "tests/game/support/TempContent.hpp"

using game::Level_8;
using leveltest::Apps;
using leveltest::Icons;
using leveltest::Level8Content;
using leveltest::RealContent;
using leveltest::Warnings;

namespace {

// The seven picture fields a level 8 file must have, all naming one picture. It is a run of JSON
// members with no braces and no comma at either end, so a test that splices it in must put a comma
// on both sides.
const char* kPictures = R"("gameImage": "art/a.svg", "loadingImage": "art/a.svg",
  "loadingFrame": "art/a.svg", "loadingBar": "art/a.svg", "errorBackground": "art/a.svg",
  "launcherImage": "art/a.svg", "launcherButton": "art/a.svg")";

const char* kPhases = R"([ { "seconds": 1, "rate": 0.3 }, { "seconds": 1, "rate": 0.2 },
  { "seconds": 2, "rate": 0.1 }, { "rate": 0.5 } ])";

}  // namespace

TEST(LevelContent, TheShippedFilesMakeLevelEightWithItsChatThreadAndFiles) {
    const RealContent& real = RealContent::Get();
    ASSERT_TRUE(real.game && real.problems.empty()) << real.problems.Report();
    // Points into real.levels, so it is valid as long as that list is. The loop has no break: if
    // two entries had levelId 8, the later one would be used.
    const game::LevelData* entry = nullptr;
    for (const auto& level : real.levels)
        if (level.levelId == 8) entry = &level;
    ASSERT_NE(entry, nullptr) << "content/levels.json lists level 8";
    EXPECT_EQ(entry->levelTemplate.name(), "Level_8");

    const game::Level8Data& level = Level8Content();
    // An assertion, not an expectation, because front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(level.ApplistId.empty());
    EXPECT_EQ(level.ApplistId.front(), Level_8::kGameAppId);
    EXPECT_EQ(real.game->applications->GetAppDataById(6).AppName, "梦想<br>都市");
    ASSERT_EQ(level.contentIcons.size(), 5u);
    // Position 8 is the highest one indexed below, so the list needs at least nine warnings. The
    // indexing uses [] and checks no bounds itself.
    ASSERT_GE(level.warnSo->GetCount(), 9);
    ASSERT_TRUE(level.gameSprite && level.loadingSprite && level.errorSprite &&
                level.loadingBarSprite && level.loadingFrameSprite && level.launcherSprite &&
                level.launcherButtonSprite);
    // Cross-multiplied form of a 16:9 ratio, which needs no division and so no rounding: a picture
    // of 1920 by 1080 gives 17280 on both sides.
    EXPECT_EQ(level.gameSprite->width * 9, level.gameSprite->height * 16) << "the whole view";
    EXPECT_EQ(level.loadingSprite->width * 9, level.loadingSprite->height * 16);
    EXPECT_EQ(level.errorSprite->width * 9, level.errorSprite->height * 16);

    // The puzzle: the icon arrives with a system the game refuses, and the answer is one the
    // player can choose.
    EXPECT_NE(level.startSetting.compatMode, level.CorrectSetting.compatMode);
    // The level's first check compares the resolution flag as well as the system. With both
    // different at the start, the player has to change both before that check passes.
    EXPECT_NE(level.startSetting.IsLowResolution, level.CorrectSetting.IsLowResolution);
    // The enum value doubles as a position in the list of systems. The cast to size_t turns a
    // negative value into a huge one, so this one comparison rejects both ends of the range.
    EXPECT_LT(size_t(level.CorrectSetting.compatMode),
              real.game->desktop.options.compatModes.size());
    // The four warnings the level shows are four different ones.
    const auto& warnings = level.warnSo->WarnDatas;
    // The a < b test visits each pair once and skips a warning paired with itself: 3-6, 3-7, 3-8,
    // 6-7, 6-8 and 7-8, six comparisons.
    for (int a : {3, 6, 7, 8})
        for (int b : {3, 6, 7, 8})
            if (a < b) {
                EXPECT_NE(warnings[size_t(a)].WarnText, warnings[size_t(b)].WarnText);
            }

    // The phases make the loading the puzzle is timed for: checks at about 0.2, 0.6 and 0.8 of
    // the bar, 2.5, 4.5 and 8.5 seconds after the button, then a second to the full bar.
    ASSERT_EQ(level.LoadingPhases.size(), 4u);
    // t starts at the half second that passes between the button and the loading screen. The gaps
    // in the expected times then give phases of 2, 2 and 4 seconds, and the gaps in the stops give
    // 0.2, 0.4 and 0.2 of the bar, which means rates of 0.1, 0.2 and 0.05.
    float bar = 0.f, t = 0.5f;
    const float stops[] = {0.2f, 0.6f, 0.8f}, times[] = {2.5f, 4.5f, 8.5f};
    for (size_t k = 0; k < 3; ++k) {
        bar += level.LoadingPhases[k].seconds * level.LoadingPhases[k].rate;
        t += level.LoadingPhases[k].seconds;
        EXPECT_NEAR(bar, stops[k], 1e-5f) << k;
        EXPECT_NEAR(t, times[k], 1e-5f) << k;
    }
    // The last phase lasts as long as the rest of the bar takes: with 0.2 left, one second means a
    // rate of 0.2. The division enlarges the rounding error left in bar, hence the wider
    // tolerance.
    EXPECT_NEAR((1.f - bar) / level.LoadingPhases[3].rate, 1.f, 1e-4f);
    ASSERT_FALSE(level.LoadingTextList.empty());
    EXPECT_EQ(level.LoadingTextList.front().Percent, 0.f) << "a text from the first frame";
    EXPECT_EQ(level.LoadingTextList.back().Percent, 1.f) << "and one for the full bar";

    // Segment 18 opens the level with 阿青; one of its messages holds the link; its replies
    // lead on to segment 19.
    const game::MessageSo& chat = *real.chat;
    // Asserted before use, since the segment's messages and replies are read through this pointer.
    const game::MessageSegment* segment = chat.GetSegmentById(Level_8::kFirstSegment);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->FriendId, 0);
    int links = 0;
    // Each comparison adds 0 or 1, so this counts messages that hold the link, not occurrences of
    // it. The message is dereferenced directly, so every id in the segment must exist in the chat.
    for (int id : segment->messageIdList)
        links += chat.GetMessageById(id)->text.find("<link=\"CitySkyline2\">") != std::string::npos;
    EXPECT_EQ(links, 1);
    ASSERT_FALSE(segment->replyList.empty());
    // Follows each reply to its segment. A reply with an id the chat does not have would leave the
    // conversation with nowhere to go.
    for (const auto& reply : segment->replyList)
        EXPECT_NE(chat.GetSegmentById(reply.nextSegmentId), nullptr);

    // Forum post 7 is the level's thread; the site lists the two files the level checks.
    bool thread = false;
    // Once a match is found, the left side of the || keeps it, so later posts cannot reset it. Six
    // replies are the minimum for the post to count as the thread.
    for (const auto& post : real.game->browser.forum->postData)
        thread = thread || (post.postId == Level_8::kForumPost && post.replyList.size() >= 6);
    EXPECT_TRUE(thread) << "forum post 7 is level 8's thread";
    const auto& files = real.game->browser.files->fileDataList;
    for (int id : {Level_8::kDisplayDriverFile, Level_8::kSoundDriverFile}) {
        bool listed = false;
        // A file listed after the tenth would pass a plain search but have no row on the site. The
        // second bound keeps the loop inside a list shorter than ten.
        for (size_t i = 0; i < 10 && i < files.size(); ++i)
            listed = listed || files[i].fileId == id;
        EXPECT_TRUE(listed) << "file " << id << " is among the ten the site shows";
    }
}

// Loads one broken level file per case through the level list. The loader goes on after a problem,
// so one load has to yield the whole list of complaints, including those about the warnings file
// that the level refers to.
TEST(LevelContent, BrokenLevelEightFilesReportEveryProblemWithFileAndPath) {
    eng::Log::SetEcho(false);
    struct Case {
        const char* what;
        std::string level8;                 // content/l8.json
        std::vector<std::string> problems;  // each must be among them, and no others
    } cases[] = {
        {"wrong values",
         R"({ "ApplistId": [7, 6], "startSetting": { "IsLowResolution": "yes" },
  "CorrectSetting": { "IsCompatibility": true, "compatMode": "windos99" },
  "LoadingTextList": [ { "Percent": 0.5, "text": "半" }, { "Percent": 0.2, "text": "二" },
    { "Percent": 1.5, "text": "多" }, { "text": "无" }, { "Percent": 1, "txt": "满" } ],
  "LoadingPhases": [ { "seconds": 2, "rate": 0.1 }, { "seconds": 0, "rate": 0.2 },
    { "seconds": 4, "rate": -1 }, { "seconds": 1, "rate": 0.2 } ],
  "warnSo": "w.json", "warnShadow": "amber", )" +
             std::string(kPictures) + R"(, "contentIcons": )" + Icons(3) +
             R"(, "launcherMusic": "x" })",
         {"content/l8.json: $.ApplistId[0]: the application catalogue has no AppId 7",
          "content/l8.json: $.ApplistId: must begin with 6",
          "content/l8.json: $.startSetting.IsLowResolution: expected true or false",
          "content/l8.json: $.CorrectSetting.compatMode: unknown value \"windos99\"",
          "content/l8.json: $.CorrectSetting.IsLowResolution: missing (the level's check "
          "compares it)",
          "content/l8.json: $.LoadingTextList[1].Percent: below the one before it",
          "content/l8.json: $.LoadingTextList[2].Percent: must lie between 0",
          "content/l8.json: $.LoadingTextList[3].Percent: missing",
          "content/l8.json: $.LoadingTextList[4].txt: unknown field",
          "content/l8.json: $.LoadingTextList[4].text: missing",
          "content/l8.json: $.LoadingPhases[1].seconds: must be above 0",
          "content/l8.json: $.LoadingPhases[2].rate: must be above 0",
          "content/l8.json: $.LoadingPhases[3].seconds: unknown field",
          "content/w.json: $.WarnDatas: the level uses warnings up to position 8",
          "content/l8.json: $.warnShadow:",
          "content/l8.json: $.contentIcons: the completion panel shows 5 rows, so it needs at "
          "least 5 icons (there are 3)",
          "content/l8.json: $.launcherMusic: unknown field"}},
        {"phases short of the four",
         R"({ "ApplistId": [6], "startSetting": {},
  "CorrectSetting": { "IsCompatibility": true, "compatMode": "windosXP", "IsLowResolution": true },
  "LoadingTextList": [], "LoadingPhases": [ { "seconds": 2, "rate": 0.1 }, { "rate": 0.2 } ],
  "warnSo": "w9.json", "warnShadow": "#FFC24A99", )" +
             std::string(kPictures) + R"(, "contentIcons": )" + Icons(5) + " }",
         {"content/l8.json: $.LoadingPhases[1].seconds: missing",
          "content/l8.json: $.LoadingPhases: the loading has 4 phases"}},
        {"missing fields",
         R"({ "ApplistId": [6] })",
         {"content/l8.json: $.startSetting: missing", "content/l8.json: $.CorrectSetting: missing",
          "content/l8.json: $.LoadingTextList: missing",
          "content/l8.json: $.LoadingPhases: missing", "content/l8.json: $.warnSo: missing",
          "content/l8.json: $.warnShadow: missing",
          "content/l8.json: $.gameImage: missing (the picture of the city running)",
          "content/l8.json: $.loadingImage: missing (the loading screen)",
          "content/l8.json: $.loadingFrame: missing", "content/l8.json: $.loadingBar: missing",
          "content/l8.json: $.errorBackground: missing",
          "content/l8.json: $.launcherImage: missing", "content/l8.json: $.launcherButton: missing",
          "content/l8.json: $.contentIcons: missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no case can read a file written by the one before.
        gametest::TempContent temp("level8");
        temp.Write(
            "levels.json",
            R"({ "levels": [ { "levelId": 8, "template": "Level_8", "content": "l8.json" } ] })");
        temp.Write("l8.json", c.level8);
        // Two warnings are too few for a level that uses position 8, which gives the first case
        // its w.json problem. The second case names w9.json, whose nine are enough, so the
        // warnings add nothing to its list.
        temp.Write("w.json", Warnings(2));
        temp.Write("w9.json", Warnings(9));
        game::ContentAssets assets(temp.content(), temp.assets());
        eng::Problems problems;
        // The catalogue made by Apps(7) has AppId 6 but not 7. The list [7, 6] therefore breaks
        // two rules at once: an unknown id at index 0, and a first entry that is not 6.
        const auto levels = game::LevelListLoader::LoadFile(assets, Apps(7), problems);
        EXPECT_EQ(levels.size(), 1u) << "a broken file still makes a level";
        // The equal count catches a problem nobody expected, and the loop below catches an
        // expected one that is absent. Neither would be enough alone.
        EXPECT_EQ(problems.size(), c.problems.size()) << problems.Report();
        for (const auto& p : c.problems)
            EXPECT_TRUE(problems.Contains(p)) << p << "\n" << problems.Report();
    }
}

// Follows the values from the JSON file through the loader and the template to the component on an
// instantiated copy, then checks that the copy's parts are linked and idle.
TEST(LevelContent, TheLevelEightTemplateCarriesTheFileOntoTheLevel) {
    gametest::TempContent temp("level8");
    temp.Write(
        "levels.json",
        R"({ "levels": [ { "levelId": 8, "template": "Level_8", "content": "l8.json" } ] })");
    temp.Write("w9.json", Warnings(9));
    // The values are picked so that a lost or swapped field shows: two apps, six icons where the
    // panel needs five, and different systems in the two settings. startSetting may leave out
    // IsLowResolution without a problem; CorrectSetting must give it.
    temp.Write("l8.json", R"({ "ApplistId": [6, 1],
  "startSetting": { "IsCompatibility": true, "compatMode": "windos95", "IsRunByAdmin": true },
  "CorrectSetting": { "IsCompatibility": false, "compatMode": "windos97", "IsLowResolution": true },
  "LoadingTextList": [ { "Percent": 0, "text": "起" }, { "Percent": 0.5, "text": "半" } ],
  "LoadingPhases": )" + std::string(kPhases) +
                              R"(, "warnSo": "w9.json", "warnShadow": "#20C0FF80", )" + kPictures +
                              R"(, "contentIcons": )" + Icons(6) + " }");
    game::ContentAssets assets(temp.content(), temp.assets());
    eng::Problems problems;
    const auto levels = game::LevelListLoader::LoadFile(assets, Apps(7), problems);
    EXPECT_TRUE(problems.empty()) << problems.Report();
    // levels[0] is used next, so an empty list has to end the test here.
    ASSERT_EQ(levels.size(), 1u);

    eng::World world;
    eng::GameObject& copy = levels[0].levelTemplate.Instantiate(world);
    auto* level = copy.GetComponent<Level_8>();
    ASSERT_NE(level, nullptr);
    // Instantiating adds "(Clone)" to the template's name, which shows that this object is the
    // copy.
    EXPECT_EQ(copy.name(), "Level_8(Clone)");
    EXPECT_EQ(level->levelId, 8);
    // The parentheses around the vector are needed: the preprocessor does not treat braces as
    // grouping and would split the macro's arguments at the comma.
    EXPECT_EQ(level->ApplistId, (std::vector<int>{6, 1}));
    EXPECT_EQ(level->contentIcons.size(), 6u);
    EXPECT_EQ(level->warnSo->GetCount(), 9);
    // startSetting is reached through a pointer because the installed icon shares that record with
    // the level. CorrectSetting is a plain member, so the player's changes do not reach it.
    EXPECT_TRUE(level->startSetting->IsRunByAdmin);
    EXPECT_FALSE(level->CorrectSetting.IsCompatibility);
    EXPECT_EQ(level->CorrectSetting.compatMode, game::CompatibilityMode::windos97);
    EXPECT_TRUE(level->CorrectSetting.IsLowResolution);
    ASSERT_EQ(level->LoadingTextList.size(), 2u);
    EXPECT_EQ(level->LoadingTextList[1].text, "半");
    EXPECT_FLOAT_EQ(level->LoadingTextList[1].Percent, 0.5f);
    ASSERT_EQ(level->LoadingPhases.size(), 4u);
    EXPECT_FLOAT_EQ(level->LoadingPhases[0].rate, 0.3f);
    EXPECT_FLOAT_EQ(level->LoadingPhases[2].seconds, 2.f);
    EXPECT_FLOAT_EQ(level->LoadingPhases[3].rate, 0.5f);

    // The order matters: && stops at the first null, so launchMenu and warn are tested before
    // anything is read through them. The lines below rely on these pointers.
    ASSERT_TRUE(level->canvas && level->gameImage && level->launchMenu && level->launchCanvas &&
                level->completePlate && level->warn && level->ErrorBackGroundObj &&
                level->LoadingBar && level->LoadingText && level->launchMenu->LaunchButton &&
                level->launchMenu->ExitButton && level->warn->button && level->warn->shadow);
    EXPECT_EQ(level->launchMenu->GetCanvas(), level->launchCanvas.get());
    // Created idle, with the shadow on in the file's colour.
    EXPECT_FALSE(level->canvas->enabled()) << "hidden until the game is launched";
    EXPECT_FALSE(level->launchCanvas->enabled()) << "the launcher waits for the icon";
    EXPECT_FALSE(level->gameImage->enabled());
    EXPECT_FALSE(level->ErrorBackGroundObj->activeSelf());
    EXPECT_FALSE(level->warn->gameObject().activeSelf());
    EXPECT_EQ(level->LoadingBar->fillAmount, 0.f);
    EXPECT_EQ(level->LoadingBar->type, eng::ImageType::Filled);
    EXPECT_TRUE(level->warn->shadow->enabled());
    // The colour text is read as red, green, blue and alpha bytes, each divided by 255: 20 is 32 /
    // 255 or about 0.125, C0 about 0.753, FF is 1 and 80 about 0.502.
    const glm::vec4 shadow = level->warn->shadow->color;
    EXPECT_NEAR(shadow.r, 0x20 / 255.f, 1e-3f);
    EXPECT_NEAR(shadow.g, 0xC0 / 255.f, 1e-3f);
    EXPECT_NEAR(shadow.b, 1.f, 1e-3f);
    EXPECT_NEAR(shadow.a, 0x80 / 255.f, 1e-3f) << "the alpha a flash returns to";
}
