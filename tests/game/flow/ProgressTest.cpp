// What is remembered between runs, kept in a file under a temporary XDG_DATA_HOME: the round
// trip, each kind of damage (set aside as .bad, said once, a new player), and an unwritable
// folder (the game goes on, says so once, remembers nothing).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/SaveStore.hpp"
#include "game/flow/Progress.hpp"

using namespace game;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

struct ProgressFile : ::testing::Test {
    fs::path home;
    fs::path folder;
    fs::path file;

    // The variables as the test found them, put back afterwards.
    std::string oldHome, oldXdg;
    bool hadHome = false, hadXdg = false;

    void SetUp() override {
        if (const char* h = std::getenv("HOME")) hadHome = true, oldHome = h;
        if (const char* x = std::getenv("XDG_DATA_HOME")) hadXdg = true, oldXdg = x;
        eng::Log::SetEcho(false);
        eng::Log::Clear();
        std::string tmpl = (fs::temp_directory_path() / "laoyeji-progress-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        folder = eng::UserDataFolder("laoyeji");
        file = folder / "progress.json";
    }
    void TearDown() override {
        fs::remove_all(home);
        auto put = [](const char* name, bool had, const std::string& value) {
            if (had)
                setenv(name, value.c_str(), 1);
            else
                unsetenv(name);
        };
        put("HOME", hadHome, oldHome);
        put("XDG_DATA_HOME", hadXdg, oldXdg);
    }

    std::unique_ptr<Progress> Open() {
        auto p = std::make_unique<Progress>(std::make_unique<eng::FileSaveStore>(file.string()));
        p->Load();
        return p;
    }
};

}  // namespace

TEST_F(ProgressFile, TheDataFolderFollowsXdgDataHomeAndFallsBackToHome) {
    EXPECT_EQ(fs::path(eng::UserDataFolder("laoyeji")), home / "laoyeji");
    setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(fs::path(eng::UserDataFolder("laoyeji")), home / ".local" / "share" / "laoyeji");
}

TEST_F(ProgressFile, ANewPlayerStartsAtLevelOneAndARunIsRememberedByTheNext) {
    {
        auto p = Open();
        EXPECT_EQ(p->data(), ProgressData{}) << "no file: a new player";
        EXPECT_TRUE(p->loadProblem().empty());
        EXPECT_FALSE(fs::exists(file)) << "reading writes nothing";
        p->ReachLevel(4);
        p->ReachLevel(2);  // going back to an earlier level never lowers the furthest
        p->SetSound(35, true);
    }
    auto again = Open();
    EXPECT_EQ(again->data().furthestLevel, 4);
    EXPECT_EQ(again->data().volume, 35);
    EXPECT_TRUE(again->data().muted);
    // Only the finished file is left in the folder: no temporary files.
    int entries = 0;
    for (auto& e : fs::directory_iterator(folder)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(ProgressFile, ADamagedFileIsSetAsideSaidOnceAndTheGameStartsAfresh) {
    struct Case {
        const char* what;
        std::string text;
        std::string place;  // what the message must name besides the file
    };
    const std::string good = Progress::Serialize({5, 60, false});
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2), "line"},
        {"empty", "", "line"},
        {"not an object", "[4]", "$"},
        {"level as text", R"({"version":1,"furthestLevel":"4","volume":60,"muted":false})",
         "$.furthestLevel"},
        {"mute as number", R"({"version":1,"furthestLevel":4,"volume":60,"muted":1})", "$.muted"},
        {"volume too loud", R"({"version":1,"furthestLevel":4,"volume":400,"muted":false})",
         "$.volume"},
        {"level zero", R"({"version":1,"furthestLevel":0})", "$.furthestLevel"},
        {"unknown version", R"({"version":9,"furthestLevel":4})", "$.version"},
        // Valid JSON, but far longer than any record: refused unread, as damage.
        {"far too long", std::string(eng::FileSaveStore::kMaxRecordBytes, ' ') + good, "bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Log::Clear();
        fs::remove(fs::path(file.string() + ".bad"));
        WriteFile(file, c.text);
        auto p = Open();
        EXPECT_EQ(p->data(), ProgressData{}) << "a new player";
        EXPECT_NE(p->loadProblem().find(file.string()), std::string::npos) << p->loadProblem();
        EXPECT_NE(p->loadProblem().find(c.place), std::string::npos) << p->loadProblem();
        EXPECT_EQ(eng::Log::Count("progress: "), 1u) << "said once";
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadFile(file.string() + ".bad"), c.text) << "the damaged record is kept";
        // The next change writes a good file; the set-aside one stays as it was.
        p->ReachLevel(2);
        auto again = Open();
        EXPECT_EQ(again->data().furthestLevel, 2);
        EXPECT_EQ(ReadFile(file.string() + ".bad"), c.text);
        fs::remove(file);
    }
}

TEST_F(ProgressFile, AnUnwritableFolderLetsTheGameRunSaysSoOnceAndKeepsNothing) {
    // The data folder's place is taken by a file: nothing can be made or written there (as
    // any user, root included).
    WriteFile(home / "placeholder", "");
    fs::rename(home / "placeholder", folder);
    auto p = Open();
    EXPECT_EQ(p->data(), ProgressData{});
    p->ReachLevel(3);
    p->SetSound(20, false);
    p->ReachLevel(5);
    EXPECT_EQ(p->data().furthestLevel, 5) << "this run still knows how far it got";
    EXPECT_TRUE(p->gaveUp());
    EXPECT_EQ(eng::Log::Count("remembers nothing"), 1u) << "said once, not on every change";
    EXPECT_EQ(ReadFile(folder), "") << "the file in the way is untouched";
}

