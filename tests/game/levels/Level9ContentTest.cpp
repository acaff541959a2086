// Level 9's content file: the shipped one makes the whole fight, and broken ones report every
// problem with the file and the JSON path.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/levels/Level9Scene.hpp"
#include "tests/game/support/TempContent.hpp"

using leveltest::Level9Content;
using leveltest::RealContent;
using nlohmann::json;

namespace {

// A complete, valid file whose pictures are all art/a.svg.
json ValidFile() {
    // One path serves every picture field, so a case can break a single picture while the others
    // still resolve.
    const std::string a = "art/a.svg";
    // The template carries a limit, as waves 0 to 3 need one. The speed is a [from, to] pair, here
    // 100 to 199, and push_back copies the template, so changing one wave leaves its neighbours
    // alone.
    json wave = {{"threshold", 1}, {"interval", 1},       {"picture", "application"},
                 {"hp", 100},      {"speed", {100, 199}}, {"limit", 5}};
    json waves = json::array();
    for (int i = 0; i < 5; ++i)
        waves.push_back(wave);
    // The last wave must have no limit: it ends with the boss, and the loader reports a limit
    // there as a problem.
    waves[4].erase("limit");
    // In these nested braces the JSON library makes an object when every item is a pair that
    // starts with a string, and an array otherwise. So {"hp", 100} style pairs become fields,
    // while {a, a} stays a list of two pictures.
    return {
        {"announcements",
         {{"fightStart", "a"}, {"howToMove", "m"}, {"wave2", "b"}, {"wave3", "c"}, {"wave4", "d"}}},
        {"wave3Color", "#C48CFF"},
        {"player", {{"picture", a}, {"Speed", 500}, {"MaxHp", 300}}},
        {"weapon", {{"fireRate", 5}, {"Damage", 40}, {"Strength", 100}, {"bullets", {a, a}}}},
        {"enemy", {{"virusSprite", a}, {"Damage", 30}, {"strength", 150}}},
        {"waves", waves},
        {"boss",
         {{"picture", a},
          {"maxHp", 1000},
          {"Speed", 100},
          {"Damage", 30},
          {"warnBullet", a},
          {"errorBullet", a},
          {"waitBullet", a}}},
        {"screens",
         {{"winTitle", "t"},
          {"winText", "t"},
          {"winButton", "t"},
          {"errorTitle", "t"},
          {"errorText", "t"},
          {"errorButton", "t"},
          {"rebootText", "t"},
          {"pauseTitle", "t"},
          {"pauseText", "t"},
          {"pauseButton", "t"},
          {"healthLabel", "t"}}},
        {"errorShield", {"错误一", "错误二"}},
        {"backdrop", a},
        {"errorIcon", a},
    };
}

// What one load gave. Data and problems are kept together because the loader returns data even
// when it has problems to report.
struct Loaded {
    game::Level_9Data data;
    eng::Problems problems;
};

// Runs text through the same two steps as a real file, reading the JSON and then building the
// data, with both steps adding to one problem list. The temporary folder and the assets are local,
// so a test may use only what the result holds.
Loaded Load(const std::string& text) {
    gametest::TempContent temp("level9");
    temp.Write("l9.json", text);
    game::ContentAssets assets(temp.content(), temp.assets());
    Loaded out;
    // The real path lies in the temporary folder, but the name given for messages is fixed. That
    // is why the expected problems below can start with content/l9.json wherever the folder is.
    out.data = game::Level_9DataLoader::Load(
        eng::LoadJsonFile(temp.content() + "/l9.json", "content/l9.json", out.problems), assets,
        out.problems);
    return out;
}

}  // namespace

