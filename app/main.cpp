// 老爷机: the desktop executable. Reads the content, builds the game scene and runs it in a
// window until the player shuts the computer down.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/AppOptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/GameLoop.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/sdl/SdlPlatform.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Fonts.hpp"
#include "game/content/GameContent.hpp"
#include "game/scene/GameScene.hpp"

#ifndef LAOYEJI_ASSET_DIR
#error "LAOYEJI_ASSET_DIR must name the build's asset folder"
#endif
#ifndef LAOYEJI_CONTENT_DIR
#error "LAOYEJI_CONTENT_DIR must name the content folder"
#endif

namespace {

const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool LoadFont(const std::string& assetDir) {
    const std::string gameFont = assetDir + "/laoyeji-font.ttf";
    if (eng::Fonts::LoadDefault(gameFont)) return true;
    eng::Log::Warning("falling back to " + std::string(kFallbackFont));
    return eng::Fonts::LoadDefault(kFallbackFont);
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    auto msSinceStart = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    };
    std::string startup;  // how long each start-up stage took, for the log
    auto stage = [&](const char* name) {
        static double last = 0;
        double now = msSinceStart();
        startup += std::string(startup.empty() ? "" : ", ") + name + " " +
                   std::to_string(int(now - last + 0.5)) + " ms";
        last = now;
    };
    app::AppOptions options;
    std::string error;
    if (!app::AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "laoyeji: %s\n", error.c_str());
        return 2;
    }
    const std::string assetDir = LAOYEJI_ASSET_DIR;

    // Broken content stops the game before a window opens, with every problem listed.
    eng::Problems problems;
    auto content = game::GameContent::Load(LAOYEJI_CONTENT_DIR, assetDir, problems);
    if (!content) {
        std::fprintf(stderr, "%s\n", game::GameContent::FailureMessage(problems).c_str());
        return 1;
    }
    stage("content");
    const bool knownLevel =
        std::any_of(content->levels.begin(), content->levels.end(),
                    [&](const game::LevelData& l) { return l.levelId == options.level; });
    if (!knownLevel) {
        std::string ids;
        for (const auto& l : content->levels)
            ids += (ids.empty() ? "" : ", ") + std::to_string(l.levelId);
        std::fprintf(stderr, "--level %d: content/levels.json has no such level (it has %s)\n",
                     options.level, ids.c_str());
        return 1;
    }

    auto platform = eng::SdlPlatform::Create({}, &error);
    if (!platform) return 1;
    stage("window and GL context");
    eng::Platform::SetCurrent(platform.get());
    // Without vertical sync (virtual displays) the loop paces itself to the display.
    if (!platform->vsync())
        platform->SetTargetFrameRate(int(platform->refreshRate().value() + 0.5));
    auto renderer = eng::Renderer::Create(&error);
    if (!renderer) return 1;
    if (!LoadFont(assetDir)) return 1;
    stage("renderer and font");

    eng::World world;
    game::GameSceneSetup setup;
    setup.apps = content->applications;
    setup.sounds = content->sounds;
    setup.sprites = content->desktop.sprites;
    setup.assistant = content->assistant;
    setup.chat = content->chat;
    setup.browser = content->browser;
    setup.levels = content->levels;
    setup.startLoadLevel = options.level;
    setup.options = content->desktop.options;
    setup.firstSetting = content->desktop.iconSetting;
    setup.doubleClickTime = content->desktop.doubleClickTime;
    game::GameScene::Build(world, setup);
    renderer->Preload(content->pictures);
    stage("scene");

    eng::GameLoop loop(*platform, world);
    bool saveNow = false;
    bool saved = false, attempted = false;
    loop.draw = [&] {
        renderer->Render(world, platform->drawableSize());
        if (saveNow && !options.screenshot.empty()) {
            attempted = true;
            saved = eng::Screenshot::Save(options.screenshot, platform->drawableSize());
        }
    };

    int status = 0;
    if (options.frames > 0) {
        double last = platform->Now();
        for (int i = 0; i < options.frames; ++i) {
            double now = platform->Now();
            double dt = options.fixedStep > 0 ? options.fixedStep : now - last;
            last = now;
            saveNow = i == options.frames - 1;
            bool running = loop.Step(dt);
            if (i == 0) {
                stage("first frame");
                eng::Log::Info("first frame presented " + std::to_string(int(msSinceStart())) +
                               " ms after start (" + startup + ")");
            }
            if (!running) break;
            // Real-time runs keep the display's pace when vsync does not; fixed steps run flat out.
            int fps = platform->targetFrameRate();
            if (options.fixedStep <= 0 && fps > 0) {
                double wait = now + 1.0 / fps - platform->Now();
                if (wait > 0) platform->Sleep(wait);
            }
        }
    } else {
        loop.Run(-1, options.fixedStep);
    }
    if (!options.screenshot.empty() && !attempted) {
        // The window closed first: draw the final state once more for the screenshot.
        saveNow = true;
        loop.draw();
    }
    if (!options.screenshot.empty() && !saved) {
        eng::Log::Error("screenshot '" + options.screenshot + "' was not saved");
        status = 1;
    }
    eng::Platform::SetCurrent(nullptr);
    return status;
}
