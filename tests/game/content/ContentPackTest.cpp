// The build's pack of the checked content: what the game reads through it is what it would
// parse from the text; a file changed after the pack was made (a data folder edited after
// install) is read and checked from its text; a damaged pack costs nothing but the time; and
// the build step itself refuses broken content, naming the file and the place.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/data/JsonPack.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/content/GameContent.hpp"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Replaces the first `from` in the file with `to` (the test fails when there is none).
void Edit(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = ReadAll(p);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << p << " has no " << from;
    WriteAll(p, text.replace(at, from.size(), to));
}

// A copy of the real content folder, and an asset folder holding the build's pictures and
// sounds (linked) with a pack made from the real content.
class ContentPack : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::Clear();
        char name[] = "/tmp/laoyeji-pack-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
        content_ = root_ / "content";
        assets_ = root_ / "assets";
        unpacked_ = root_ / "assets-without-pack";
        fs::copy(LAOYEJI_CONTENT_DIR, content_, fs::copy_options::recursive);
        for (const fs::path& dir : {assets_, unpacked_}) {
            fs::create_directories(dir);
            for (const char* sub : {"art", "sounds"})
                fs::create_directory_symlink(fs::path(LAOYEJI_ASSET_DIR) / sub, dir / sub);
        }
        eng::Problems problems;
        ASSERT_TRUE(game::GameContent::Load(LAOYEJI_CONTENT_DIR, assets_, problems, &pack_))
            << game::GameContent::FailureMessage(problems);
        std::string error;
        ASSERT_TRUE(pack_.WriteFile(assets_ / game::ContentAssets::kPackFile, error)) << error;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path root_, content_, assets_, unpacked_;
    eng::JsonPack pack_;
};

TEST_F(ContentPack, GivesEveryFileAsItsTextParses) {
    // Each packed file is one of content/, given for its own text only and as that text parses.
    game::ContentAssets packed(content_, assets_);
    size_t seen = 0;
    for (const auto& e : fs::recursive_directory_iterator(content_)) {
        if (e.path().extension() != ".json") continue;
        const std::string rel = fs::relative(e.path(), content_).string();
        const std::string text = ReadAll(e.path());
        if (!pack_.Find(rel, text)) continue;
        ++seen;
        EXPECT_EQ(pack_.Find(rel, text + " "), nullptr) << rel;
        eng::Problems problems;
        const eng::JsonFile parsed = eng::ParseJson(text, "content/" + rel, problems);
        const eng::JsonFile read = packed.Json(rel, problems);
        ASSERT_TRUE(read.ok()) << rel;
        EXPECT_EQ(read.path, "content/" + rel);
        EXPECT_EQ(read.root, parsed.root) << rel;
    }
    EXPECT_EQ(seen, pack_.size());
    for (const char* rel : {"apps.json", "levels.json", "chat/level8.json", "browser/forum.json"})
        EXPECT_NE(pack_.Find(rel, ReadAll(content_ / rel)), nullptr) << rel;

    // The whole content reads the same with and without the pack.
    eng::Problems withPack, without;
    auto a = game::GameContent::Load(content_, assets_, withPack);
    auto b = game::GameContent::Load(content_, unpacked_, without);
    ASSERT_TRUE(a && b) << withPack.Report() << without.Report();
    ASSERT_EQ(a->levels.size(), b->levels.size());
    for (size_t i = 0; i < a->levels.size(); ++i)
        EXPECT_EQ(a->levels[i].levelId, b->levels[i].levelId);
    EXPECT_EQ(a->pictures.size(), b->pictures.size());
    EXPECT_EQ(a->desktop.doubleClickTime, b->desktop.doubleClickTime);
    EXPECT_EQ(a->desktop.iconSetting.compatMode, b->desktop.iconSetting.compatMode);
}

TEST_F(ContentPack, FilesChangedAfterThePackAreReadAndCheckedFromTheirText) {
    // A broken edit is found at its place; a sound one is what the game gets.
    Edit(content_ / "levels.json", "\"levelId\": 1", "\"levelId\": \"one\"");
    Edit(content_ / "desktop.json", "\"doubleClickTime\": 0.5", "\"doubleClickTime\": 0.25");
    eng::Problems problems;
    EXPECT_FALSE(game::GameContent::Load(content_, assets_, problems));
    EXPECT_TRUE(problems.Contains("content/levels.json: $.levels[0].levelId")) << problems.Report();

    WriteAll(content_ / "levels.json", ReadAll(fs::path(LAOYEJI_CONTENT_DIR) / "levels.json"));
    problems = {};
    auto content = game::GameContent::Load(content_, assets_, problems);
    ASSERT_TRUE(content) << problems.Report();
    EXPECT_FLOAT_EQ(content->desktop.doubleClickTime, 0.25f);

    // A file the pack holds but the folder lost is missing, as it is without a pack.
    fs::remove(content_ / "apps.json");
    problems = {};
    EXPECT_FALSE(game::GameContent::Load(content_, assets_, problems));
    EXPECT_TRUE(problems.Contains("content/apps.json: cannot be read")) << problems.Report();
}

TEST_F(ContentPack, ADamagedPackIsPassedOver) {
    const fs::path file = assets_ / game::ContentAssets::kPackFile;
    const std::string bytes = ReadAll(file);
    for (const std::string& damaged :
         {bytes.substr(0, bytes.size() / 2), std::string("not a pack"), std::string()}) {
        WriteAll(file, damaged);
        eng::Log::Clear();
        eng::Problems problems;
        EXPECT_TRUE(game::GameContent::Load(content_, assets_, problems)) << problems.Report();
        EXPECT_TRUE(eng::Log::Contains("reading every file from its text"));
    }
}

// The build step: laoyeji_contentpack on a content folder with one broken file.
TEST_F(ContentPack, TheBuildStepRefusesBrokenContentNamingFileAndPlace) {
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"apps.json", "\"AppName\"", "\"AppName\": 7, \"_\"",
         "content/apps.json: $.apps[0].AppName"},
        {"chat/level2.json", "{", "{,", "content/chat/level2.json: not valid JSON at line 1"},
        {"levels.json", "\"levelId\": 1", "\"levelId\": 1.5",
         "content/levels.json: $.levels[0].levelId"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string original = ReadAll(content_ / c.file);
        Edit(content_ / c.file, c.from, c.to);
        const fs::path out = root_ / "out.pack";
        const std::string command = std::string("'") + LAOYEJI_CONTENTPACK_EXE + "' '" +
                                    content_.string() + "' '" + assets_.string() + "' '" +
                                    out.string() + "' 2>&1";
        std::FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string output;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            output.append(buffer, n);
        const int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
        EXPECT_NE(output.find(c.expected), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(out));
        WriteAll(content_ / c.file, original);
    }
}

}  // namespace