// Guards the shipped content itself, so changing an announcement, the number of waves or the last
// wave's name in that file means changing this test too.
TEST(Level9Content, TheShippedFileMakesTheWholeFight) {
    const Level9Content& real = Level9Content::Get();
    // Stops here on any problem, with the full report, since checks on half-loaded data would only
    // add misleading failures.
    ASSERT_TRUE(real.problems.empty()) << real.problems.Report();
    const game::Level_9Data& d = real.data;
    EXPECT_EQ(d.announcements.fightStart,
              "检测到大量病毒威胁！<br>警报级别：<color=#DF2020>高危！</color><br>请做好准备！");
    EXPECT_EQ(d.announcements.wave2, "更多威胁来袭！<br>请做好准备！");
    EXPECT_EQ(d.announcements.wave3,
              "<color=#DF2020><size=150%>系统内核破损！大量文件遭到感染！</color>");
    EXPECT_EQ(d.announcements.wave4, "<color=#DF2020><size=150%>系统内核已被感染！</color>");
    // Has to be an ASSERT: the lines below index waves up to 4, which would run past the end of a
    // shorter list.
    ASSERT_EQ(d.waves.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(d.waves[i].limit) << "wave " << i << " ends after a number of spawns";
    EXPECT_FALSE(d.waves[4].limit) << "the last wave ends with the boss";
    EXPECT_FALSE(d.waves[0].virusPicture) << "the fight opens with the desktop's own icons";
    EXPECT_TRUE(d.waves[3].virusPicture && d.waves[4].virusPicture);
    EXPECT_FALSE(d.waves[3].name);
    // value_or turns a missing name into an empty text, so the check fails normally instead of
    // reading an empty optional.
    EXPECT_EQ(d.waves[4].name.value_or(""), "熊猫烧烤");
    // These are the single pictures of the fight; one that did not load tests as false. The
    // weapon's pictures are a list and are checked by size below.
    for (const auto& sprite :
         {d.player.picture, d.enemy.virusSprite, d.boss.picture, d.boss.warnBullet,
          d.boss.errorBullet, d.boss.waitBullet, d.backdrop, d.errorIcon})
        EXPECT_TRUE(sprite);
    EXPECT_GE(d.weapon.bullets.size(), 1u);
    EXPECT_FALSE(d.errorShield.empty());

    // The level list makes level 9 from it, and the catalogue has the simulator.
    const auto& levels = RealContent::Get().levels;
    // Id and template must match in the same entry. A level 9 with another template, or Level_9
    // under another id, does not pass.
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](const game::LevelData& l) {
        return l.levelId == 9 && l.levelTemplate.name() == "Level_9";
    }));
    const game::AppData& simulator = RealContent::Get().game->applications->simulatorAppdata;
    EXPECT_EQ(simulator.AppId, 7);
    EXPECT_TRUE(simulator.AppSprite);
}

