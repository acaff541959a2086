#pragma once
// The template of level 2: the level on a plain root object with two UI layers of its own, both
// above the windows and the task bar and below the assistant's hints:
//
//   Level2(Clone)            Level2
//     LaunchCanvas           blackBackGroundCanvas, order kLaunchOrder; follows the camera's
//                            view (eng::CameraViewLayer), so it covers whatever the zoom shows
//       Blocker              invisible; the desktop takes no clicks while the game starts
//       GameImage            the game's title screen over the whole view
//       BlackScreen          the full view in black at the end of a failed start
//       Warn                 the warning dialog (AssistantLayout::BuildWarnDialog), centred
//     LevelCanvas            canvas, order kLevelOrder, fitted to the start view
//       SuccessImage         the game running, 4:3 in the middle, faded in over the title
//       CompletePlate        the statistics panel (BuildCompletePlate)

#include "engine/core/Template.hpp"
#include "game/levels/Level2Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level2Template {
public:
    // Above the windows (0, 1, ...) and the task bar (900), below the pet (950) and the icon
    // menu (1000); the running game and its panel lie over the title screen.
    static constexpr int kLaunchOrder = 915;
    static constexpr int kLevelOrder = 920;

    static eng::Template Build(const Level2Data& data, const LevelArt& art);
};

}  // namespace game
