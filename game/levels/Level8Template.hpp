#pragma once
// The template of level 8: the level on a plain root object with two UI layers of its own, the
// game's launcher (a window among the others) and the game's screen above the windows and the
// task bar (the assistant stays above it):
//
//   Level_8(Clone)           Level_8
//     LaunchCanvas           UI layer, a window: the launcher (LevelLayout::BuildLauncher)
//     LevelCanvas            canvas, order kLevelOrder: the loading screen
//       LoadingScreen        the full view; takes every click while shown
//       TitleShadow, Title   the game's name over the loading art
//       LoadingFrame         the bar's slot, kBarWidth x kBarHeight, low in the middle
//         LoadingBar         filled from the left
//       LoadingText          under the bar
//       GameImage            the city running, the full view
//       ErrorBackGround      ErrorBackGroundObj: the full view behind the warning
//       Warn                 the warning dialog (AssistantLayout::BuildWarnDialog), centred;
//                            its shadow in the authored colour, off until the level enables it
//       CompletePlate        the statistics panel (BuildCompletePlate)

#include "engine/core/Template.hpp"
#include "game/levels/Level8Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level8Template {
public:
    // Above the windows (0, 1, ...) and the task bar (900), below the pet (950) and the icon
    // menu (1000).
    static constexpr int kLevelOrder = 920;
    static constexpr float kBarWidth = 1000.f;
    static constexpr float kBarHeight = 52.f;

    static eng::Template Build(const Level8Data& data, const LevelArt& art);
};

}  // namespace game
