// The chat script files: the shipped sample reads cleanly and plays; broken files give every
// problem with the file and the JSON path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/render/Screenshot.hpp"
#include "game/chat/MessageSoLoader.hpp"
#include "tests/game/chat/ChatScene.hpp"

namespace fs = std::filesystem;
using namespace chattest;

namespace {

// A content folder with one picture (art/a.svg, built as assets/art/a.png) and chat files.
class Folder {
public:
    // Gives every instance its own root: the process id keeps test processes that run side by side
    // apart, and the static counter keeps folders of one process apart, so the first ends in -0
    // and the next in -1.
    Folder() {
        static int count = 0;
        root_ = fs::temp_directory_path() /
                ("laoyeji-chat-" + std::to_string(getpid()) + "-" + std::to_string(count++));
        // Process ids are reused, so a run that was killed may have left a folder of this name;
        // stale files in it could change what a test loads.
        fs::remove_all(root_);
        Write("art/a.svg", "<svg/>");
        // Write makes folders under content alone, so the picture's folder under assets is made
        // here.
        fs::create_directories(root_ / "assets" / "art");
        // 4 by 4 pixels of 4 bytes give 64 bytes, every one 255.
        std::vector<uint8_t> px(4 * 4 * 4, 255);
        eng::Screenshot::WritePng((root_ / "assets" / "art" / "a.png").string(), 4, 4, px);
    }
    ~Folder() {
        // With an error_code remove_all reports a failure there instead of throwing, which in a
        // destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Takes a path relative to the content folder, makes the folders on the way and replaces a
    // file that is already there. The stream is a temporary, so it is closed at the end of its
    // statement and a Load right after sees the full text.
    void Write(const std::string& rel, const std::string& text) {
        const fs::path p = root_ / "content" / rel;
        fs::create_directories(p.parent_path());
        // Binary mode keeps line ends as given on every platform.
        std::ofstream(p, std::ios::binary) << text;
    }
    // Loads the files as one script, in the order given and relative to the content folder.
    // Problems go into the caller's list, so a test that wants the count of a single load must
    // pass a fresh one.
    std::shared_ptr<game::MessageSo> Load(const std::vector<std::string>& files,
                                          eng::Problems& problems) {
        game::ContentAssets assets((root_ / "content").string(), (root_ / "assets").string());
        return game::MessageSoLoader::LoadFiles(files, assets, problems);
    }

private:
    fs::path root_;
};

// A bare JSON member without braces or a trailing comma: the tests put "{ " before it and start
// their own text with the comma or the closing brace.
const char* kPlayer = R"("PlayerData": { "Name": "我", "AvatarSprite": "art/a.svg" })";

}  // namespace

// Checks the shipped files at two levels: first the loaded records, then the same script played in
// a real window, from the first segment through a reply to a click on the link in the answer.
TEST(ChatContent, TheSampleScriptReadsCleanlyAndPlaysToItsLink) {
    eng::Log::SetEcho(false);
    game::ContentAssets assets(LAOYEJI_SOURCE_DIR "/content", LAOYEJI_ASSET_DIR);
    eng::Problems problems;
    auto so = game::MessageSoLoader::LoadFiles({"chat/sample.json"}, assets, problems);
    // Stops the test here, as the lines below dereference the loaded script.
    ASSERT_TRUE(problems.empty()) << problems.Report();
    ASSERT_GE(so->friendsList.size(), 1u);
    ASSERT_NE(so->PlayerData.AvatarSprite, nullptr);
    for (const auto& f : so->friendsList)
        EXPECT_NE(f.AvatarSprite, nullptr) << f.Name;
    const game::MessageSegment* first = so->GetSegmentById(0);
    ASSERT_NE(first, nullptr);
    // This also guards the uses of replyList[0] further down.
    ASSERT_GE(first->replyList.size(), 2u) << "the sample offers a choice";

    // Played through the window: the first choice leads to the message with the game's link.
    ChatScene scene(so);
    scene.chat->StartShowMessageSegment(0);
    // RunUntil gives -1 when ten seconds of game time pass without a reply button, so a result of
    // 0 or more means that the buttons came up.
    ASSERT_GE(scene.RunUntil([&] { return !scene.ShownReplies().empty(); }), 0.0);
    // A reply holds just the id of its message, while ClickReply looks for a button by its text,
    // so the id is turned into the text first.
    const std::string choice = so->GetMessageById(first->replyList[0].messageId)->text;
    scene.ClickReply(choice);
    // Counted after the click, so a bubble that the click itself has added is already included and
    // the wait below ends at a later one.
    const size_t before = scene.BubbleCount(first->FriendId);
    ASSERT_GE(scene.RunUntil([&] { return scene.BubbleCount(first->FriendId) > before; }), 0.0);
    scene.driver.Frames(1);
    // MessageList runs from oldest to newest, so the back is the bubble that ended the wait.
    const eng::Label& label = *scene.Entry(first->FriendId)->MessageList.back()->text;
    ASSERT_FALSE(label.layout().links.empty());
    const auto& r = label.layout().links[0].rects.front();
    // The link's rectangle is in the label's own space. Its centre goes through the label's
    // transform into the world and through the camera to the screen point that Click takes; with
    // xMin 10 and width 40 the local x is 30.
    scene.driver.Click(scene.camera->WorldToScreenPoint(label.transform().TransformPoint(
        {r.xMin + r.width * 0.5f, r.yMin + r.height * 0.5f, 0.f})));
    // Comparing whole lists also shows that the click reached the level once and brought no other
    // link.
    EXPECT_EQ(scene.level()->links, (std::vector<std::string>{label.layout().links[0].id}));
    EXPECT_EQ(scene.level()->replies, (std::vector<int>{first->replyList[0].replyId}));
}

// Each text is loaded as a file of its own, and its problems are checked in both directions: every
// expected one must be there, and the total must match, so an extra report fails as well. Apart
// from the first case each text holds several faults, which shows that loading carries on after a
// problem.
TEST(ChatContent, ABrokenFileReportsEveryProblemWithFileAndPath) {
    eng::Log::SetEcho(false);
    // Some faults in the tables are easy to miss. 18446744073709551615 is 2^64 - 1 and
    // 9223372036854775808 is 2^63, one more than a signed 64-bit number holds, so both must be
    // refused rather than wrap round to another id. In the references case message 0 has no IsSend
    // and so counts as the contact's, which makes it wrong as a reply. Reply 0 there is the number
    // 7, yet the replies after it keep their places 1 and 2 in the paths.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;  // each must be among the problems
    } cases[] = {
        {"not JSON", R"({ "friendsList": [ })", {"content/chat/x.json: not valid JSON at line 1"}},
        {"records",
         R"({
  "PlayerData": { "Name": "我" },
  "friendsList": [
    { "FriendId": 0, "Name": "甲", "AvatarSprite": "art/a.svg" },
    { "FriendId": 0, "Name": "乙", "AvatarSprite": "art/a.svg" },
    { "FriendId": -2, "Name": "", "AvatarSprite": "art/none.svg", "Nick": 1 }
  ],
  "messageList": [
    { "messageId": 0, "text": "好" },
    { "messageId": 1, "IsSend": "yes", "text": "" },
    { "messageId": 2, "text": "<link=\"\">点我</link>" },
    { "messageId": 3, "text": 5 },
    { "text": "无编号" }
  ],
  "messageSegmentList": "none",
  "Extra": true
})",
         {"content/chat/x.json: $.PlayerData.AvatarSprite: missing",
          "content/chat/x.json: $.friendsList[1].FriendId: FriendId 0 is already given at "
          "content/chat/x.json: $.friendsList[0].FriendId",
          "content/chat/x.json: $.friendsList[2].FriendId: an id may not be negative",
          "content/chat/x.json: $.friendsList[2].Name: the name is empty",
          "content/chat/x.json: $.friendsList[2].AvatarSprite: no picture art/none.svg",
          "content/chat/x.json: $.friendsList[2].Nick: unknown field",
          "content/chat/x.json: $.messageList[1].IsSend: expected true or false",
          "content/chat/x.json: $.messageList[1].text: the text is empty",
          "content/chat/x.json: $.messageList[2].text: a link tag that is not understood",
          "content/chat/x.json: $.messageList[3].text: expected a text",
          "content/chat/x.json: $.messageList[4].messageId: missing",
          "content/chat/x.json: $.messageSegmentList: expected a list",
          "content/chat/x.json: $.Extra: unknown field"}},
        {"ids beyond a whole number",
         std::string("{ ") + kPlayer + R"(,
  "friendsList": [ { "FriendId": 18446744073709551615, "Name": "甲", "AvatarSprite": "art/a.svg" } ],
  "messageList": [ { "messageId": 9223372036854775808, "text": "好" } ],
  "messageSegmentList": []
})",
         {"content/chat/x.json: $.friendsList[0].FriendId: number 18446744073709551615 out of "
          "range",
          "content/chat/x.json: $.messageList[0].messageId: number 9223372036854775808 out of "
          "range"}},
        {"references",
         std::string("{ ") + kPlayer + R"(,
  "friendsList": [ { "FriendId": 0, "AvatarSprite": "art/a.svg" } ],
  "messageList": [ { "messageId": 0, "text": "好" }, { "messageId": 1, "IsSend": true, "text": "嗯" } ],
  "messageSegmentList": [
    { "SegmentId": 0, "FriendId": 9, "messageIdList": [0, 8, "x"],
      "replyList": [ 7, { "replyId": 1, "messageId": 0, "nextSegmentId": 5 },
                     { "replyId": 2, "messageId": 6 }, { "replyId": 3, "messageId": 1 } ] },
    { "SegmentId": 1, "FriendId": 0, "messageIdList": [] },
    { "SegmentId": 0, "FriendId": 0, "messageIdList": [1] },
    { "FriendId": 0, "messageIdList": [1], "replyList": [ { "messageId": 1, "next": 0 } ] }
  ]
})",
         {"content/chat/x.json: $.messageSegmentList[0].FriendId: no contact has FriendId 9",
          "content/chat/x.json: $.messageSegmentList[0].messageIdList[1]: no message has messageId "
          "8",
          "content/chat/x.json: $.messageSegmentList[0].messageIdList[2]: expected a whole number",
          "content/chat/x.json: $.messageSegmentList[0].replyList[1].messageId: message 0 is "
          "posted "
          "as the player's reply but is not one of the player's",
          "content/chat/x.json: $.messageSegmentList[0].replyList[1].nextSegmentId: no segment has "
          "SegmentId 5",
          "content/chat/x.json: $.messageSegmentList[0].replyList[2].messageId: no message has "
          "messageId 6",
          "content/chat/x.json: $.messageSegmentList[0].replyList[0]: expected an object",
          "content/chat/x.json: $.messageSegmentList[1].messageIdList: a segment without messages "
          "never plays",
          "content/chat/x.json: $.messageSegmentList[2].SegmentId: SegmentId 0 is already given at "
          "content/chat/x.json: $.messageSegmentList[0].SegmentId",
          "content/chat/x.json: $.messageSegmentList[3].SegmentId: missing",
          "content/chat/x.json: $.messageSegmentList[3].replyList[0].replyId: missing",
          "content/chat/x.json: $.messageSegmentList[3].replyList[0].next: unknown field"}},
    };
    for (const auto& c : cases) {
        // Made inside the loop, so each case starts from an empty folder and the previous one is
        // deleted.
        Folder folder;
        folder.Write("chat/x.json", c.text);
        eng::Problems problems;
        // The returned script is dropped, since these cases are judged by the problems alone.
        folder.Load({"chat/x.json"}, problems);
        for (const auto& e : c.expected)
            EXPECT_TRUE(problems.Contains(e)) << c.what << ": no \"" << e << "\" in\n"
                                              << problems.Report();
        // Catches reports that the case does not list, such as a follow-on error caused by a fault
        // already named.
        EXPECT_EQ(problems.size(), c.expected.size()) << c.what << ":\n" << problems.Report();
    }
}

