// The browser's content files: the shipped samples load and open, and broken files give every
// problem with the file and the JSON path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/render/Screenshot.hpp"
#include "game/browser/BrowserContentLoader.hpp"
#include "game/browser/FileSoLoader.hpp"
#include "game/browser/TiebaDataLoader.hpp"
#include "game/browser/WebPageCatalogueLoader.hpp"
#include "tests/game/browser/BrowserScene.hpp"
#include "tests/game/support/TempContent.hpp"

namespace fs = std::filesystem;

namespace {

using TempContent = gametest::TempContent;

// Builds one entry that is valid as it stands. `extra` goes in just before the closing brace, so
// it must bring its own leading comma, as `, "fileType": "exe"` does below.
std::string File(int id, const std::string& extra = "") {
    return R"({ "fileId": )" + std::to_string(id) +
           R"(, "fileSprite": "art/a.svg", "fileName": "补丁", "fileSize": "1 MB")" + extra + " }";
}

// Wraps entries into a whole file text. The first entry is preceded by a bare newline and later
// ones by a comma and newline, so no comma is left over at either end.
std::string Files(const std::vector<std::string>& entries) {
    std::string s = R"({ "fileDataList": [)";
    for (size_t i = 0; i < entries.size(); ++i)
        s += (i ? ",\n" : "\n") + entries[i];
    return s + "\n] }";
}

// Two valid entries ending in a comma: whoever appends to this must add at least one more entry,
// with pageId 2 next, and close both the list and the object.
const char* kPagesStart = R"({ "pages": [
    { "pageId": 0, "url": "http://a/", "titleText": "论坛", "kind": "forum" },
    { "pageId": 1, "url": "http://b/", "titleText": "下载", "kind": "download" },)";

}  // namespace

TEST(BrowserContent, TheShippedSamplesLoadAndEveryPageAndThreadOpens) {
    eng::Log::SetEcho(false);
    // The macro must be a string literal, since it is joined to "/content" at compile time.
    game::ContentAssets assets(LAOYEJI_SOURCE_DIR "/content", LAOYEJI_ASSET_DIR);
    eng::Problems problems;
    auto content = game::BrowserContentLoader::Load(assets, problems);
    // Stops here on failure, because `content` is dereferenced from now on; the report names what
    // was wrong.
    ASSERT_TRUE(content) << problems.Report();
    ASSERT_GE(content->pages.size(), 3u);

    browsertest::BrowserScene s(*content);
    // Drops whatever building the scene logged, so the counts at the end cover only the opening of
    // pages and threads.
    eng::Log::Clear();
    // Positions serve as ids because the loader insists that a pageId equals its entry's position.
    // Opening 0 and 1 also creates the forum and the download site used below.
    for (int id = 0; id < int(content->pages.size()); ++id)
        ASSERT_NE(s.explorer->AddPageById(id), nullptr) << id;
    game::TiebaController* forum = s.explorer->GetTiebaController();
    for (const auto& post : content->forum->postData) {
        forum->InitAndShowPost(s.explorer->tiebaSo, post.postId);
        EXPECT_EQ(forum->titleText->text(), post.MainTitleText);
    }
    // The site fills its list on its first frame, so the ten rows can't be counted before this.
    s.driver.Frames(2);
    EXPECT_EQ(s.explorer->GetPatchHomeController()->fileList.size(), 10u);
    EXPECT_EQ(eng::Log::Count("ExplorerController"), 0u);
    EXPECT_EQ(eng::Log::Count("patchHomeController"), 0u);
    EXPECT_EQ(eng::Log::Count("TiebaController"), 0u);
}

