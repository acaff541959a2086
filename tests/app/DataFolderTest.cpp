// Where the executable finds its data: a named folder, the installed copy beside the
// executable, or the build tree; and what it says when none of them holds the data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DataFolder.hpp"

namespace fs = std::filesystem;

namespace {

// A scratch tree with the places the executable can be and its data can lie:
//   named/{content,assets}                         a folder for --data
//   prefix/games/ and prefix/share/games/laoyeji/   an unpacked package
//   build/app/, source/content, build/assets        a build tree
//   empty/                                          a folder without data
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("laoyeji-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        Data(root_ / "named/content", root_ / "named/assets");
        Data(root_ / "prefix/share/games/laoyeji/content",
             root_ / "prefix/share/games/laoyeji/assets");
        fs::create_directories(root_ / "prefix/games");
        Data(root_ / "source/content", root_ / "build/assets");
        fs::create_directories(root_ / "build/app");
        fs::create_directories(root_ / "empty/games");
    }
    void TearDown() override { fs::remove_all(root_); }

    static void Data(const fs::path& content, const fs::path& assets) {
        fs::create_directories(content);
        fs::create_directories(assets);
        std::ofstream(content / "levels.json") << "{}";
    }
    std::string P(const std::string& rel) const { return (root_ / rel).string(); }

    app::DataSearch BuildTree(const std::string& exeDir) const {
        return {"", P(exeDir), P("build/app"), P("source/content"), P("build/assets")};
    }

    fs::path root_;
};

TEST_F(DataFolderTest, FindsTheDataWhereverTheExecutableIs) {
    struct Case {
        const char* what;
        app::DataSearch search;
        std::string content, assets;
    };
    const Case cases[] = {
        {"--data names a folder",
         {P("named"), P("prefix/games"), "", "", ""},
         P("named/content"),
         P("named/assets")},
        {"--data given relative to nowhere in particular, with a trailing slash",
         {P("named") + "/", "", "", "", ""},
         P("named/content"),
         P("named/assets")},
        {"an unpacked package",
         {"", P("prefix/games"), P("build/app"), "", ""},
         P("prefix/share/games/laoyeji/content"),
         P("prefix/share/games/laoyeji/assets")},
        {"the executable the build made", BuildTree("build/app"), P("source/content"),
         P("build/assets")},
        {"the build's executable named through a detour", BuildTree("build/app/../app"),
         P("source/content"), P("build/assets")},
    };
    for (const Case& c : cases) {
        std::string error;
        auto found = app::FindDataFolders(c.search, error);
        ASSERT_TRUE(found) << c.what << ": " << error;
        EXPECT_EQ(found->content, c.content) << c.what;
        EXPECT_EQ(found->assets, c.assets) << c.what;
    }
}

TEST_F(DataFolderTest, SaysWhichFolderItTriedWhenTheDataIsMissing) {
    fs::remove(root_ / "named/content/levels.json");
    fs::remove_all(root_ / "prefix/share/games/laoyeji/assets");
    struct Case {
        const char* what;
        app::DataSearch search;
        std::string names;    // the folder the message must name
        std::string missing;  // and what it found missing there
    };
    const Case cases[] = {
        {"--data without content/levels.json",
         {P("named"), P("prefix/games"), "", "", ""},
         P("named"),
         P("named/content/levels.json")},
        {"--data naming a folder that does not exist",
         {P("nowhere"), "", "", "", ""},
         P("nowhere"),
         P("nowhere/content/levels.json")},
        {"a package without its assets",
         {"", P("prefix/games"), "", "", ""},
         P("prefix/share/games/laoyeji"),
         P("prefix/share/games/laoyeji/assets")},
        // A copy of the build's executable elsewhere does not read the build tree.
        {"a copy of the executable outside the build", BuildTree("empty/games"),
         P("empty/share/games/laoyeji"), P("empty/share/games/laoyeji/content/levels.json")},
    };
    for (const Case& c : cases) {
        std::string error;
        auto found = app::FindDataFolders(c.search, error);
        EXPECT_FALSE(found) << c.what << " found " << (found ? found->content : "");
        EXPECT_NE(error.find(c.names), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.missing), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("--data"), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(DataFolderTest, ANamedFolderIsTheOnlyOneTried) {
    // The installed copy is there, but the player asked for another folder.
    std::string error;
    auto found = app::FindDataFolders({P("empty"), P("prefix/games"), "", "", ""}, error);
    EXPECT_FALSE(found);
    EXPECT_EQ(error.find(P("prefix")), std::string::npos) << error;
}

}  // namespace
