// The levels' content: the shipped level list, level 1's file and its chat, and broken files
// that report every problem with the file and the JSON path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/Screenshot.hpp"
#include "game/levels/LevelTemplates.hpp"
#include "tests/game/levels/LevelScene.hpp"
#include "tests/game/support/TempContent.hpp"

namespace fs = std::filesystem;
using leveltest::RealContent;

namespace {

using TempContent = gametest::TempContent;

const char* kWarnings = R"({ "WarnDatas": [
    { "WarnIcon": "art/a.svg", "WarnText": "出错了" },
    { "WarnIcon": "art/a.svg", "WarnText": "又出错了" } ] })";

std::string Icons(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? ", " : "") + R"({ "sprite": "art/a.svg" })";
    return s + "]";
}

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
    std::string names;
    for (const auto& name : game::LevelTemplates::Names())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

game::LevelArt ThreeApps() {
    auto apps = std::make_shared<game::ApplicationSo>();
    for (int id = 0; id < 3; ++id)
        apps->apps.emplace_back(id, "App" + std::to_string(id), nullptr);
    game::LevelArt art;
    art.apps = apps;
    return art;
}

}  // namespace

TEST(LevelContent, TheShippedFilesMakeLevelOneWithItsChatAndThread) {
    const RealContent& real = RealContent::Get();
    ASSERT_TRUE(real.game && real.problems.empty()) << real.problems.Report();
    ASSERT_FALSE(real.levels.empty());
    EXPECT_EQ(real.levels[0].levelId, 1);
    EXPECT_EQ(real.levels[0].levelTemplate.name(), "Level1");

    const game::Level1Data& level = real.level1;
    ASSERT_FALSE(level.ApplistId.empty());
    EXPECT_EQ(level.ApplistId.front(), game::Level1::kGameAppId);
    EXPECT_EQ(real.game->applications->GetAppDataById(2).AppName, "沙滩<br>登陆战");
    EXPECT_GE(level.warnSo->GetCount(), 2);
    ASSERT_EQ(level.contentIcons.size(), 5u);
    for (const auto& icon : level.contentIcons)
        EXPECT_TRUE(icon.sprite);
    ASSERT_TRUE(level.successSprite);
    EXPECT_EQ(level.successSprite->width * 3, level.successSprite->height * 4)
        << "a 4:3 picture of an old game";
    // The correct setting is one the player can choose, and one the icon does not start with.
    EXPECT_TRUE(level.CorrectSetting.IsCompatibility);
    EXPECT_LT(size_t(level.CorrectSetting.compatMode),
              real.game->desktop.options.compatModes.size());
    EXPECT_NE(level.CorrectSetting.compatMode, real.game->desktop.iconSetting.compatMode);

    // Segment 0 opens the level and every reply leads to segment 1, which holds the link.
    const game::MessageSo& chat = *real.chat;
    const game::MessageSegment* first = chat.GetSegmentById(0);
    const game::MessageSegment* second = chat.GetSegmentById(1);
    ASSERT_TRUE(first && second);
    ASSERT_GE(first->replyList.size(), 2u);
    for (const auto& reply : first->replyList)
        EXPECT_EQ(reply.nextSegmentId, 1);
    int links = 0;
    for (int id : second->messageIdList)
        links +=
            chat.GetMessageById(id)->text.find("<link=\"beachHead2000\">") != std::string::npos;
    EXPECT_EQ(links, 1);

    bool thread = false;
    for (const auto& post : real.game->browser.forum->postData)
        thread = thread || (post.postId == 0 && post.replyList.size() >= 4);
    EXPECT_TRUE(thread) << "forum post 0 is level 1's thread";
}

TEST(LevelContent, BrokenFilesReportEveryProblemWithFileAndPath) {
    eng::Log::SetEcho(false);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempContent temp("levels");
        temp.Write("levels.json", c.levels);
        temp.Write("l1.json", c.level1);
        temp.Write("w.json", kWarnings);
        temp.Write("w1.json",
                   R"({ "WarnDatas": [ { "WarnIcon": "art/a.svg", "WarnText": "错" } ] })");
        game::ContentAssets assets(temp.content(), temp.assets());
        eng::Problems problems;
        const auto levels = game::LevelListLoader::LoadFile(assets, ThreeApps(), problems);
        EXPECT_EQ(problems.size(), c.problems.size()) << problems.Report();
        for (const auto& p : c.problems)
            EXPECT_TRUE(problems.Contains(p)) << p << "\n" << problems.Report();
    }
}

TEST(LevelContent, TheListGivesEachUsableLevelItsTemplateInOrder) {
    TempContent temp("levels");
    temp.Write("l1.json", Level1File("[2, 1]", Icons(6)));
    temp.Write("w.json", kWarnings);
    temp.Write("levels.json", R"({ "levels": [
    { "levelId": 4, "template": "Level1", "content": "l1.json" },
    { "levelId": 1, "template": "Level1", "content": "l1.json" } ] })");
    game::ContentAssets assets(temp.content(), temp.assets());
    eng::Problems problems;
    const auto levels = game::LevelListLoader::LoadFile(assets, ThreeApps(), problems);
    EXPECT_TRUE(problems.empty()) << problems.Report();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].levelId, 4);
    EXPECT_EQ(levels[1].levelId, 1);

    // The template carries the file's values onto the level.
    eng::World world;
    eng::GameObject& copy = levels[1].levelTemplate.Instantiate(world);
    auto* level = copy.GetComponent<game::Level1>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(copy.name(), "Level1(Clone)");
    EXPECT_EQ(level->ApplistId, (std::vector<int>{2, 1}));
    EXPECT_EQ(level->contentIcons.size(), 6u);
    EXPECT_TRUE(level->CorrectSetting.IsCompatibility);
    EXPECT_EQ(level->CorrectSetting.compatMode, game::CompatibilityMode::windos97);
    EXPECT_NEAR(level->GrayColor.r, 64.f / 255.f, 1e-4f);
    EXPECT_EQ(level->warnSo->GetCount(), 2);
    ASSERT_TRUE(level->canvas && level->blackScreen && level->successImage && level->warn &&
                level->completePlate);
    EXPECT_FALSE(level->canvas->enabled()) << "hidden until the game is launched";
    EXPECT_FALSE(level->successImage->enabled());
    EXPECT_FALSE(level->warn->gameObject().activeSelf());
}
