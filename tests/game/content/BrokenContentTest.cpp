// Broken content files: each gives every one of its problems, with the file and the JSON path.
// The test writes a small content folder of its own (and the assets the build would make of
// it) to a temporary folder, then breaks one file at a time.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/render/Screenshot.hpp"
#include "game/content/GameContent.hpp"
#include "game/content/SoundCatalogueLoader.hpp"

namespace fs = std::filesystem;

namespace {

// Builds a sound set of content and assets on disk, damages parts of it, and compares what the
// loader reports with the expected problem lines. Fixture writes the sound set in its constructor,
// so a test overwrites or removes files first and calls Load last. Cases() supplies the
// single-file damage as a table that one test walks, while separate tests cover the undamaged set,
// an empty level list and several broken files together. The JSON constants and helpers below feed
// both the fixture and the table, so a change to them can shift the positions and values that the
// expectations spell out.
const char* kApps = R"({
  "apps": [
    { "AppId": 0, "AppName": "聊天", "AppSprite": "art/a.svg" },
    { "AppId": 1, "AppName": "浏览", "AppSprite": "art/b.svg" },
    { "AppId": 2, "AppName": "游<br>戏", "AppSprite": "art/a.svg" }
  ],
  "simulatorAppdata": { "AppId": 3, "AppName": "模拟", "AppSprite": "art/b.svg" }
})";

// Entries come out in the order of the names, so the position of a name in the list is its index
// in a $.sounds[i] path. Names are pasted in without escaping and must therefore hold no quotes or
// backslashes.
std::string SoundsJson(const std::vector<std::string>& names) {
    std::string s = "{ \"sounds\": [\n";
    // The comma goes before each entry except the first, so an empty list still gives valid JSON.
    for (size_t i = 0; i < names.size(); ++i)
        s += std::string(i ? ",\n" : "") + "  { \"name\": \"" + names[i] + "\", \"kind\": \"" +
             (names[i] == "ToiletStory4" ? "music" : "effect") + "\", \"tones\": [] }";
    return s + "\n] }";
}

const char* kDesktop = R"({
  "doubleClickTime": 0.5,
  "iconSetting": { "IsCompatibility": false, "compatMode": "windos95", "colorMode": "_8Bit" },
  "compatModeOptions": { "windos95": "a", "windos97": "b", "windosXP": "c", "windosVisit": "d",
                         "windos7": "e", "windos8": "f", "windos9": "g", "windos10": "h" },
  "colorModeOptions": { "_8Bit": "8", "_16Bit": "16" },
  "pictures": {
    "wallpaper": { "picture": "art/a.svg" }, "emblem": { "picture": "art/b.svg" },
    "taskBar": { "picture": "art/a.svg" }, "panel": { "picture": "art/a.svg", "border": [2, 2, 2, 2] },
    "titleBar": { "picture": "art/a.svg" }, "button": { "picture": "art/a.svg", "border": [1, 1, 1, 1] },
    "checkBox": { "picture": "art/a.svg" }, "checkMark": { "picture": "art/b.svg" },
    "dropDown": { "picture": "art/a.svg" }, "dropDownArrow": { "picture": "art/b.svg" },
    "closeButton": { "picture": "art/b.svg" },
    "magnifier": { "picture": "art/b.svg" }
  }
})";

// Replaces the whole file if it exists already. Binary mode matters because the same helper writes
// the WAV bytes, which must reach the disk unchanged.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a load can read the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A short 16-bit mono WAV: a few samples of a soft ramp.
std::string TinyWav() {
    // The ramp runs from 0 to 63 * 100 = 6300, well within 16 bits.
    std::vector<int16_t> samples(64);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(i * 100);
    // WAV numbers are stored lowest byte first: 164 becomes the bytes A4 00 00 00. The brace form
    // builds the string from a list of characters, so zero bytes are kept instead of ending the
    // text.
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // 64 samples of 2 bytes give 128 bytes of data. The RIFF size is then 36 + 128 = 164, the
    // length of everything after that size field. The byte rate in the header follows the same
    // way: 22050 samples a second * 2 bytes = 44100.
    const uint32_t data = uint32_t(samples.size() * 2);
    std::string w = "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
                    u32(22050) + u32(44100) + u16(2) + u16(16) + "data" + u32(data);
    // The length is passed explicitly because the samples contain zero bytes, the very first one
    // included, at which a plain C string would stop.
    w.append(reinterpret_cast<const char*>(samples.data()), data);
    return w;
}

