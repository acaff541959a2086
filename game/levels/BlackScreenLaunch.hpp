#pragma once
// The launch of the beach game (levels 1 and 5): a game started full screen on one UI layer
// over the whole desktop. The screen goes black, flashes grey at the moment of the check, and
// then either stays black under the warning dialog or shows the running game. What both
// levels share: the layer with its pictures, the launch routine and the check of compatibility
// and its mode. Each level keeps its own fields and hands them over as `Parts`.
//
//   <level root>
//     LevelCanvas            canvas, order kLevelOrder, fitted to the camera's view
//       BlackScreen          the full view in black; takes every click while shown
//       SuccessImage         the game running, 4:3 in the middle of the black screen
//       Warn                 the warning dialog (AssistantLayout::BuildWarnDialog)
//       CompletePlate        the statistics panel (BuildCompletePlate)

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/assistant/Warn.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class BlackScreenLaunch {
public:
    // Above the windows (0, 1, ...) and the task bar (900), below the pet (950) and the icon
    // menu (1000).
    static constexpr int kLevelOrder = 920;

    // What the launch works, as the level holds it.
    struct Parts {
        eng::Handle<eng::Image> blackScreen;
        eng::Handle<eng::Image> successImage;
        eng::Handle<eng::Canvas> canvas;
        eng::Handle<Warn> warn;
    };
    struct Built {
        Parts parts;
        CompletePlate* plate = nullptr;
    };

    // The layer under `root`, with the running game `successSprite`.
    static Built Build(eng::GameObject& root, eng::SpritePtr successSprite, const LevelArt& art);

    // The launch routine: the black screen, after a second the check (`check`, which gives the
    // dialog its warning when it fails) and the flash of `grayColor` for 0.2 s. A failure shows
    // the dialog a second later and calls `failed` with it; the black screen and the dialog then
    // wait for the level's acknowledgement. A success shows the game and calls `succeeded` a
    // second later.
    static eng::Routine Play(Parts parts, glm::vec4 grayColor, std::function<bool()> check,
                             std::function<void(Warn&)> failed, std::function<void()> succeeded);

    // Compatibility on/off and its mode, the mode compared even with compatibility off (the
    // game runs in the one setting only); no record at all does not match.
    static bool SameCompatibility(const PropertySetting* setting, const PropertySetting& correct);
    // Gives the dialog entry `position` of `warnings` (nothing when there is no such entry).
    static void SetWarning(const Parts& parts, const WarnSo* warnings, int position);
};

}  // namespace game
