#pragma once
// Builders the level templates share: a UI layer of the view's size under the level's root, a
// one-line label, and an old game's own launcher (a draggable window with the game's title art,
// its name, a start and an exit button and the small print along the bottom):
//
//   LaunchCanvas             UI layer, a window (the click router orders it); LaunchMenu
//     LaunchWindow           kLauncherWidth x kLauncherHeight, a little above the middle;
//                            draggable
//       TitleShadow, Title, Subtitle   the game's name over the title art
//       LaunchButton         the start caption
//       ExitButton           the exit caption
//       Version, Maker       the small print along the bottom

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/input/LaunchMenu.hpp"

namespace game {

// How one game's launcher looks: its pictures, its four colours and its texts.
struct LauncherLook {
    eng::SpritePtr window;  // the whole window's art (none: a plain `ink` panel)
    eng::SpritePtr button;  // the plate under each button (none: a plain `plate` rectangle)
    glm::vec4 ink{0.f, 0.f, 0.f, 1.f};          // the title's and the captions' shadows
    glm::vec4 face{1.f, 1.f, 1.f, 1.f};         // the title and the captions
    glm::vec4 plate{0.5f, 0.5f, 0.5f, 1.f};     // a button without its picture
    glm::vec4 small{0.8f, 0.8f, 0.8f, 1.f};     // the subtitle and the small print
    glm::vec4 highlighted{1.f, 1.f, 1.f, 1.f};  // a button's tint under the pointer
    glm::vec4 pressed{0.7f, 0.7f, 0.7f, 1.f};   // and while pressed
    std::string title, subtitle, launchCaption, exitCaption, version, maker;
};

// How a level's UI layer keeps to the screen: fitted to the start view once (it stays where the
// desktop is while the camera zooms), or kept over the camera's view through every zoom and move.
enum class LayerFit { StartView, FollowsView };

class LevelLayout {
public:
    static constexpr float kLauncherWidth = 760.f;
    static constexpr float kLauncherHeight = 540.f;

    // A UI layer the size of the view under the level's root, at sorting order `order`.
    static eng::Canvas& Layer(eng::GameObject& root, const std::string& name, int order,
                              LayerFit fit = LayerFit::StartView);
    // A label on one line, placed by its top-left corner in the parent (y downwards).
    static eng::Label& Line(eng::GameObject& parent, const std::string& name,
                            const std::string& text, float x, float y, float w, float h, float size,
                            glm::vec4 color, eng::TextAlignH align = eng::TextAlignH::Left);
    // The launcher on its own layer (order 0, a window among the others) under `root`, with the
    // LaunchMenu on the layer and both its buttons wired.
    static LaunchMenu& BuildLauncher(eng::GameObject& root, const LauncherLook& look);
};

}  // namespace game
