#include "engine/platform/GameLoop.hpp"

#include <algorithm>

#include "engine/core/Camera.hpp"

namespace eng {

bool GameLoop::Step(double dt) {
    PlatformEvents ev = platform_.PollEvents();
    if (ev.quit) platform_.Quit();
    if (auto* es = EventSystem::Of(world_))
        for (const auto& e : ev.input)
            es->Queue(e);
    if (auto* cam = Camera::Main(world_)) {
        cam->SetPixelRect(Letterbox(platform_.drawableSize(), designAspect));
        cam->SetAspect(designAspect);
    }
    world_.RunFrame(dt);
    if (auto* es = EventSystem::Of(world_)) platform_.SetTextInput(es->textInputWanted());
    if (draw) draw();
    platform_.Present();
    return !platform_.quitRequested();
}

void GameLoop::Run(double maxSeconds, double fixedStep) {
    double last = platform_.Now();
    double frameStart = last;
    while (!platform_.quitRequested()) {
        double now = platform_.Now();
        double dt = fixedStep > 0 ? fixedStep : std::max(0.0, now - last);
        last = now;
        if (!Step(dt)) break;
        if (maxSeconds >= 0 && world_.time() >= maxSeconds) break;
        // Pace to the target frame rate when one is set; otherwise vsync paces Present.
        int fps = platform_.targetFrameRate();
        if (fps > 0) {
            double next = frameStart + 1.0 / fps;
            double wait = next - platform_.Now();
            if (wait > 0) platform_.Sleep(wait);
            frameStart = std::max(next, platform_.Now() - 1.0 / fps);
        } else {
            frameStart = platform_.Now();
        }
    }
}

}  // namespace eng