// A content folder and an asset folder under a fresh temporary folder.
class Fixture {
public:
    // Writes a complete set that loads without problems, so whatever a test hears about afterwards
    // comes from its own change. Each file written here is a default that a later Write replaces.
    Fixture() {
        // Counts the fixtures of this process, so two that live at once or follow each other get
        // different folders; the process id in the name separates test programs running side by
        // side.
        static int count = 0;
        root_ = fs::temp_directory_path() /
                ("laoyeji-content-" + std::to_string(getpid()) + "-" + std::to_string(count++));
        // A process id can come round again, so anything left under the same name by an earlier
        // run is cleared before writing.
        fs::remove_all(root_);
        content_ = root_ / "content";
        assets_ = root_ / "assets";
        // Two pictures: sources in content/art, rasterised pictures in assets/art; and one
        // source the build has not rasterised yet.
        for (const char* name : {"a", "b", "unbuilt"})
            WriteFile(content_ / "art" / (std::string(name) + ".svg"), "<svg/>");
        // The pictures below are not written through WriteFile, so their folder has to be made
        // beforehand.
        fs::create_directories(assets_ / "art");
        // Opaque white, 8 x 8 pixels of 4 bytes. The size matters to the desktop case: borders of
        // 4 on opposite sides use up 4 + 4 = 8 pixels, which is what makes its panel border an
        // error.
        std::vector<uint8_t> px(8 * 8 * 4, 255);
        eng::Screenshot::WritePng((assets_ / "art" / "a.png").string(), 8, 8, px);
        eng::Screenshot::WritePng((assets_ / "art" / "b.png").string(), 8, 8, px);
        // The sound files cover the full required list whatever the catalogue says, so a case that
        // drops a name from sounds.json causes a problem of the catalogue alone.
        for (const auto& n : game::SoundCatalogueLoader::RequiredNames())
            WriteFile(assets_ / "sounds" / (n + ".wav"), TinyWav());
        // The file exists but holds no usable sound. A catalogue entry for it therefore reaches
        // the "cannot load" problem, while "Extra", which has no file at all, gives "has not been
        // synthesised".
        WriteFile(assets_ / "sounds" / "Broken.wav", "RIFF????WAVEjunk");
        Write("apps.json", kApps);
        Write("sounds.json", SoundsJson(game::SoundCatalogueLoader::RequiredNames()));
        Write("desktop.json", kDesktop);
        Write(
            "assistant/assistant.json",
            R"({ "pictures": { "pet": "art/a.svg", "bubble": "art/b.svg", "shadow": "art/a.svg" } })");
        Write("levels.json", R"({ "levels": [] })");
        Write("chat/level1.json", R"({ "PlayerData": { "Name": "我", "AvatarSprite": "art/a.svg" },
            "friendsList": [ { "FriendId": 0, "Name": "甲", "AvatarSprite": "art/b.svg" } ],
            "messageList": [ { "messageId": 0, "text": "在吗" } ],
            "messageSegmentList": [ { "SegmentId": 0, "FriendId": 0, "messageIdList": [0] } ] })");
        // The other levels' chat files: present, with nothing in them.
        for (const auto& file : game::GameContent::ChatFiles())
            if (file != "chat/level1.json") Write(file, "{}");
        Write("browser/pages.json", R"({ "pages": [
            { "pageId": 0, "url": "http://a", "titleText": "论坛", "kind": "forum" },
            { "pageId": 1, "url": "http://b", "titleText": "下载", "kind": "download" },
            { "pageId": 2, "url": "http://c", "titleText": "手册", "kind": "article",
              "heading": "标题", "body": "正文" } ] })");
        Write("browser/forum.json", R"({ "postData": [ { "postId": 0, "MainTitleText": "帖子",
            "replyList": [ { "avatar": "art/a.svg", "replyText": "回复" } ] } ] })");
        // Ten records with ids 0 to 9, assembled in a loop since they differ only in the id.
        std::string files = R"({ "fileDataList": [)";
        for (int i = 0; i < 10; ++i)
            files += std::string(i ? "," : "") + R"({ "fileId": )" + std::to_string(i) +
                     R"(, "fileSprite": "art/b.svg", "fileName": "文件", "fileSize": "1 KB" })";
        Write("browser/files.json", files + "] }");
    }
    // The error code overload is used so that a failed clean-up is ignored and does not throw out
    // of a destructor.
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Takes a path relative to the content folder; the asset folder stays as the constructor left
    // it.
    void Write(const std::string& file, const std::string& text) {
        WriteFile(content_ / file, text);
    }
    void Remove(const std::string& file) { fs::remove(content_ / file); }

    // Reads the folders as they are at the time of the call, so changes must come before it.
    // Problems are collected in the caller's object, and an empty result means the content was
    // refused.
    std::optional<game::GameContent> Load(eng::Problems& problems) const {
        return game::GameContent::Load(content_.string(), assets_.string(), problems);
    }

