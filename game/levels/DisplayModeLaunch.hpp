#pragma once
// The launch of the farm game (levels 2 and 4): an old game that switches to a display mode
// the new system will not give it. The view is magnified, the game's title flashes, the view
// jumps back and then shrinks to half, the screen goes black and the warning dialog comes up;
// when the check passes, the title shows at the usual size and the running game fades in over
// it. What both levels share: the two UI layers with the pictures the launch works, their idle
// state, the launch routine and the first two stages of the check. Each level keeps its own
// fields and hands them over as `Parts`.
//
//   <level root>
//     LaunchCanvas           blackBackGroundCanvas, order kLaunchOrder; follows the camera's
//                            view (eng::CameraViewLayer), so it covers whatever the zoom shows
//       Blocker              invisible; the desktop takes no clicks while the game starts
//       GameImage            the game's title screen over the whole view
//       BlackScreen          the full view in black at the end of a failed start
//       Warn                 the warning dialog (AssistantLayout::BuildWarnDialog), centred
//     LevelCanvas            canvas, order kLevelOrder, fitted to the start view
//       SuccessImage         the game running, 4:3 in the middle, faded in over the title
//       CompletePlate        the statistics panel (BuildCompletePlate)

#include <functional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/assistant/Warn.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class CameraController;

class DisplayModeLaunch {
public:
    // Above the windows (0, 1, ...) and the task bar (900), below the pet (950) and the icon
    // menu (1000); the running game and its panel lie over the title screen.
    static constexpr int kLaunchOrder = 915;
    static constexpr int kLevelOrder = 920;
    // Positions in the level's warning catalogue of the two failures every farm launch knows.
    static constexpr int kWarnFullScreenOptim = 2;
    static constexpr int kWarnCompatibility = 3;

    // What the launch works, as the level holds it.
    struct Parts {
        eng::Handle<eng::Image> BlackScreenImage;
        eng::Handle<eng::Image> gameImage;
        eng::Handle<eng::Image> successImage;
        eng::Handle<eng::Canvas> canvas;
        eng::Handle<eng::Canvas> blackBackGroundCanvas;
        eng::Handle<Warn> warn;
    };
    struct Built {
        Parts parts;
        CompletePlate* plate = nullptr;
    };

    // The two layers under `root`, with the game's title `gameSprite` and the running game
    // `successSprite`.
    static Built Build(eng::GameObject& root, eng::SpritePtr gameSprite,
                       eng::SpritePtr successSprite, const LevelArt& art);

    // The idle state: the dialog hidden, the three pictures and both layers off.
    static void Reset(const Parts& parts);
    // From now on the launch's layer lies over what `camera` shows.
    static void BindLaunchLayer(const Parts& parts, eng::Camera* camera);
    // The launch routine. `check` runs once, half a second in, and gives the dialog its warning
    // when it fails; the failure ends on the dialog with the view at twice its size (until the
    // level's Quit); a success ends with `succeeded` once the game has faded in.
    static eng::Routine Play(Parts parts, eng::World& world, eng::Handle<CameraController> camera,
                             std::function<bool()> check, std::function<void()> succeeded);

    // Compatibility on/off first, then full-screen optimisation: the warning of the first field
    // that differs, or -1 when both match (no record at all counts as compatibility wrong).
    static int FirstWrongField(const PropertySetting* setting, const PropertySetting& correct);
    // Gives the dialog entry `position` of `warnings` (nothing when there is no such entry).
    static void SetWarning(const Parts& parts, const WarnSo* warnings, int position);
};

}  // namespace game
