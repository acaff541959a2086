// 老爷机: the desktop executable. Reads the content, builds the game scene and runs it in a
// window until the player shuts the computer down.

#include <chrono>
#include <cstdio>
#include <future>
#include <string>

#include <filesystem>

#include <malloc.h>

#include "app/AppOptions.hpp"
#include "app/DataFolder.hpp"
#include "app/GameSession.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/sdl/SdlPlatform.hpp"

#ifndef LAOYEJI_ASSET_DIR
#error "LAOYEJI_ASSET_DIR must name the build's asset folder"
#endif
#ifndef LAOYEJI_CONTENT_DIR
#error "LAOYEJI_CONTENT_DIR must name the content folder"
#endif
#ifndef LAOYEJI_BUILD_EXE_DIR
#error "LAOYEJI_BUILD_EXE_DIR must name the folder the build puts the executable in"
#endif
#ifndef LAOYEJI_VERSION
#error "LAOYEJI_VERSION must give the game's version"
#endif

namespace {

// The running executable's folder (Linux), else the folder argv[0] names.
std::string ExecutableDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    return exe.parent_path().string();
}

// The process's peak resident memory so far in MB (the kernel's high-water mark), 0 where the
// system does not say: logged with each start-up stage, to see which one raises it.
int PeakRssMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return int((kb + 512) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    auto msSinceStart = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    };
    std::string startup;  // how long each start-up stage took, for the log
    std::string peaks;    // the peak resident memory at the end of each stage
    auto stage = [&](const char* name) {
        static double last = 0;
        double now = msSinceStart();
        startup += std::string(startup.empty() ? "" : ", ") + name + " " +
                   std::to_string(int(now - last + 0.5)) + " ms";
        peaks += std::string(peaks.empty() ? "" : ", ") + name + " " + std::to_string(PeakRssMb()) +
                 " MB";
        last = now;
    };
    app::AppOptions options;
    std::string error;
    if (!app::AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "laoyeji: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("laoyeji %s\n", LAOYEJI_VERSION);
        return 0;
    }

    app::DataSearch search;
    search.option = options.dataDir;
    search.exeDir = ExecutableDir(argc > 0 ? argv[0] : nullptr);
    search.buildExeDir = LAOYEJI_BUILD_EXE_DIR;
    search.buildContent = LAOYEJI_CONTENT_DIR;
    search.buildAssets = LAOYEJI_ASSET_DIR;
    auto data = app::FindDataFolders(search, error);
    if (!data) {
        std::fprintf(stderr, "laoyeji: %s\n", error.c_str());
        return 1;
    }

    // The content is read and checked, and the first screen's pictures decoded, on a loading
    // thread while this one opens the window and its GL context (hidden until the content is
    // known to be whole: broken content stops the game before a window shows, with every
    // problem listed). Nothing the loading thread touches is used here before it is joined.
    std::string loadError;
    // One heap for both threads: what the loading thread frees is reused by this one instead
    // of staying in an arena of its own (a few MB more at the peak otherwise).
    mallopt(M_ARENA_MAX, 1);
    std::future<std::unique_ptr<app::GameSession>> loading = std::async(
        std::launch::async, [&options, &loadError, content = data->content, assets = data->assets] {
            auto s = app::GameSession::Load(content, assets, options.level, loadError);
            if (s) s->DecodeFirstScreen();
            return s;
        });
    eng::SdlPlatformOptions windowOptions;
    windowOptions.hidden = true;
    auto window = eng::SdlPlatform::Create(windowOptions, &error);
    stage("window and GL context");
    auto session = loading.get();
    if (!session) {
        std::fprintf(stderr, "%s\n", loadError.c_str());
        return 1;
    }
    stage("content (beyond the window)");
    if (!window) return 1;
    window->Show();
    {
        // What earlier runs left: the furthest level reached, the volume.
        const std::string folder = eng::UserDataFolder("laoyeji");
        std::unique_ptr<eng::SaveStore> store;
        if (folder.empty())
            eng::Log::Warning("progress: neither XDG_DATA_HOME nor HOME is set; nothing is kept");
        else
            store = std::make_unique<eng::FileSaveStore>(folder + "/progress.json");
        session->UseProgress(std::move(store), options.levelGiven);
    }

    eng::Platform& platform = *window;
    // Without vertical sync (virtual displays) the loop paces itself to the display.
    if (!platform.vsync()) platform.SetTargetFrameRate(int(platform.refreshRate().value() + 0.5));
    if (!session->Start(std::move(window), error)) {
        std::fprintf(stderr, "laoyeji: %s\n", error.c_str());
        return 1;
    }
    stage("renderer, font and scene");

    eng::GameLoop& loop = session->loop();
    bool saveNow = false;
    bool saved = false, attempted = false;
    loop.draw = [&] {
        session->Draw();
        if (saveNow && !options.screenshot.empty()) {
            attempted = true;
            saved = eng::Screenshot::Save(options.screenshot, platform.drawableSize());
        }
    };

    int status = 0;
    if (options.frames > 0) {
        double last = platform.Now();
        for (int i = 0; i < options.frames; ++i) {
            double now = platform.Now();
            double dt = options.fixedStep > 0 ? options.fixedStep : now - last;
            last = now;
            saveNow = i == options.frames - 1;
            if (saveNow) session->renderer().ShowNextFrame();
            bool running = loop.Step(dt);
            if (i == 0) {
                stage("first frame");
                eng::Log::Info("first frame presented " + std::to_string(int(msSinceStart())) +
                               " ms after start (" + startup + ")");
                eng::Log::Info("peak memory after each start-up stage: " + peaks);
            }
            if (!running) break;
            // Real-time runs keep the display's pace when vsync does not; fixed steps run flat out.
            int fps = platform.targetFrameRate();
            if (options.fixedStep <= 0 && fps > 0) {
                double wait = now + 1.0 / fps - platform.Now();
                if (wait > 0) platform.Sleep(wait);
            }
        }
    } else {
        loop.Run(-1, options.fixedStep);
    }
    if (!options.screenshot.empty() && !attempted) {
        // The window closed first: draw the final state once more for the screenshot.
        saveNow = true;
        session->renderer().ShowNextFrame();
        loop.draw();
    }
    if (!options.screenshot.empty() && !saved) {
        eng::Log::Error("screenshot '" + options.screenshot + "' was not saved");
        status = 1;
    }
    return status;
}
