#pragma once
// The template of level 6: the level on a plain root object, with its own UI layer above the
// windows and the task bar (the game's launch covers the whole desktop; the assistant's hints
// stay above it):
//
//   Level6(Clone)            Level6
//     LevelCanvas            UI layer, order kLevelOrder, fitted to the camera's view
//       Overlay              the whole launch overlay (WholeFadeGroup)
//         BlackScreen        the full view in black; its button takes every click of the
//                            launch screen
//           Panel0, ...      the cut scene: a 4:3 picture and its line, each with a fade
//                            group; children of the black screen, so a click on a playing
//                            panel still reaches its button
//         SuccessImage       the game running, 4:3 in the middle of the black screen
//         SystemError        the old system error box; the button on the box itself
//           ...Percent       the count (CompletePercentText)
//         RebootScreen       black, over everything of the overlay (RebootFadeGroup)
//           Icon             spun while rebooting (rebootIconTrans)
//       CompletePlate        the statistics panel (BuildCompletePlate)

#include "engine/core/Template.hpp"
#include "game/levels/Level6Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level6Template {
public:
    // Above the windows (0, 1, ...) and the task bar (900), below the pet (950) and the icon
    // menu (1000).
    static constexpr int kLevelOrder = 920;

    static eng::Template Build(const Level6Data& data, const LevelArt& art);
};

}  // namespace game
