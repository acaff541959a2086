#pragma once
// The template of level 7: the level on a plain root object with two UI layers of its own, the
// game's launcher (level 3's, a window among the others) and the launch overlay above the
// windows and the task bar (the assistant's hints stay above it):
//
//   Level7(Clone)            Level7
//     LaunchCanvas           UI layer, a window; LaunchMenu (LevelLayout::BuildLauncher,
//     Level3Template::Look) LevelCanvas            UI layer, order kLevelOrder, fitted to the
//     camera's view
//       BlackScreen          the full view in black, the whole launch overlay (BlackScreenCG);
//                            takes every click that nothing above it takes
//         GameImage          the game running, 4:3 in the middle (gameImageObj)
//           NuclearButton0…  fade group + button each, in a row over the picture's console
//             Caption        the button's plaque
//         BoomImage          the bomb going off, 4:3 over the game's picture and its buttons
//         BlueScreen         the system error, the full view in blue; its button on the object
//           Picture, Title, Message, Progress, Percent (CompletePercentText), Note
//         RebootScreen       black, over everything of the overlay (RebootFadeGroup)
//           Circle           the centre of the icon's round
//             Icon           rebootIconTrans, kRebootRadius above the centre
//           Text             under the round
//       CompletePlate        the statistics panel (BuildCompletePlate)

#include "engine/core/Template.hpp"
#include "game/levels/Level7Data.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class Level7Template {
public:
    // Above the windows (0, 1, ...) and the task bar (900), below the pet (950) and the icon
    // menu (1000).
    static constexpr int kLevelOrder = 920;
    // The nuclear buttons: their size, the gap between their centres, how far below the middle
    // of the game's picture they sit and how far below each its plaque (the console the picture
    // draws for three of them).
    static constexpr float kButtonSize = 230.f;
    static constexpr float kButtonPitch = 300.f;
    static constexpr float kButtonDrop = 250.f;
    static constexpr float kPlaqueDrop = 144.f;
    // The reboot icon goes round a circle of this radius: its anchored position is (0, radius).
    static constexpr float kRebootRadius = 130.f;

    static eng::Template Build(const Level7Data& data, const LevelArt& art);
};

}  // namespace game
