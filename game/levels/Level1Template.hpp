#pragma once
// The template of level 1: the level on a plain root object, with its own UI layer above the
// windows and the task bar (a game started full screen covers the whole desktop; the
// assistant's hints stay above it):
//
//   Level1(Clone)            Level1
//     LevelCanvas            UI layer, order kLevelOrder, fitted to the camera's view
//       BlackScreen          the full view in black; takes every click while shown
//       SuccessImage         the game running, 4:3 in the middle of the black screen
//       Warn                 the warning dialog (AssistantLayout::BuildWarnDialog)
//       CompletePlate        the statistics panel (BuildCompletePlate)

#include "engine/core/Template.hpp"
#include "game/levels/Level1Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level1Template {
public:
    // Above the windows (0, 1, ...) and the task bar (900), below the pet (950) and the icon
    // menu (1000).
    static constexpr int kLevelOrder = 920;

    static eng::Template Build(const Level1Data& data, const LevelArt& art);
};

}  // namespace game
