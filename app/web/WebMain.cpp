// 老爷机 in the browser: the same game as the desktop executable, on the page's canvas. The page
// (index.html) has the data file put content/ at /content and the built assets at /assets
// before main runs; main builds the game and hands the browser a frame callback. The page hears
// how things go through Module.laoyejiStatus(state, detail): "error" (detail: the message),
// "running" once the first frame is drawn, "shutdown" when the player shuts the computer down.
// Module.laoyejiFrames counts the frames drawn; Module.laoyejiLevel is the level the game
// started at (a returning player's furthest, kept in localStorage['laoyeji.progress']).

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.hpp"
#include "app/GameSession.hpp"
#include "engine/core/Log.hpp"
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

    Session() = app::GameSession::Load(kContentDir, kAssetDir, options.level, error);
    if (!Session()) return Fail(error);
    Session()->UseProgress(std::make_unique<eng::WebSaveStore>("laoyeji.progress"),
                           options.levelGiven);
    EM_ASM({ Module.laoyejiLevel = $0; }, Session()->startLevel());

    auto page = eng::WebPlatform::Create({}, &error);
    if (!page) return Fail(error);
    eng::WebPlatform* web = page.get();
    if (!Session()->Start(std::move(page), error)) return Fail(error);

    web->RunMainLoop([frames = 0](double dt) mutable {
        const bool running = Session()->loop().Step(dt);
        ++frames;
        EM_ASM({ Module.laoyejiFrames = $0; }, frames);
        if (frames == 1) TellPage("running");
        if (!running) TellPage("shutdown");
        return running;
    });
    return 0;
}
