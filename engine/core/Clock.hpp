#pragma once
// The game clock. The world advances it once per frame by the step the platform (or a test)
// passes in; physics runs at a fixed step as many times as the elapsed time calls for.

#include <cstdint>

namespace eng {

struct Clock {
    double time = 0;       // game time at the start of this frame's updates
    double deltaTime = 0;  // the step of this frame
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;        // game time of the last physics step
    double maxDeltaTime = 0.25;  // a longer frame (a stall) counts as this long
    // Game seconds per real second. 0 stands the clock still (a pause): frames and input go
    // on, but game time, physics steps and timed waits do not advance.
    double timeScale = 1.0;
    uint64_t frameCount = 0;  // frames begun so far; the first frame is 1
};

}  // namespace eng
