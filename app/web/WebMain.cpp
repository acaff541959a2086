// 老爷机 in the browser: the same game as the desktop executable, on the page's canvas. The page
// (index.html) has the data file put content/ at /content and the built assets at /assets
// before main runs; main builds the game and hands the browser a frame callback. The page hears
// how things go through Module.laoyejiStatus(state, detail): "error" (detail: the message),
// "running" once the first frame is drawn, "shutdown" when the player shuts the computer down.
// Module.laoyejiFrames counts the frames drawn; Module.laoyejiLevel is the level the game
// started at (a returning player's furthest, kept in localStorage['laoyeji.progress']);
// Module.laoyejiView is the zoom view as [zoom, centre x, centre y] (the centre in fractions of
// the screen from the bottom-left).

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.hpp"
#include "app/GameSession.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/ScreenView.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/web/WebPlatform.hpp"
#include "engine/web/WebSaveStore.hpp"

namespace {

const char* kContentDir = "/content";
const char* kAssetDir = "/assets";

void TellPage(const char* state, const std::string& detail = {}) {
    EM_ASM(
        {
            if (Module.laoyejiStatus) Module.laoyejiStatus(UTF8ToString($0), UTF8ToString($1));
        },
        state, detail.c_str());
}

// How long each start-up stage took, from the page's opening (performance.now()), for the log.
std::string& StartupStages() {
    static std::string stages;
    return stages;
}
void Stage(const char* name) {
    static double last = 0;
    const double now = emscripten_get_now();
    std::string& s = StartupStages();
    s += std::string(s.empty() ? "" : ", ") + name + " " + std::to_string(int(now - last + 0.5)) +
         " ms";
    last = now;
}

// The game outlives main: main returns to the browser, which then calls the frames.
std::unique_ptr<app::GameSession>& Session() {
    static std::unique_ptr<app::GameSession> session;
    return session;
}

int Fail(const std::string& message) {
    eng::Log::Error(message);
    TellPage("error", message);
    Session().reset();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The page passes its query as flags: index.html?level=2 runs "--level 2".
    app::AppOptions options;
    std::string error;
    if (!app::AppOptions::Parse(argc, argv, options, error)) return Fail(error);
    Stage("page, download and code");

    Session() = app::GameSession::Load(kContentDir, kAssetDir, options.level, error);
    if (!Session()) return Fail(error);
    Stage("content");
    Session()->UseProgress(std::make_unique<eng::WebSaveStore>("laoyeji.progress"),
                           options.levelGiven);
    EM_ASM({ Module.laoyejiLevel = $0; }, Session()->startLevel());

    auto page = eng::WebPlatform::Create({}, &error);
    if (!page) return Fail(error);
    Stage("canvas and GL context");
    eng::WebPlatform* web = page.get();
    if (!Session()->Start(std::move(page), error)) return Fail(error);
    Stage("renderer, font and scene");

    web->RunMainLoop([frames = 0, viewShown = ~0u](double dt) mutable {
        const bool running = Session()->loop().Step(dt);
        ++frames;
        EM_ASM({ Module.laoyejiFrames = $0; }, frames);
        if (auto* view = eng::ScreenView::Of(Session()->world());
            view && view->generation() != viewShown) {
            viewShown = view->generation();
            // clang-format off
            EM_ASM({ Module.laoyejiView = Array.of($0, $1, $2); },
                   view->zoom(), view->centre().x, view->centre().y);
            // clang-format on
        }
        if (frames == 1) {
            Stage("first frame");
            eng::Log::Info("first frame presented " + std::to_string(int(emscripten_get_now())) +
                           " ms after the page opened (" + StartupStages() + ")");
            // Whether the first screen's pictures went where the build's atlas layout put them
            // (assets/atlas-pack.json) or had to be packed now.
            const eng::SpriteAtlas& atlas = Session()->renderer().atlas();
            const size_t fromPack = atlas.packedCount();
            eng::Log::Info("atlas: " + std::to_string(fromPack) +
                           " pictures placed from the build's layout, " +
                           std::to_string(atlas.spriteCount() - fromPack) + " packed at run time");
            TellPage("running");
        }
        if (!running) TellPage("shutdown");
        return running;
    });
    return 0;
}
