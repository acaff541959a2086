// The assistant's content: the sample warning catalogue and the assistant's pictures as the
// build made them, warnings taken by position into the dialog, and broken files reported with
// file and JSON path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/data/Json.hpp"
#include "game/assistant/AssistantArtLoader.hpp"
#include "game/assistant/AssistantLayout.hpp"
#include "game/assistant/Warn.hpp"
#include "game/assistant/WarnSoLoader.hpp"
#include "game/content/ContentAssets.hpp"
#include "tests/game/support/GameFixture.hpp"

using game::WarnSoLoader;

namespace {

// Returned by value, so each test holds its own object and keeps it in a local that it hands to
// the loaders.
game::ContentAssets Assets() {
    return game::ContentAssets(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR);
}

// The directory goes only into the path to open. The second argument names the file relative to
// the content folder, the same form the ParseJson calls below use and the expected messages start
// from.
eng::JsonFile Open(const std::string& rel, eng::Problems& problems) {
    return eng::LoadJsonFile(std::string(LAOYEJI_CONTENT_DIR) + "/" + rel, "content/" + rel,
                             problems);
}

}  // namespace

TEST(AssistantContent, SampleFilesLoadWithoutProblems) {
    eng::Log::SetEcho(false);
    eng::Problems problems;
    auto assets = Assets();
    // The closing 4 is the least number of warnings accepted: a level using positions up to 3
    // needs 3 + 1 entries. The next test leaves this argument out.
    auto so = WarnSoLoader::Load(Open("assistant/warnings.json", problems), assets, problems, 4);
    auto art = game::AssistantArtLoader::Load(Open("assistant/assistant.json", problems), assets,
                                              problems);
    // Opening the files and both loaders add to one list, so this single check covers all four
    // steps and stops before the results are used.
    ASSERT_TRUE(problems.empty()) << problems.Report();
    // ASSERT rather than EXPECT, because positions 0 to 3 are indexed directly below.
    ASSERT_EQ(so->GetCount(), 4);
    for (const auto& w : so->WarnDatas) {
        EXPECT_NE(w.WarnIcon, nullptr);
        EXPECT_FALSE(w.WarnText.empty());
    }
    // The first and last warnings name the same picture: it is loaded once.
    EXPECT_EQ(so->WarnDatas[0].WarnIcon, so->WarnDatas[3].WarnIcon);
    // Without this, a loader that gave every entry the same picture would pass the check above.
    EXPECT_NE(so->WarnDatas[0].WarnIcon, so->WarnDatas[1].WarnIcon);
    EXPECT_NE(art.pet, nullptr);
    EXPECT_NE(art.bubble, nullptr);
    EXPECT_NE(art.shadow, nullptr);
}

TEST(AssistantContent, WarningsAreTakenByPosition) {
    gametest::GameFixture f;
    eng::Problems problems;
    auto assets = Assets();
    auto so = WarnSoLoader::Load(Open("assistant/warnings.json", problems), assets, problems);
    ASSERT_TRUE(problems.empty()) << problems.Report();
    auto& warn = game::AssistantLayout::BuildWarnDialog(f.Layer("LevelCanvas", 800));
    // The positions are out of sequence on purpose: a lookup that ignored k and walked the list
    // would already fail at the first step, which wants entry 2 and not entry 0. Ending on 1 sets
    // up the text check after the loop.
    for (int k : {2, 0, 3, 1}) {
        const game::WarnData* data = so->GetWarnData(k);
        ASSERT_NE(data, nullptr) << k;
        warn.SetWarn(*data);
        EXPECT_EQ(warn.warnText->text(), so->WarnDatas[size_t(k)].WarnText) << k;
        EXPECT_EQ(warn.warnIcon->sprite, so->WarnDatas[size_t(k)].WarnIcon) << k;
    }
    // The loop compares the dialog with the catalogue itself, so it can't notice reordered
    // entries. This ties position 1 to words from the file.
    EXPECT_NE(warn.warnText->text().find("256 色"), std::string::npos);  // position 1 is last

    // A position the catalogue lacks is an authoring error: nothing, and a line in the log.
    EXPECT_EQ(so->GetWarnData(4), nullptr);
    // The other end of the range: valid positions are 0 to 3, and a negative one has to be refused
    // as well.
    EXPECT_EQ(so->GetWarnData(-1), nullptr);
    // Depends on the GetWarnData(4) call above, which has to run first to put the line in the log.
    EXPECT_TRUE(eng::Log::Contains("no warning at position 4 (the catalogue holds 4)"));
}