TEST(BrowserContent, BrokenFilesReportEveryProblemWithFileAndPath) {
    eng::Log::SetEcho(false);
    TempContent temp("browser");
    std::vector<std::string> elevenFiles;
    // Position 8 holds id 1 again and id 8 comes last, which gives two problems: a duplicate of
    // position 1, and fileId 8 found at position 10.
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 1, 9, 8})
        elevenFiles.push_back(File(id));
    elevenFiles[2] =
        R"({ "fileId": 2, "fileSprite": "art/a.svg", "fileName": "x", "fileSize": "" })";
    // Two problems in one entry: a picture that isn't built and no fileName at all. Neither may
    // hide the other.
    elevenFiles[3] = R"({ "fileId": 3, "fileSprite": "art/unbuilt.svg", "fileSize": "1 KB" })";
    elevenFiles[5] = File(5, R"(, "fileType": "exe")");
    // Keeps fileId 6, since a list without that id is a problem of its own, as the last case
    // shows.
    elevenFiles[6] = R"({ "fileId": 6, "fileName": "y", "fileSize": "2 KB" })";

    const struct {
        const char* file;
        std::string text;
        // A text may stop short of the full message, as the one for siteBanner does. Accepted
        // oddities are covered by being absent: the null reply at replyList[1] is not listed,
        // while replyList[2] and [3] are.
        std::vector<std::string> problems;  // each in a message of its own, and nothing more
    } cases[] = {
        {"pages.json",
         R"({ "pages": [
              { "pageId": 0, "url": "http://a/", "titleText": "论坛", "kind": "download" },
              { "pageId": 2, "url": 5, "titleText": "", "kind": "forum", "heading": "h" } ],
            "extra": 1 })",
         {"pages.json: $.pages[0].kind: entry 0 must be the forum page",
          "pages.json: $.pages[1].pageId: pageId 2 must equal the entry's position 1",
          "pages.json: $.pages[1].url: expected a text",
          "pages.json: $.pages[1].titleText: the tab's caption is empty",
          "pages.json: $.pages[1].kind: entry 1 must be the download site",
          "pages.json: $.pages[1].heading: only a page of kind \"article\"",
          "pages.json: $.pages: holds 2 pages", "pages.json: $.extra: unknown field"}},
        {"pages.json",
         std::string(kPagesStart) + R"(
              { "pageId": 2, "url": "http://c/", "titleText": "文", "kind": "blog" },
              { "pageId": 3, "url": "http://d/", "titleText": "文", "kind": "article" } ],
            "pictures": { "tab": "art/missing.svg", "banner": "art/a.svg", "siteBanner": "../x.svg" } })",
         {"pages.json: $.pages[2].kind: unknown value \"blog\"",
          "pages.json: $.pages[3].heading: missing", "pages.json: $.pages[3].body: missing",
          "pages.json: $.pictures.banner: unknown field",
          "pages.json: $.pictures.tab: no picture art/missing.svg",
          "pages.json: $.pictures.siteBanner:"}},
        {"forum.json",
         R"({ "postData": [
              { "postId": 0, "MainTitleText": "t",
                "replyList": [ { "avatar": "art/a.svg", "replyText": "hi" }, null,
                               { "replyText": "" }, 7 ] },
              { "postId": 0, "MainTitleText": 3 },
              { "MainTitleText": "x", "replyList": {} } ] })",
         {"forum.json: $.postData[0].replyList[2].avatar: missing",
          "forum.json: $.postData[0].replyList[2].replyText: the reply says nothing",
          "forum.json: $.postData[0].replyList[3]: expected an object",
          "forum.json: $.postData[1].postId: postId 0 is already the id of $.postData[0]",
          "forum.json: $.postData[1].MainTitleText: expected a text",
          "forum.json: $.postData[2].postId: missing",
          "forum.json: $.postData[2].replyList: expected a list"}},
        {"forum.json",
         R"({ "postData": [ { "postId": 0, )",
         {"forum.json: not valid JSON at line 1"}},
        {"files.json",
         Files(elevenFiles),
         {"files.json: $.fileDataList[8].fileId: fileId 1 is already the id of $.fileDataList[1]",
          "files.json: $.fileDataList[2].fileSize: the size is empty",
          "files.json: $.fileDataList[3].fileSprite: art/unbuilt.svg has not been rasterised",
          "files.json: $.fileDataList[3].fileName: missing",
          "files.json: $.fileDataList[5].fileType: unknown field",
          "files.json: $.fileDataList[6].fileSprite: missing",
          "files.json: $.fileDataList: the file with fileId 8 is at position 10"}},
        {"files.json",
         Files({File(0), File(4), File(5)}),
         {"files.json: $.fileDataList: holds 3 files",
          "files.json: $.fileDataList: no file with fileId 6",
          "files.json: $.fileDataList: no file with fileId 8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        game::ContentAssets assets(temp.content(), temp.assets());
        // New for each case, so the count below never includes an earlier case's problems.
        eng::Problems problems;
        // Only a label for the messages: the JSON is parsed from memory and not read from this
        // path.
        const std::string shown = std::string("content/browser/") + c.file;
        // Text that doesn't parse is reported here, yet the file still goes to its loader. The
        // cut-off forum case expects one problem in total, so the loader must add none.
        eng::JsonFile file = eng::ParseJson(c.text, shown, problems);
        // A std::string, so that == compares characters and not pointers.
        const std::string name = c.file;
        if (name == "pages.json") {
            game::BrowserContent content;
            game::WebPageCatalogueLoader::Load(file, assets, problems, content);
        } else if (name == "forum.json") {
            game::TiebaDataLoader::Load(file, assets, problems);
        } else {
            game::FileSoLoader::Load(file, assets, problems);
        }
        // The count catches problems nobody listed; the loop after it catches listed ones that are
        // missing or worded differently. Either check alone would let the other kind through.
        EXPECT_EQ(problems.size(), c.problems.size()) << problems.Report();
        for (const auto& p : c.problems)
            EXPECT_TRUE(problems.Contains("content/browser/" + p)) << p << "\n"
                                                                   << problems.Report();
    }
}