private:
    fs::path root_, content_, assets_;
};

class ContentBrokenFiles : public ::testing::Test {
protected:
    // The loads here fail on purpose, so log echo is switched off before each test; the tests read
    // the problems from the Problems object instead.
    void SetUp() override { eng::Log::SetEcho(false); }
};

// A level list that loads but is empty: the content is sound, yet nothing can start, and the
// reason names the list's file and place.
TEST_F(ContentBrokenFiles, AnEmptyLevelListIsNamedWhenTheGameStarts) {
    // No damage is needed: the fixture's own levels.json already has an empty list.
    Fixture fx;
    eng::Problems problems;
    auto content = fx.Load(problems);
    // Stops the test when nothing was loaded, since the lines below dereference the optional.
    ASSERT_TRUE(content) << problems.Report();
    ASSERT_TRUE(content->levels.empty());
    EXPECT_EQ(content->StartProblem(1),
              "content/levels.json: $.levels: no levels (the game needs at least one to start)");
}

// The baseline for the broken cases: if this fails, their extra or missing problems may come from
// the fixture and not from the damage they describe.
TEST_F(ContentBrokenFiles, TheFixtureItselfLoads) {
    Fixture fx;
    eng::Problems problems;
    auto content = fx.Load(problems);
    ASSERT_TRUE(content) << problems.Report();
    // kApps holds four records, but the simulator's stands outside the apps array and is not
    // counted.
    EXPECT_EQ(content->applications->GetCount(), 3);
    EXPECT_EQ(content->applications->apps[2].AppName, "游<br>戏");
    EXPECT_EQ(content->applications->apps[0].AppSprite, content->applications->apps[2].AppSprite)
        << "a picture named twice is loaded once";
    EXPECT_EQ(content->sounds->AudioList.size(),
              game::SoundCatalogueLoader::RequiredNames().size());
    EXPECT_EQ(content->desktop.options.compatModes.front(), "a");
    EXPECT_EQ(content->desktop.options.compatModes.back(), "h");
    EXPECT_EQ(content->desktop.sprites.panel->border, glm::vec4(2.f));
    EXPECT_EQ(content->desktop.sprites.button->border, glm::vec4(1.f));
    EXPECT_EQ(content->desktop.sprites.wallpaper->border, glm::vec4(0.f))
        << "the borders of one use do not leak into another use of the same picture";
}

// One row of the table: the text to write over a file and what the loader must then say. The file
// may also be a path below a name ending in .json, which turns that name into a folder.
struct BrokenCase {
    const char* label;
    const char* file;
    std::string text;
    std::vector<std::string> expected;  // each one a whole problem line or its start
    bool once = false;                  // nothing else is said about the places `expected` names
};

// The order of the rest is kept, so names after the dropped one move up a place.
std::vector<std::string> WithoutName(const std::string& dropped) {
    std::vector<std::string> names;
    for (const auto& n : game::SoundCatalogueLoader::RequiredNames())
        if (n != dropped) names.push_back(n);
    return names;
}

