#pragma once
// Builders of the assistant's UI: the pet pop-up on a UI layer of its own (one for the whole
// game) and the warning dialog that each level places under its own UI layer. Pictures are
// optional; without them the parts are drawn as plain rectangles in the old desktop's palette.
//
//   PetLayer                 UI layer, order kPetOrder (above the windows and the task bar)
//     Pet                    540 x 220, pivot bottom-left; FadeGroup + PetController
//       Bubble               the speech bubble (tail at its bottom-left, towards the pet)
//         Text               PetText
//       PetImage             petImage, 120 x 120 in the bottom-left corner
//   PetButtonLayer           UI layer just above the task bar's, below the levels' full screens
//     PetButton              replayButton, 40 x 40 on the task bar beside 开始 (the last hint)
//
//   Warn                     600 x 250, centred on the level's layer; Warn
//     Shadow                 shadow (behind the window, down and right of it)
//     Window                 grey face with its bevel
//       TitleBar             navy: AppIcon (appIcon), AppName (appName)
//       WarnIcon             warnIcon, 64 x 64
//       WarnText             warnText
//       Button               "确定" (button)

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/desktop/DesktopLayout.hpp"

namespace game {

class PetController;
class Warn;

// The assistant's own pictures; any of them may be null.
struct AssistantSprites {
    eng::SpritePtr pet;     // the pet (the fifth level swaps it for its own)
    eng::SpritePtr bubble;  // the speech bubble, drawn at the bubble's size
    eng::SpritePtr shadow;  // the warning dialog's soft shadow (white, tinted by the level)
};

// How a level wants its warning dialog's shadow.
struct WarnShadow {
    bool enabled = false;  // the eighth level switches it on with Warn::EnableShadow
    float alpha = 0.5f;    // the authored alpha the flash returns to (ShadowOgAlpha)
    // Black over the desktop; on a black screen a pale colour, or nobody would see it flash.
    glm::vec3 color{0.f, 0.f, 0.f};
};

class AssistantLayout {
public:
    static constexpr int kPetOrder = 950;
    static constexpr int kPetButtonOrder = DesktopLayout::kTaskBarOrder + 1;
    static constexpr glm::vec2 kPetSize{540.f, 220.f};
    static constexpr glm::vec2 kWarnSize{600.f, 250.f};

    // The pet pop-up on its own layer, hidden (alpha 0, click-through) once created. The level
    // manager holds it as `petController`.
    static PetController& BuildPet(eng::World& world, const AssistantSprites& art = {});

    // A warning dialog as the last child of `uiLayer` (a level's UI layer), centred on it and
    // shown: levels hide it when they are created or reset, and bind `button` to their handler.
    static Warn& BuildWarnDialog(eng::GameObject& uiLayer, const AssistantSprites& art = {},
                                 const DesktopSprites& chrome = {}, WarnShadow shadow = {});
};

}  // namespace game
