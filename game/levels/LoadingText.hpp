#pragma once
// One text of a game's loading screen: it shows under the bar in the frame in which the
// progress reaches `Percent`.

#include <string>

namespace game {

struct LoadingText {
    float Percent = 0.f;  // on the bar's scale: 0 empty, 1 full
    std::string text;
};

}  // namespace game