// Works on its own copy and appends at the end, so positions already in the list stay valid. In
// the sound catalogue case 19 names remain without "Crash", so the four added ones sit at 19 to
// 22. Adding or reordering required names means correcting those indices.
std::vector<std::string> Plus(std::vector<std::string> names,
                              const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<BrokenCase>& Cases() {
    // Some numbers sit right at a limit. 9223372036854775808 is 2^63, one more than a signed
    // 64-bit integer holds. 1E400 exceeds even a double, so it fails as a syntax error, at column
    // 16 where the number begins, while 1e308 still fits a double and is refused later, with its
    // JSON path.
    static const std::vector<BrokenCase> cases{
        {"syntax error",
         "apps.json",
         "{\n  \"apps\": [\n    { \"AppId\": 0, }\n  ]\n}",
         {"content/apps.json: not valid JSON at line 3"}},
        {"every problem of a catalogue",
         "apps.json",
         R"({
  "apps": [
    { "AppId": 0, "AppSprite": "art/a.svg" },
    { "AppId": "one", "AppName": "浏览", "AppSprite": "art/a.svg" },
    { "AppId": 0, "AppName": "浏览", "AppSprite": "art/nope.svg", "AppNmae": "x" },
    { "AppId": -4, "AppName": "负", "AppSprite": "../outside.svg" },
    { "AppId": 5, "AppName": "图", "AppSprite": "art/unbuilt.svg" },
    { "AppId": 6, "AppName": "位", "AppSprite": 7 },
    "not a record"
  ]
})",
         {"content/apps.json: $.apps[0].AppName: missing (a text is required)",
          "content/apps.json: $.apps[1].AppId: expected a whole number",
          "content/apps.json: $.apps[2].AppId: AppId 0 is already the id of $.apps[0]",
          "content/apps.json: $.apps[2].AppName: \"浏览\" is already the name of $.apps[1]",
          "content/apps.json: $.apps[2].AppSprite: no picture art/nope.svg in the content folder",
          "content/apps.json: $.apps[2].AppNmae: unknown field (known: AppId, AppName, AppSprite)",
          "content/apps.json: $.apps[3].AppId: an application id may not be negative",
          "content/apps.json: $.apps[3].AppSprite: path \"../outside.svg\" leaves the content "
          "folder",
          "content/apps.json: $.apps[4].AppSprite: art/unbuilt.svg has not been rasterised",
          "content/apps.json: $.apps[5].AppSprite: expected the path of a picture under content/ "
          "(a text)",
          "content/apps.json: $.apps[6]: expected an object",
          "content/apps.json: $.apps: no application with AppId 1 (the browser)",
          "content/apps.json: $.simulatorAppdata: missing (an object is required)"}},
        {"picture not built says which target to build",
         "apps.json",
         R"({
  "apps": [ { "AppId": 0, "AppName": "a", "AppSprite": "art/unbuilt.svg" },
            { "AppId": 1, "AppName": "b", "AppSprite": "art/b.png" } ],
  "simulatorAppdata": { "AppId": 1, "AppName": "c", "AppSprite": "art/a.svg" }
})",
         {"content/apps.json: $.apps[0].AppSprite: art/unbuilt.svg has not been rasterised",
          "build the laoyeji_assets target",
          "content/apps.json: $.apps[1].AppSprite: no picture art/b.png in the content folder",
          "content/apps.json: $.simulatorAppdata.AppId: AppId 1 is already the id of $.apps[1]"}},
        {"sound catalogue",
         "sounds.json",
         SoundsJson(Plus(WithoutName("Crash"), {"Warn", "Da mage", "Extra", "Broken"})),
         {"content/sounds.json: $.sounds[19].name: \"Warn\" is already the name of $.sounds[3]",
          "content/sounds.json: $.sounds[20].name: \"Da mage\" must be letters, digits and _",
          "content/sounds.json: $.sounds[21].name: \"Extra\" has not been synthesised",
          "build the laoyeji_sounds target",
          "content/sounds.json: $.sounds[22].name: cannot load the sound \"Broken\"",
          "content/sounds.json: $.sounds: no sound named \"Crash\" (the game plays it)"}},
        {"sound entries",
         "sounds.json",
         R"({ "sound": [], "sounds": [ { "name": "Open", "kind": "loud" }, { "kind": "effect" }, 3 ] })",
         {"content/sounds.json: $.sound: unknown field (known: sounds)",
          "content/sounds.json: $.sounds[0].kind: unknown value \"loud\" (allowed: effect, music)",
          "content/sounds.json: $.sounds[1].name: missing (a text is required)",
          "content/sounds.json: $.sounds[2]: expected an object",
          "content/sounds.json: $.sounds: no sound named \"Warn\" (the game plays it)"}},
        {"numbers beyond what they are read into",
         "desktop.json",
         std::string(kDesktop).replace(std::string(kDesktop).find("0.5"), 3, "1e308"),
         {"content/desktop.json: $.doubleClickTime: number 1e+308 out of range"},
         true},
        {"a double click of minutes",
         "desktop.json",
         std::string(kDesktop).replace(std::string(kDesktop).find("0.5"), 3, "90"),
         {"content/desktop.json: $.doubleClickTime: must be at most 5 seconds"}},
        {"a number beyond a double",
         "levels.json",
         "{ \"levels\": [\n  { \"levelId\": 1E400 } ] }",
         {"content/levels.json: not valid JSON at line 2, column 16"}},
        {"ids beyond a whole number, each said once",
         "levels.json",
         R"({ "levels": [ { "levelId": 9223372036854775808, "template": "Nope", "content": "x" } ] })",
         {"content/levels.json: $.levels[0].levelId: number 9223372036854775808 out of range"},
         true},
        {"a folder in place of a file",
         "levels.json/inner.json",
         "{}",
         {"content/levels.json: is a folder, not a file"}},
        {"desktop",
         "desktop.json",
         R"({
  "doubleClickTime": -1,
  "iconSetting": { "IsCompatibility": "yes", "compatMode": "windos11", "colorMode": 5, "IsIcc": true },
  "compatModeOptions": { "windos95": "a", "windos97": "b", "windosXP": "", "windosVisit": "d",
                         "windos7": "e", "windos8": "f", "windos10": "h", "windos11": "i" },
  "colorModeOptions": [ "8", "16" ],
  "pictures": {
    "wallpaper": { "picture": "art/a.svg" }, "emblem": { "picture": "art/b.svg" },
    "taskBar": { "picture": "art/a.svg" }, "panel": { "picture": "art/a.svg", "border": [4, 4, 4, 4] },
    "titleBar": { "picture": "art/a.svg", "borders": [1, 1, 1, 1] },
    "button": { "picture": "art/a.svg", "border": [1, 1] },
    "checkBox": "art/a.svg", "checkMark": { "picture": "art/b.svg" },
    "dropDown": { "picture": "art/a.svg" }, "dropDownArrow": { "picture": "art/b.svg" },
    "startButton": { "picture": "art/b.svg" }
  },
  "wallpaper": "art/a.svg"
})",
         {"content/desktop.json: $.wallpaper: unknown field",
          "content/desktop.json: $.doubleClickTime: must be more than 0 seconds",
          "content/desktop.json: $.iconSetting.IsIcc: unknown field",
          "content/desktop.json: $.iconSetting.IsCompatibility: expected true or false",
          "content/desktop.json: $.iconSetting.compatMode: unknown value \"windos11\"",
          "content/desktop.json: $.iconSetting.colorMode: value 5 out of range (allowed: _8Bit, "
          "_16Bit)",
          "content/desktop.json: $.compatModeOptions.windos11: not a value of the enumeration",
          "content/desktop.json: $.compatModeOptions.windosXP: the text is empty",
          "content/desktop.json: $.compatModeOptions.windos9: missing (a text is required)",
          "content/desktop.json: $.colorModeOptions: expected an object",
          "content/desktop.json: $.pictures.startButton: not a picture of the desktop shell",
          "content/desktop.json: $.pictures.panel.border: the borders leave nothing of the 8 x 8 "
          "picture to stretch",
          "content/desktop.json: $.pictures.titleBar.borders: unknown field (known: picture, "
          "border)",
          "content/desktop.json: $.pictures.button.border: expected four numbers [left, bottom, "
          "right, top]",
          "content/desktop.json: $.pictures.checkBox: expected an object",
          "content/desktop.json: $.pictures.closeButton: missing (an object is required)"}},
    };
    return cases;
}

