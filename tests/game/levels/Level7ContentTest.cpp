// Level 7's content: the shipped level file, its chat, its forum thread and its files on the
// download site, broken level files that report every problem with the file and the JSON path,
// and the template that carries a file onto the level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/Level7.hpp"
#include "game/levels/Level7DataLoader.hpp"
#include "game/levels/Level7Template.hpp"
#include "tests/game/levels/ContentFixtures.hpp"
#include "tests/game/levels/LevelScene.hpp"
#include "tests/game/support/TempContent.hpp"

using game::Level7;
using leveltest::Apps;
using leveltest::Icons;
using leveltest::RealContent;

namespace {

// A whole level 7 file with `buttons` as its captions.
std::string Level7File(const std::string& buttons) {
    // `buttons` goes in as raw JSON, so a caller can pass a list of any length, even an empty one.
    // All the other fields are valid, which leaves the captions as the only possible source of a
    // problem.
    return R"({ "ApplistId": [4],
  "CorrectSetting": { "IsCompatibility": true, "compatMode": "windos97", "IsRunByAdmin": false },
  "launcherImage": "art/a.svg", "launcherButton": "art/a.svg", "gameImage": "art/a.svg",
  "nuclearButton": "art/a.svg", "nuclearButtons": )" +
           buttons + R"(, "boomImage": "art/a.svg", "blueScreenIcon": "art/a.svg",
  "blueScreenTitle": "蓝了", "blueScreenText": "出错了", "blueScreenNote": "点一下",
  "rebootIcon": "art/a.svg", "rebootText": "重启中", "contentIcons": )" +
           Icons(5) + " }";
}

std::vector<game::LevelData> LoadLevel7(const gametest::TempContent& temp, const std::string& file,
                                        eng::Problems& problems) {
    // The list entry's template name selects how l7.json is read, so the tests go through the same
    // path as a shipped level and not straight to the level 7 loader.
    temp.Write("levels.json",
               R"({ "levels": [ { "levelId": 7, "template": "Level7", "content": "l7.json" } ] })");
    temp.Write("l7.json", file);
    game::ContentAssets assets(temp.content(), temp.assets());
    // The catalogue made by Apps(5) has the ids 3 and 4 but no 8; the wrong values case depends on
    // that.
    return game::LevelListLoader::LoadFile(assets, Apps(5), problems);
}

}  // namespace

TEST(LevelContent, TheShippedFilesMakeLevelSevenWithItsChatThreadAndFiles) {
    const RealContent& real = RealContent::Get();
    // Stops here if the shipped content did not load cleanly, because everything after it reads
    // through `real.game`.
    ASSERT_TRUE(real.game && real.problems.empty()) << real.problems.Report();
    const game::LevelData* entry = nullptr;
    for (const auto& level : real.levels)
        if (level.levelId == 7) entry = &level;
    ASSERT_NE(entry, nullptr) << "content/levels.json lists level 7";
    EXPECT_EQ(entry->levelTemplate.name(), "Level7");

    // A separate list from `real.problems`, so a report here can come only from this second
    // reading of level7.json.
    eng::Problems problems;
    game::ContentAssets assets(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR);
    // The file is read again through its own loader, which hands back plain data that can be
    // checked field by field.
    const game::Level7Data level =
        game::Level7DataLoader::Load(eng::LoadJsonFile(assets.contentDir() + "/levels/level7.json",
                                                       "content/levels/level7.json", problems),
                                     assets, real.art, problems);
    ASSERT_TRUE(problems.empty()) << problems.Report();
    // Guards the call to `front()`, which is undefined on an empty list.
    ASSERT_FALSE(level.ApplistId.empty());
    EXPECT_EQ(level.ApplistId.front(), Level7::kGameAppId);
    EXPECT_EQ(real.game->applications->GetAppDataById(4).AppName, "废土<br>漫游者");
    EXPECT_EQ(level.buttonCaptions.size(), 3u) << "the console of the game's picture has three";
    for (const auto& picture : {level.gameSprite, level.boomSprite}) {
        ASSERT_TRUE(picture);
        // 4:3 compared by cross-multiplying whole numbers, so nothing is rounded: 640 x 480, for
        // example, gives 1920 on both sides.
        EXPECT_EQ(picture->width * 3, picture->height * 4) << "a 4:3 picture of an old game";
    }
    EXPECT_EQ(level.contentIcons.size(), 5u);
    // The settings are ones the player can choose, each of the three checked fields unlike a new
    // icon's.
    const game::PropertySetting& first = real.game->desktop.iconSetting;
    // A field that already matched a new icon would leave the player nothing to change for it, so
    // each of the three must differ.
    EXPECT_NE(level.CorrectSetting.IsCompatibility, first.IsCompatibility);
    EXPECT_NE(level.CorrectSetting.compatMode, first.compatMode);
    EXPECT_NE(level.CorrectSetting.IsRunByAdmin, first.IsRunByAdmin);
    // The mode's number serves as an index into the list of choices. A value at or past the list's
    // end could be demanded by the level but never picked.
    EXPECT_LT(size_t(level.CorrectSetting.compatMode),
              real.game->desktop.options.compatModes.size());

    // Segment 14 opens the level: friend 0 sends the link once, and every reply is answered.
    const game::MessageSo& chat = *real.chat;
    const game::MessageSegment* segment = chat.GetSegmentById(Level7::kFirstSegmentId);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->FriendId, 0);
    int links = 0;
    // Each comparison adds 0 or 1, so this counts the messages that carry the link. A single
    // message repeating it would still count once.
    for (int id : segment->messageIdList)
        links += chat.GetMessageById(id)->text.find("<link=\"fo3\">") != std::string::npos;
    EXPECT_EQ(links, 1);
    EXPECT_FALSE(segment->replyList.empty());
    // A reply whose next segment does not exist would end the conversation without an answer.
    for (const auto& reply : segment->replyList)
        EXPECT_NE(chat.GetSegmentById(reply.nextSegmentId), nullptr) << reply.replyId;

    // The thread, the tips page and the three files among the ten the site lists.
    bool thread = false;
    // The id and the number of replies must hold for the same post; a long thread under another id
    // does not count.
    for (const auto& post : real.game->browser.forum->postData)
        thread = thread || (post.postId == Level7::kForumPostId && post.replyList.size() >= 4);
    EXPECT_TRUE(thread) << "forum post 6 is level 7's thread";
    // The page id is used as an index here, so the list must be longer than the id and not just
    // equal to it.
    EXPECT_GT(real.game->browser.pages.size(), size_t(Level7::kTipsPageId));
    const auto& files = real.game->browser.files->fileDataList;
    // Makes the fixed indices 0 to 9 below valid.
    ASSERT_GE(files.size(), 10u);
    for (int id : {Level7::kDriverFileId, Level7::kUpdateFileId, Level7::kWrongFileId}) {
        int listed = 0;
        // Looks at the first ten entries only. The sum must come to 1: 0 means that the file is
        // missing or stands further down, 2 that it is listed twice.
        for (size_t i = 0; i < 10; ++i)
            listed += files[i].fileId == id;
        EXPECT_EQ(listed, 1) << "file " << id;
    }
}

