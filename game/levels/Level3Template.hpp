#pragma once
// The template of level 3: the level on a plain root object with two UI layers of its own, the
// game's launcher (a window among the others) and the game's screen above the windows and the
// task bar (the assistant stays above it):
//
//   Level3(Clone)            Level3
//     LaunchCanvas           UI layer, a window (the click router orders it); LaunchMenu
//       LaunchWindow         the launcher, 760 x 540 in the middle of the view; draggable
//         TitleShadow, Title, Subtitle   the game's name over the title art
//         LaunchButton       "开始游戏"
//         ExitButton         "退出"
//         Version, Maker     the small print along the bottom
//     LevelCanvas            UI layer, order kLevelOrder
//       Backdrop             the full view in black; takes every click while shown
//       GameImage            the game running, 4:3 in the middle
//       CompletePlate        the statistics panel (BuildCompletePlate)

#include "engine/core/Template.hpp"
#include "game/input/LaunchMenu.hpp"
#include "game/levels/Level3Data.hpp"
#include "game/levels/LevelArt.hpp"
#include "game/levels/LevelLayout.hpp"

namespace game {

class Level3Template {
public:
    // Above the windows (0, 1, ...) and the task bar (900), below the pet (950) and the icon
    // menu (1000).
    static constexpr int kLevelOrder = 920;
    static constexpr float kLauncherWidth = LevelLayout::kLauncherWidth;
    static constexpr float kLauncherHeight = LevelLayout::kLauncherHeight;

    static eng::Template Build(const Level3Data& data, const LevelArt& art);
    // The look of the game's launcher (LevelLayout::BuildLauncher): the window drawn with
    // `window`, its two buttons on `button`. Level 7 brings the same game back with it.
    static LauncherLook Look(const eng::SpritePtr& window, const eng::SpritePtr& button);
};

}  // namespace game