TEST_F(ContentBrokenFiles, EachFileReportsEveryProblemWithFileAndPath) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.label);
        // A new folder for each row, removed at the end of the pass, so the damage of one row
        // cannot reach the next.
        Fixture fx;
        // Cuts the path after its first ".json" to get the name the loader will blame:
        // "levels.json/inner.json" becomes "levels.json", and an ordinary name is unchanged.
        const std::string file =
            std::string(c.file).substr(0, std::string(c.file).find(".json") + 5);
        // Only the folder row differs here. The fixture's file must go first, because a folder of
        // the same name cannot be created while it exists.
        if (file != c.file) fx.Remove(file);
        fx.Write(c.file, c.text);
        eng::Problems problems;
        EXPECT_FALSE(fx.Load(problems));
        // This proves presence only; further problems in the same file do not fail the row. The
        // "build the ... target" texts are looked for inside a line, as the last loop requires
        // each line to begin with the file name.
        for (const auto& want : c.expected)
            EXPECT_TRUE(problems.Contains(want)) << "missing: " << want << "\ngot:\n"
                                                 << problems.Report();
        // Each fault is said once, not again by whatever reads the fallback.
        for (const auto& want : c.expected) {
            // Rows without the flag skip the count, as they may have several problems at one
            // place.
            if (!c.once) break;
            // Keeps the text up to the second ": ", which is file and JSON path.
            // "content/desktop.json: $.doubleClickTime: number 1e+308 out of range" gives
            // "content/desktop.json: $.doubleClickTime".
            const std::string place = want.substr(0, want.find(": ", want.find(": ") + 2));
            size_t said = 0;
            // Searching backwards from position 0 can match only at the start of the line, so this
            // adds 1 for each line that begins with the place. Problems at other places, such as
            // the row's unknown template, are not counted.
            for (const auto& line : problems.list())
                said += line.rfind(place, 0) == 0;
            EXPECT_EQ(said, 1u) << place << "\n" << problems.Report();
        }
        // Only the broken file is blamed, and each problem line starts with its name.
        for (const auto& line : problems.list())
            EXPECT_EQ(line.rfind("content/" + file + ": ", 0), 0u) << line;
    }
}