TEST(LevelContent, BrokenLevelSevenFilesReportEveryProblemWithFileAndPath) {
    // The cases below produce problems on purpose, so their echo is switched off.
    eng::Log::SetEcho(false);
    struct Case {
        const char* what;
        std::string file;                   // content/l7.json
        std::vector<std::string> problems;  // each must be among them, and no others
    } cases[] = {
        {"wrong values",
         R"({ "ApplistId": [3, 4, 8],
  "CorrectSetting": { "IsCompatibility": true, "compatMode": "windos99" },
  "launcherImage": "art/a.svg", "launcherButton": "art/unbuilt.svg", "gameImage": 7,
  "nuclearButton": "art/a.svg", "nuclearButtons": ["引爆", "", 3],
  "boomImage": "art/none.svg", "blueScreenIcon": "art/a.svg",
  "blueScreenTitle": "", "blueScreenText": ["出错"], "blueScreenNote": "点一下",
  "rebootIcon": "art/a.svg", "rebootText": "重启中",
  "contentIcons": )" +
             Icons(4) + R"(, "panels": [] })",
         {"content/l7.json: $.ApplistId[2]: the application catalogue has no AppId 8",
          "content/l7.json: $.ApplistId: must begin with 4",
          "content/l7.json: $.CorrectSetting.compatMode: unknown value \"windos99\"",
          "content/l7.json: $.CorrectSetting.IsRunByAdmin: missing (the level's check compares it)",
          "content/l7.json: $.launcherButton: art/unbuilt.svg has not been rasterised",
          "content/l7.json: $.gameImage: expected the path of a picture",
          "content/l7.json: $.nuclearButtons[1]: empty (the button's caption)",
          "content/l7.json: $.nuclearButtons[2]: expected a text",
          "content/l7.json: $.boomImage: no picture art/none.svg",
          "content/l7.json: $.blueScreenTitle: empty (the blue screen's headline)",
          "content/l7.json: $.blueScreenText: expected a text",
          "content/l7.json: $.contentIcons: the completion panel shows 5 rows, so it needs at "
          "least 5 icons (there are 4)",
          "content/l7.json: $.panels: unknown field"}},
        {"missing fields",
         R"({ "ApplistId": [4], "nuclearButtons": {} })",
         {"content/l7.json: $.CorrectSetting: missing",
          "content/l7.json: $.launcherImage: missing (the art of the game's launcher)",
          "content/l7.json: $.launcherButton: missing", "content/l7.json: $.gameImage: missing",
          "content/l7.json: $.nuclearButton: missing",
          "content/l7.json: $.nuclearButtons: expected a list",
          "content/l7.json: $.boomImage: missing", "content/l7.json: $.blueScreenIcon: missing",
          "content/l7.json: $.blueScreenTitle: missing",
          "content/l7.json: $.blueScreenText: missing",
          "content/l7.json: $.blueScreenNote: missing", "content/l7.json: $.rebootIcon: missing",
          "content/l7.json: $.rebootText: missing", "content/l7.json: $.contentIcons: missing"}},
        {"no button to press",
         Level7File("[]"),
         {"content/l7.json: $.nuclearButtons: needs at least one button"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and a new problem list for each case, so that no file or report of one case
        // reaches the next.
        gametest::TempContent temp("level7");
        eng::Problems problems;
        const auto levels = LoadLevel7(temp, c.file, problems);
        EXPECT_EQ(levels.size(), 1u) << "a broken file still makes a level";
        // An equal count together with the search for each expected text shows that nothing
        // unexpected was reported. One field may give several: ApplistId [3, 4, 8] is reported
        // once for the unknown 8 and once for not beginning with 4.
        EXPECT_EQ(problems.size(), c.problems.size()) << problems.Report();
        for (const auto& p : c.problems)
            EXPECT_TRUE(problems.Contains(p)) << p << "\n" << problems.Report();
    }
}

TEST(LevelContent, TheLevelSevenTemplateCarriesTheFileAndStartsIdle) {
    gametest::TempContent temp("level7");
    eng::Problems problems;
    // Two captions, unlike the shipped three, show that the number of buttons follows the file and
    // is not built into the template.
    const auto levels = LoadLevel7(temp, Level7File(R"(["一", "二"])"), problems);
    ASSERT_TRUE(problems.empty()) << problems.Report();
    ASSERT_EQ(levels.size(), 1u);

    eng::World world;
    // The copy is made inside `world` and returned by reference, so `world` has to outlive each
    // use of `copy` and `level`.
    eng::GameObject& copy = levels[0].levelTemplate.Instantiate(world);
    auto* level = copy.GetComponent<Level7>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(copy.name(), "Level7(Clone)");
    // These four fields repeat what Level7File wrote, which shows that the values survive the way
    // from the JSON through the template to the component.
    EXPECT_EQ(level->ApplistId, (std::vector<int>{4}));
    EXPECT_TRUE(level->CorrectSetting.IsCompatibility);
    EXPECT_EQ(level->CorrectSetting.compatMode, game::CompatibilityMode::windos97);
    EXPECT_FALSE(level->CorrectSetting.IsRunByAdmin);
    // All the parts are asserted in one go because the checks below dereference them; a missing
    // one stops the test here instead of crashing it.
    ASSERT_TRUE(level->canvas && level->launchCanvas && level->launchMenu &&
                level->launchMenu->LaunchButton && level->systemError &&
                level->CompletePercentText && level->RebootFadeGroup && level->rebootIconTrans &&
                level->gameImageObj && level->boomImage && level->BlackScreenCG &&
                level->completePlate);
    EXPECT_EQ(level->launchMenu->GetCanvas(), level->launchCanvas.get());

    // The size is asserted first, since the loop and the left-to-right check index both buttons.
    ASSERT_EQ(level->buttonCGList.size(), 2u) << "one button per caption, in order";
    for (size_t k = 0; k < 2; ++k) {
        eng::FadeGroup* button = level->buttonCGList[k].get();
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->GetComponent<eng::Button>(), nullptr) << "each carries its button";
        // Being invisible and letting the pointer through are separate properties, so both are
        // checked: a button at alpha 0 that still blocked raycasts could take clicks meant for
        // what lies behind it.
        EXPECT_EQ(button->alpha, 0.f);
        EXPECT_FALSE(button->blocksRaycasts);
        EXPECT_EQ(button->gameObject().FindDeep("Text")->GetComponent<eng::Label>()->text(),
                  k == 0 ? "一" : "二");
    }
    EXPECT_LT(level->buttonCGList[0]->transform().position().x,
              level->buttonCGList[1]->transform().position().x)
        << "left to right";
    EXPECT_NE(level->systemError->GetComponent<eng::Button>(), nullptr)
        << "the blue screen carries its button";
    EXPECT_GT(level->rebootIconTrans->anchoredPosition().y, 0.f)
        << "the icon rests at the top of its round";

    // At rest: nothing of the launch on view.
    EXPECT_FALSE(level->canvas->enabled());
    EXPECT_FALSE(level->launchCanvas->enabled()) << "the launcher waits for the icon";
    EXPECT_FALSE(level->gameImageObj->activeSelf());
    EXPECT_FALSE(level->boomImage->enabled());
    EXPECT_FALSE(level->systemError->activeSelf());
    EXPECT_EQ(level->RebootFadeGroup->alpha, 0.f);
    // The black screen rests fully opaque and stays out of sight only because the canvases are
    // off.
    EXPECT_EQ(level->BlackScreenCG->alpha, 1.f);
}
