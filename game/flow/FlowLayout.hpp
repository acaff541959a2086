#pragma once
// Builds the level-complete statistics panel the way the levels show it: a grey window of the
// old desktop, centred on the level's UI layer, with a navy title bar "游戏运行成功", a column
// of rows (a 48 x 48 picture and a line of text) and a "下一关" button.
//
//   CompletePlate            700 x 560, FadeGroup + CompletePlate, dark outer edge
//     Light                  light inner edge
//       Face                 grey window face
//         TitleBar           navy, 36 high
//           Title            "游戏运行成功"
//         Content            VerticalLayout; the rows (copies of "ContentRow")
//         NextButton         160 x 48, Button
//           Text             "下一关"

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "game/flow/CompletePlate.hpp"

namespace game {

// One row: CompleteContent on the root, an "Icon" image (48 x 48) and a "Text" label.
eng::Template CompleteContentTemplate();

// Creates the panel as the last child of `uiLayer` (a level's UI layer) with every field of the
// CompletePlate wired. The level binds the button to its OnCompleteLevel.
CompletePlate& BuildCompletePlate(eng::GameObject& uiLayer);

}  // namespace game