TEST_F(ContentBrokenFiles, ProblemsOfSeveralFilesAllComeInOneMessage) {
    Fixture fx;
    // Both records are valid in themselves; the one fault is that no application has AppId 1, so
    // this file adds exactly one line.
    fx.Write("apps.json", R"({ "apps": [ { "AppId": 0, "AppName": "a", "AppSprite": "art/a.svg" } ],
                             "simulatorAppdata": { "AppId": 9, "AppName": "s", "AppSprite": "art/b.svg" } })");
    fx.Write("sounds.json", SoundsJson(WithoutName("Shoot")));
    fx.Remove("desktop.json");
    eng::Problems problems;
    EXPECT_FALSE(fx.Load(problems));
    const std::vector<std::string> lines{
        "content/apps.json: $.apps: no application with AppId 1 (the browser)",
        "content/sounds.json: $.sounds: no sound named \"Shoot\" (the game plays it)",
        "content/desktop.json: cannot be read"};
    // The exact count rules out follow-on problems, such as a second line caused by the missing
    // desktop file.
    EXPECT_EQ(problems.size(), lines.size()) << problems.Report();
    const std::string message = game::GameContent::FailureMessage(problems);
    EXPECT_NE(message.find("3 problems"), std::string::npos) << message;
    // The added line break makes sure each problem ends its own line in the message, the last one
    // included.
    for (const auto& line : lines)
        EXPECT_NE(message.find(line + "\n"), std::string::npos) << message;
}

}  // namespace