TEST_F(ProgressFile, AFailedWriteLeavesTheOldRecordWhole) {
    {
        auto p = Open();
        p->ReachLevel(6);
    }
    const std::string before = ReadFile(file);
    // A directory in the way of the temporary file's rename target cannot be replaced.
    eng::FileSaveStore blocked((folder / "sub").string());
    fs::create_directories(folder / "sub");
    std::string error;
    EXPECT_FALSE(blocked.Write("{}", error));
    EXPECT_NE(error.find("sub"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(file), before);
    int temporaries = 0;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) ++temporaries;
    EXPECT_EQ(temporaries, 0) << "a failed write leaves no temporary file behind";
}

// A crash between making the temporary file and renaming it over the record leaves the file
// behind; the next start removes it, and nothing that merely looks like it.
TEST_F(ProgressFile, TheNextStartRemovesWhatACrashedSaveLeftAndNothingElse) {
    // An hour old: a file this old belongs to no write still under way.
    auto age = [](const fs::path& p) {
        const timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), old, AT_SYMLINK_NOFOLLOW), 0) << p;
    };
    const std::string record = Progress::Serialize({6, 40, false});
    struct Case {
        const char* name;
        enum { File, Fresh, Locked, Link, Folder } kind;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"progress.json.tmp-a1B2c3", Case::File, true},
        {"progress.json.tmp-ZZ9900", Case::File, true},
        {"progress.json.tmp-Now123", Case::Fresh, false},   // another copy writing just now
        {"progress.json.tmp-Held12", Case::Locked, false},  // a writer still holds it
        {"progress.json.tmp-Link12", Case::Link, false},    // neither it nor its target
        {"progress.json.tmp-Dir123", Case::Folder, false},
        {"progress.json.tmp-abc12", Case::File, false},  // not mkstemp's six characters
        {"progress.json.tmp-abc1234", Case::File, false},
        {"progress.json.tmp-ab.c12", Case::File, false},
        {"progress.json.tmp-abc123.png", Case::File, false},
        {"xprogress.json.tmp-abc123", Case::File, false},  // another file's
        {"settings.json.tmp-abc123", Case::File, false},
        {"progress.json.bad", Case::File, false},
    };
    const fs::path outside = home / "outside.txt";
    WriteFile(outside, "not the game's");
    age(outside);
    int held = -1;
    for (const auto& c : cases) {
        const fs::path p = folder / c.name;
        switch (c.kind) {
            case Case::File:
            case Case::Fresh:
            case Case::Locked:
                WriteFile(p, record.substr(0, 20));
                break;
            case Case::Link:
                fs::create_symlink(outside, p);
                break;
            case Case::Folder:
                fs::create_directories(p);
                break;
        }
        if (c.kind != Case::Fresh) age(p);
        if (c.kind == Case::Locked) {
            held = open(p.c_str(), O_RDONLY);
            ASSERT_EQ(flock(held, LOCK_EX), 0);
        }
    }
    for (bool withRecord : {true, false}) {
        SCOPED_TRACE(withRecord ? "beside a record" : "before any record was written");
        if (withRecord) WriteFile(file, record);
        eng::Log::Clear();
        auto p = Open();
        EXPECT_EQ(p->data().furthestLevel, withRecord ? 6 : 1);
        for (const auto& c : cases)
            EXPECT_EQ(fs::exists(fs::symlink_status(folder / c.name)), !c.removed) << c.name;
        if (withRecord) {
            EXPECT_EQ(eng::Log::Count("cut short"), 2u);
            EXPECT_EQ(eng::Log::Count((folder / "progress.json.tmp-a1B2c3").string()), 1u);
        }
        EXPECT_EQ(ReadFile(outside), "not the game's");
        fs::remove(file);
        // The same leftovers again for the second round.
        for (const auto& c : cases)
            if (c.removed) {
                WriteFile(folder / c.name, "{");
                age(folder / c.name);
            }
    }
    close(held);
}

TEST(ProgressStart, AReturningPlayerStartsAtTheFurthestLevelUnlessALevelIsGiven) {
    const std::vector<int> levels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        int furthest;
        int given;
        bool levelGiven;
        int expected;
    };
    const Case cases[] = {
        {1, 1, false, 1},   // a new player
        {4, 1, false, 4},   // quit after level 4: back on level 4
        {4, 2, true, 2},    // --level wins
        {4, 7, true, 7},    // also beyond the furthest
        {50, 1, false, 9},  // a record from a longer list keeps the best level there is
    };
    for (const auto& c : cases) {
        ProgressData d;
        d.furthestLevel = c.furthest;
        EXPECT_EQ(Progress::StartLevel(d, levels, c.given, c.levelGiven), c.expected)
            << "furthest " << c.furthest << ", given " << c.given;
    }
    ProgressData d;
    d.furthestLevel = 3;
    EXPECT_EQ(Progress::StartLevel(d, {5, 6}, 5, false), 5) << "no level reached in the list";
}