TEST(AssistantContent, BrokenWarningCataloguesReportEveryProblemWithFileAndPath) {
    // A valid entry to splice into cases, so that the only problem is the one under test. In
    // EntryNotAnObject it also pushes the bad entry to index 1, proving that the path carries the
    // real index.
    const std::string ok =
        R"({ "WarnIcon": "art/assistant/warn_error.svg", "WarnText": "出错了" })";
    const struct {
        const char* name;
        std::string json;
        // Passed to Load as the least number of entries; 0 keeps the count check out of cases
        // about something else.
        size_t atLeast;
        // The order is part of the check: in MisspeltFields the unknown root field comes first,
        // then the entry's unknown WarnTxt, then its missing WarnText.
        std::vector<std::string> expected;  // each one of the problems, in order
    } cases[] = {
        {"NotJson", R"({ "WarnDatas": [ )", 0, {"broken.json: not valid JSON at line 1"}},
        {"RootIsAList", "[]", 0, {"broken.json: $: expected an object"}},
        {"NoList", "{}", 0, {"broken.json: $.WarnDatas: missing (a list is required)"}},
        {"EntryNotAnObject",
         R"({ "WarnDatas": [ )" + ok + R"(, "出错了" ] })",
         0,
         {"broken.json: $.WarnDatas[1]: expected an object"}},
        {"EmptyEntry",
         R"({ "WarnDatas": [ {} ] })",
         0,
         {"broken.json: $.WarnDatas[0].WarnIcon: missing",
          "broken.json: $.WarnDatas[0].WarnText: missing"}},
        {"WrongKinds",
         R"({ "WarnDatas": [ { "WarnIcon": 3, "WarnText": ["出错了"] } ] })",
         0,
         {"broken.json: $.WarnDatas[0].WarnIcon: expected the path of a picture",
          "broken.json: $.WarnDatas[0].WarnText: expected a text"}},
        {"BadPictures",
         R"({ "WarnDatas": [ { "WarnIcon": "art/assistant/none.svg", "WarnText": "a" },
                             { "WarnIcon": "../outside.svg", "WarnText": "b" } ] })",
         0,
         {"broken.json: $.WarnDatas[0].WarnIcon: no picture art/assistant/none.svg",
          "broken.json: $.WarnDatas[1].WarnIcon: path \"../outside.svg\" leaves the content"}},
        {"BadTexts",
         R"({ "WarnDatas": [ { "WarnIcon": "art/assistant/warn_info.svg", "WarnText": "" },
                             { "WarnIcon": "art/assistant/warn_info.svg",
                               "WarnText": "<colour=#DF2020>红</colour>" } ] })",
         0,
         {"broken.json: $.WarnDatas[0].WarnText: the warning text is empty",
          "broken.json: $.WarnDatas[1].WarnText: \"<colour=#DF2020>\" is not markup"}},
        {"MisspeltFields",
         R"({ "WarnData": [], "WarnDatas": [ { "WarnIcon": "art/assistant/warn_info.svg",
                                              "WarnTxt": "a" } ] })",
         0,
         {"broken.json: $.WarnData: unknown field",
          "broken.json: $.WarnDatas[0].WarnTxt: unknown field",
          "broken.json: $.WarnDatas[0].WarnText: missing"}},
        {"TooFewForTheLevel",
         R"({ "WarnDatas": [ )" + ok + ", " + ok + " ] }",
         3,
         {"broken.json: $.WarnDatas: the level uses warnings up to position 2, so it needs at "
          "least 3 (there are 2)"}},
    };
    auto assets = Assets();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, since the exact count is checked; the assets are shared by all
        // cases.
        eng::Problems problems;
        auto file = eng::ParseJson(c.json, "content/levels/broken.json", problems);
        // Runs even when parsing failed. For NotJson the parser reports the one expected problem,
        // and the loader must add none of its own.
        auto so = WarnSoLoader::Load(file, assets, problems, c.atLeast);
        // Broken input still yields a catalogue object, never null.
        ASSERT_NE(so, nullptr);
        // An exact count catches surplus reports and keeps the indexing below within the list. A
        // failed ASSERT leaves the whole test, so later cases don't run.
        ASSERT_EQ(problems.size(), c.expected.size()) << problems.Report();
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NE(problems.list()[i].find("content/levels/" + c.expected[i]), std::string::npos)
                << problems.list()[i];
    }
}

TEST(AssistantContent, BrokenArtFileReportsEveryProblem) {
    eng::Problems problems;
    auto assets = Assets();
    auto file = eng::ParseJson(
        R"({ "pictures": { "pett": "art/assistant/pet.svg", "bubble": "art/assistant/x.svg" } })",
        "content/assistant/assistant.json", problems);
    auto art = game::AssistantArtLoader::Load(file, assets, problems);
    // The misspelt key counts twice, as unknown "pett" and as missing "pet"; with the bubble's
    // absent picture and the missing shadow that makes 4.
    EXPECT_EQ(problems.size(), 4u) << problems.Report();
    // Looked up anywhere in the list, so unlike the catalogue cases the order is left open.
    for (const char* fragment :
         {"assistant.json: $.pictures.pett: unknown field",
          "assistant.json: $.pictures.pet: missing",
          "assistant.json: $.pictures.bubble: no picture art/assistant/x.svg",
          "assistant.json: $.pictures.shadow: missing"})
        EXPECT_TRUE(problems.Contains(fragment)) << fragment << "\n" << problems.Report();
    // The near-miss key must not be taken for "pet", so that picture stays null.
    EXPECT_EQ(art.pet, nullptr);
}
