#pragma once
// One phase of a game's loading bar: how long it runs and how fast it fills the bar. The last
// phase of a loading has no length of its own: it runs until the bar is full.

namespace game {

struct LoadingPhase {
    float seconds = 0.f;  // the phase's length (unused for the last phase)
    float rate = 0.f;     // bar per second: 0.1 fills a tenth of the bar each second
};

}  // namespace game
