#include "engine/platform/GameLoop.hpp"

#include <algorithm>

#include "engine/core/Camera.hpp"
#include "engine/platform/ScreenView.hpp"

namespace eng {

bool GameLoop::Step(double dt) {
    PlatformEvents ev = platform_.PollEvents();
    if (ev.quit) platform_.Quit();
    PixelRect box = Letterbox(platform_.drawableSize(), designAspect);
    // The view over the picture takes its gestures out of the input and scales the letterbox.
    if (auto* view = ScreenView::Of(world_)) {
        view->pixelsPerPoint = platform_.pixelsPerPoint();
        view->Update(ev.input, box);
        box = view->Apply(box);
    }
    if (auto* es = EventSystem::Of(world_))
        for (const auto& e : ev.input)
            es->Queue(e);
    if (auto* cam = Camera::Main(world_)) {
        cam->SetPixelRect(box);
        cam->SetAspect(designAspect);
    }
    world_.RunFrame(dt);
    if (auto* es = EventSystem::Of(world_)) platform_.SetTextInput(es->textInputWanted());
    pictureLost = pictureLost || ev.resized || ev.exposed;
    skipPresent = false;
    if (draw) draw();
    pictureLost = false;
    if (!skipPresent) platform_.Present();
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
        } else if (skipPresent) {
            // No present, so no vsync wait: keep the display's pace by sleeping.
            double rate = platform_.refreshRate().value();
            double wait = frameStart + 1.0 / (rate > 0 ? rate : 60.0) - platform_.Now();
            if (wait > 0) platform_.Sleep(wait);
            frameStart = platform_.Now();
        } else {
            frameStart = platform_.Now();
        }
    }
}

}  // namespace eng