// Each case damages a fresh valid file in several places at once, which shows that the loader
// carries on after the first problem and names the exact path of each one.
TEST(Level9Content, BrokenFilesReportEveryProblemWithFileAndPath) {
    eng::Log::SetEcho(false);
    {
        // The undamaged file must load without problems first. Otherwise its own problems would be
        // added to every case below and upset the counts.
        const Loaded ok = Load(ValidFile().dump());
        ASSERT_TRUE(ok.problems.empty()) << ok.problems.Report();
        // Shows that the second number of the speed pair becomes the top speed: [100, 199] gives
        // 199.
        EXPECT_EQ(ok.data.waves[1].speedMax, 199);
    }
    // The expected texts may be parts of messages, as with the colour one, which stops in
    // mid-sentence. A new case needs one entry for each problem it causes, because the number is
    // compared as well.
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::vector<std::string> problems;  // each must be among them, and no others
    } cases[] = {
        {"numbers out of range",
         [](json& f) {
             // Zero is the edge value for fields that must be above 0. Damage has the looser rule,
             // not negative, so its case uses -3.
             f["player"]["Speed"] = 0;
             f["player"]["MaxHp"] = -1;
             f["weapon"]["fireRate"] = 0;
             f["weapon"]["Damage"] = -3;
             f["boss"]["maxHp"] = 0;
             f["waves"][3]["interval"] = 0;
             f["waves"][2]["hp"] = -10;
         },
         {"content/l9.json: $.player.Speed: must be above 0",
          "content/l9.json: $.player.MaxHp: must be above 0",
          "content/l9.json: $.weapon.fireRate: must be above 0",
          "content/l9.json: $.weapon.Damage: must not be negative",
          "content/l9.json: $.boss.maxHp: must be above 0",
          "content/l9.json: $.waves[3].interval: must be above 0",
          "content/l9.json: $.waves[2].hp: must be above 0"}},
        {"the waves",
         [](json& f) {
             f["waves"][4]["limit"] = 3;
             f["waves"][1].erase("limit");
             // A list with one number, so the second half of the pair is missing. The next line
             // has both numbers but in falling order, which gets a different message.
             f["waves"][2]["speed"] = {300};
             f["waves"][3]["speed"] = {500, 300};
             f["waves"][0]["picture"] = "icon";
             f["waves"][0]["name"] = 7;
             // The correct hp is still there, so the misspelt key gives just one problem, the
             // unknown field, and none about a missing hp.
             f["waves"][1]["hpp"] = 3;
         },
         {"content/l9.json: $.waves[4].limit: the last wave lasts until the boss dies",
          "content/l9.json: $.waves[1].limit: missing (a whole number is required)",
          "content/l9.json: $.waves[2].speed: expected [from, to]",
          "content/l9.json: $.waves[3].speed: expected 0 <= from <= to (they are 500 and 300)",
          "content/l9.json: $.waves[0].picture: unknown value \"icon\" (allowed: application, "
          "virus)",
          "content/l9.json: $.waves[0].name: expected a text",
          "content/l9.json: $.waves[1].hpp: unknown field"}},
        {"numbers beyond any sensible size",
         [](json& f) {
             // 1e39 is a valid JSON number and fits a double but not a float, whose largest value
             // is about 3.4e38. The range has to be checked before the value is narrowed.
             f["player"]["MaxHp"] = 1e39;
             f["weapon"]["fireRate"] = 1e4;
             f["boss"]["Speed"] = 1e300;
             f["waves"][0]["threshold"] = 1e308;
             // The lower end, 0, is allowed, and the order is right, so only the top speed is
             // reported.
             f["waves"][1]["speed"] = {0, 1000000};
             f["waves"][2]["limit"] = 1000000;
         },
         {"content/l9.json: $.player.MaxHp: number 1e+39 out of range (0 to 1e+07)",
          "content/l9.json: $.weapon.fireRate: number 10000 out of range (0 to 1000)",
          "content/l9.json: $.boss.Speed: number 1e+300 out of range (0 to 100000)",
          "content/l9.json: $.waves[0].threshold: number 1e+308 out of range (0 to 600)",
          "content/l9.json: $.waves[1].speed: a top speed of at most 100000 (not 1000000)",
          "content/l9.json: $.waves[2].limit: at most 100000 enemies a wave"}},
        {"four waves",
         [](json& f) { f["waves"].erase(4); },
         {"content/l9.json: $.waves: expected 5 waves, 0 to 4 (there are 4)"}},
        {"pictures and texts",
         [](json& f) {
             // An empty list is not the same as a missing field: the key is present and has the
             // right type, but the weapon would have no bullet picture.
             f["weapon"]["bullets"] = json::array();
             f["boss"]["waitBullet"] = "art/none.svg";
             f["enemy"].erase("virusSprite");
             f["announcements"].erase("wave3");
             // The first message is good and the second is a number, so the reported path must
             // point at item 1 and not at the whole list.
             f["errorShield"] = {"好", 1};
             f["wave3Color"] = "purple";
             // Replacing the whole object by a text must give one problem for $.screens, not
             // eleven more for the texts that were inside it.
             f["screens"] = "none";
             f["lives"] = 3;
         },
         {"content/l9.json: $.weapon.bullets: needs at least one picture",
          "content/l9.json: $.boss.waitBullet: no picture art/none.svg",
          "content/l9.json: $.enemy.virusSprite: missing (the virus of the last waves)",
          "content/l9.json: $.announcements.wave3: missing (a text is required)",
          "content/l9.json: $.errorShield[1]: expected a text (an error box's message)",
          "content/l9.json: $.wave3Color: colour \"purple\" is not",
          "content/l9.json: $.screens: expected an object",
          "content/l9.json: $.lives: unknown field"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so damage from one never reaches the next.
        json file = ValidFile();
        c.change(file);
        const Loaded loaded = Load(file.dump());
        // The equal count together with the search below makes the match exact: a missing problem
        // fails the search, and an extra one, such as a follow-on error, fails the count.
        EXPECT_EQ(loaded.problems.size(), c.problems.size()) << loaded.problems.Report();
        for (const auto& p : c.problems)
            EXPECT_TRUE(loaded.problems.Contains(p)) << p << "\n" << loaded.problems.Report();
    }
    // This text ends in the middle of an array, so it cannot be parsed at all and no field path
    // exists. The problem can only name the file.
    const Loaded broken = Load("{ \"waves\": [ ");
    EXPECT_TRUE(broken.problems.Contains("content/l9.json")) << broken.problems.Report();
    EXPECT_EQ(broken.data.waves.size(), 5u) << "a broken file still gives a fight to build";
}
