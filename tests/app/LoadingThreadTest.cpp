// The executable reads the content and decodes the first screen's pictures on a loading
// thread while the main thread opens the window (and logs). What the thread gives is what a
// load on the main thread gives: the same sprites with the same pixels, the same message
// for broken content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include <unistd.h>

#include "app/GameSession.hpp"
#include "engine/core/Log.hpp"

namespace fs = std::filesystem;

namespace {

// Starts a load like the executable's, and logs on this thread until it is done.
std::unique_ptr<app::GameSession> LoadOnThread(const std::string& content, int level,
                                               std::string& error,
                                               const std::string& assets = LAOYEJI_ASSET_DIR) {
    auto loading = std::async(std::launch::async, [&] {
        auto s = app::GameSession::Load(content, assets, level, error);
        if (s) s->DecodeFirstScreen();
        return s;
    });
    for (int i = 0; loading.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready;
         ++i)
        eng::Log::Info("opening the window, step " + std::to_string(i));
    return loading.get();
}

TEST(LoadingThread, GivesWhatALoadOnTheMainThreadGives) {
    eng::Log::SetEcho(false);
    eng::Log::Clear();
    // The build's assets with a damaged content pack: the loading thread logs (that it reads
    // every file from its text) while this one does.
    char name[] = "/tmp/laoyeji-loading-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const fs::path assets = fs::path(name) / "assets";
    fs::create_directories(assets);
    for (const char* sub : {"art", "sounds"})
        fs::create_directory_symlink(fs::path(LAOYEJI_ASSET_DIR) / sub, assets / sub);
    std::ofstream(assets / "content.pack") << "damaged";

    std::string threadError, mainError;
    auto threaded = LoadOnThread(LAOYEJI_CONTENT_DIR, 1, threadError, assets);
    EXPECT_TRUE(eng::Log::Contains("reading every file from its text"));
    auto plain = app::GameSession::Load(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR, 1, mainError);
    ASSERT_TRUE(threaded) << threadError;
    ASSERT_TRUE(plain) << mainError;

    const game::DesktopSprites& a = threaded->content().desktop.sprites;
    const game::DesktopSprites& b = plain->content().desktop.sprites;
    for (auto part : {&game::DesktopSprites::wallpaper, &game::DesktopSprites::emblem,
                      &game::DesktopSprites::taskBar}) {
        const eng::SpritePtr& s = a.*part;
        ASSERT_TRUE(s && b.*part);
        SCOPED_TRACE(s->name);
        // Decoded already, and exactly as the main thread decodes it.
        EXPECT_EQ(s->pixels.size(), size_t(s->width) * size_t(s->height) * 4);
        ASSERT_TRUE((b.*part)->LoadPixels());
        EXPECT_EQ(s->width, (b.*part)->width);
        EXPECT_EQ(s->pixels, (b.*part)->pixels);
    }
    EXPECT_EQ(threaded->content().levels.size(), plain->content().levels.size());
    EXPECT_EQ(threaded->content().pictures.size(), plain->content().pictures.size());
    std::error_code ec;
    fs::remove_all(name, ec);
}

TEST(LoadingThread, BrokenContentGivesTheSameMessage) {
    eng::Log::SetEcho(false);
    char name[] = "/tmp/laoyeji-loading-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const fs::path content = fs::path(name) / "content";
    fs::copy(LAOYEJI_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ofstream(content / "browser" / "forum.json", std::ios::trunc) << "{\n  \"threads\": [,\n";

    std::string threadError, mainError;
    EXPECT_FALSE(LoadOnThread(content, 1, threadError));
    EXPECT_FALSE(app::GameSession::Load(content, LAOYEJI_ASSET_DIR, 1, mainError));
    EXPECT_EQ(threadError, mainError);
    EXPECT_NE(threadError.find("content/browser/forum.json: not valid JSON at line 2"),
              std::string::npos)
        << threadError;
    // No such level: named with the levels the content has.
    EXPECT_FALSE(LoadOnThread(LAOYEJI_CONTENT_DIR, 99, threadError));
    EXPECT_NE(threadError.find("level 99: content/levels.json has no such level"),
              std::string::npos)
        << threadError;
    std::error_code ec;
    fs::remove_all(name, ec);
}

}  // namespace
