// The content check follows what the levels' code asks for into the shared content: a chat
// segment or forum thread a level needs and no file has stops the game at start, named at the
// level list's entry of that level.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "game/content/GameContent.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The real content folder, copied to a temporary folder to be broken one file at a time.
class ContentCopy {
public:
    ContentCopy() {
        static int count = 0;
        root_ = fs::temp_directory_path() /
                ("laoyeji-refs-" + std::to_string(getpid()) + "-" + std::to_string(count++));
        fs::remove_all(root_);
        fs::copy(LAOYEJI_CONTENT_DIR, root_, fs::copy_options::recursive);
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Edit(const std::string& rel, const std::function<void(json&)>& change) const {
        json j;
        std::ifstream(root_ / rel) >> j;
        change(j);
        std::ofstream(root_ / rel) << j.dump(2);
    }
    std::string dir() const { return root_.string(); }

private:
    fs::path root_;
};

}  // namespace

TEST(ContentLevelReferences, WhatALevelStartsMustExist) {
    eng::Log::SetEcho(false);
    struct Case {
        const char* what;
        const char* file;
        std::function<void(json&)> change;
        std::string expected;
    };
    const Case cases[] = {
        {"level 2's chat emptied", "chat/level2.json", [](json& j) { j = json::object(); },
         "content/levels.json: $.levels[1].template: level template Level2 starts chat segment 2"},
        {"level 7's forum thread gone", "browser/forum.json",
         [](json& j) {
             auto& posts = j["postData"];
             for (size_t i = 0; i < posts.size(); ++i)
                 if (posts[i]["postId"] == 6) posts.erase(i);
         },
         "content/levels.json: $.levels[6].template: level template Level7 opens forum thread 6"},
    };
    {
        ContentCopy intact;
        eng::Problems problems;
        EXPECT_TRUE(game::GameContent::Load(intact.dir(), LAOYEJI_ASSET_DIR, problems))
            << problems.Report();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentCopy copy;
        copy.Edit(c.file, c.change);
        eng::Problems problems;
        EXPECT_FALSE(game::GameContent::Load(copy.dir(), LAOYEJI_ASSET_DIR, problems));
        EXPECT_TRUE(problems.Contains(c.expected)) << problems.Report();
    }
}
