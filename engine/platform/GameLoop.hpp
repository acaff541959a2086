#pragma once
// Drives a world from a platform: each step polls input, fits the main camera into the window
// (letterboxed to the design aspect), runs one frame, draws it and presents it.

#include <functional>

#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"

namespace eng {

class GameLoop {
public:
    GameLoop(Platform& platform, World& world) : platform_(platform), world_(world) {}

    float designAspect = 16.f / 9.f;
    // Called after each frame to draw it (before Present).
    std::function<void()> draw;
    // For the draw step: the window was resized or its picture lost, draw all of it again.
    bool pictureLost = true;
    // Set by the draw step when it left the drawable as it was: this frame is not presented.
    bool skipPresent = false;

    // One frame of `dt` seconds; false once the platform asked to quit.
    bool Step(double dt);
    // Frames with real time steps until quit, or until `maxSeconds` of game time (< 0: no
    // limit). `fixedStep` > 0 runs every frame with that step instead of real time.
    void Run(double maxSeconds = -1, double fixedStep = 0);

private:
    Platform& platform_;
    World& world_;
};

}  // namespace eng