// A set of files is checked as one script: the segment in b.json names contact 0 and message 0,
// which exist only in a.json, and neither file has to be complete by itself.
TEST(ChatContent, FilesOfOneScriptShareTheirIdsAndThePlayersRecord) {
    eng::Log::SetEcho(false);
    Folder folder;
    folder.Write("chat/a.json", std::string("{ ") + kPlayer + R"(,
  "friendsList": [ { "FriendId": 0, "Name": "甲", "AvatarSprite": "art/a.svg" } ],
  "messageList": [ { "messageId": 0, "text": "好" } ] })");
    // The second file uses the first one's contact and adds a reply to its own segment.
    folder.Write("chat/b.json", R"({
  "messageList": [ { "messageId": 1, "IsSend": true, "text": "嗯" } ],
  "messageSegmentList": [ { "SegmentId": 0, "FriendId": 0, "messageIdList": [0],
                            "replyList": [ { "replyId": 4, "messageId": 1 } ] } ] })");
    eng::Problems problems;
    auto so = folder.Load({"chat/a.json", "chat/b.json"}, problems);
    EXPECT_TRUE(problems.empty()) << problems.Report();
    ASSERT_NE(so->GetSegmentById(0), nullptr);
    // The reply in b.json gives no nextSegmentId, so it reads as -1, an id for which the look-ups
    // return nothing.
    EXPECT_EQ(so->GetSegmentById(0)->replyList[0].nextSegmentId, -1);
    EXPECT_EQ(so->PlayerData.Name, "我");
    EXPECT_EQ(so->friendsList[0].Name, "甲");

    // Repeated across files: named with the other file; the player given twice; and a set
    // without the player at all.
    folder.Write("chat/c.json", std::string("{ ") + kPlayer + R"(,
  "messageList": [ { "messageId": 0, "text": "又一个" } ] })");
    // This file has a contact but no player. Loaded alone it must fail for that reason; together
    // with a.json, which brings the player, it must load without problems.
    folder.Write("chat/d.json",
                 R"({ "friendsList": [ { "FriendId": 3, "AvatarSprite": "art/a.svg" } ] })");
    // The sets reuse the files written above. In the first one c.json comes last, so the repeats
    // are reported at c.json and point back to a.json; in the last one the unreadable file is the
    // single problem, and a.json adds none.
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> expected;
    } cases[] = {
        {{"chat/a.json", "chat/b.json", "chat/c.json"},
         {"content/chat/c.json: $.PlayerData: the player's record is already given in "
          "content/chat/a.json",
          "content/chat/c.json: $.messageList[0].messageId: messageId 0 is already given at "
          "content/chat/a.json: $.messageList[0].messageId"}},
        {{"chat/d.json"}, {"content/chat/d.json: $.PlayerData: missing"}},
        {{"chat/a.json", "chat/none.json"}, {"content/chat/none.json: cannot be read"}},
    };
    for (const auto& c : cases) {
        // A fresh list for each set, or the counts of earlier sets would add to this one.
        eng::Problems p;
        auto loaded = folder.Load(c.files, p);
        for (const auto& e : c.expected)
            EXPECT_TRUE(p.Contains(e)) << "no \"" << e << "\" in\n" << p.Report();
        EXPECT_EQ(p.size(), c.expected.size()) << p.Report();
    }
    // The contact without a name gets the default.
    eng::Problems p;
    // The contact's name is left out in d.json, which is allowed; an empty name, as in the records
    // case above, is a problem.
    auto d = folder.Load({"chat/a.json", "chat/d.json"}, p);
    EXPECT_TRUE(p.empty()) << p.Report();
    ASSERT_NE(d->GetFriendById(3), nullptr);
    EXPECT_EQ(d->GetFriendById(3)->Name, "未取名");
}
