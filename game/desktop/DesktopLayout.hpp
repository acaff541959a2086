#pragma once
// Builders ("templates") of the desktop shell's UI: the wallpaper, the icon area and the icon
// template, the task bar, the icon menu and the property dialog, and the whole desktop wired
// together. World layout: a 1920 x 1080 view with the origin at the bottom-left, one UI unit
// per world unit. Every picture is optional; without one a part is drawn as plain rectangles in
// the old desktop's palette (teal wallpaper, grey 3-D chrome, navy title bars).

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/desktop/ApplicationSo.hpp"
#include "game/desktop/PropertySetting.hpp"

namespace game {

class BackGroundController;
class ClickMenu;
class DesktopManager;
class Property;
class TaskBar;

// Pictures of the desktop shell; any of them may be null.
struct DesktopSprites {
    eng::SpritePtr wallpaper;  // the full-screen background
    eng::SpritePtr emblem;     // the emblem in the middle of the wallpaper
    eng::SpritePtr taskBar;    // the bar along the bottom
    eng::SpritePtr panel;      // menu and window bodies (nine-sliced when it has borders)
    eng::SpritePtr titleBar;   // a window's title bar
    eng::SpritePtr button;     // push buttons and menu items
    eng::SpritePtr checkBox;   // the box of a check box
    eng::SpritePtr checkMark;  // the tick inside it
    eng::SpritePtr dropDown;   // the field of a drop-down list
    eng::SpritePtr magnifier;  // the tray's zoom button on touch screens
};

// The option texts of the property dialog's two drop-downs, in enumeration order.
struct PropertyOptions {
    std::vector<std::string> compatModes;  // one per CompatibilityMode value
    std::vector<std::string> colorModes;   // one per ColorMode value
};

// What BuildDesktop made.
struct DesktopParts {
    eng::GameObject* layer = nullptr;  // the desktop's UI layer (carries the DesktopManager)
    DesktopManager* desk = nullptr;
    BackGroundController* background = nullptr;
    eng::RectTransform* iconArea = nullptr;
    TaskBar* taskBar = nullptr;
    ClickMenu* menu = nullptr;
    Property* property = nullptr;
};

class DesktopLayout {
public:
    static constexpr float kViewWidth = 1920.f;
    static constexpr float kViewHeight = 1080.f;
    static constexpr float kIconWidth = 100.f;
    static constexpr float kIconHeight = 110.f;
    static constexpr float kTaskBarHeight = 48.f;
    // Layers that are not windows: the desktop below every window, the task bar and the icon
    // menu above them (windows take the orders 0, 1, 2, ... from the click router).
    static constexpr int kDesktopOrder = -100;
    static constexpr int kTaskBarOrder = 900;
    static constexpr int kMenuOrder = 1000;

    // The captions of the property dialog's seven check boxes, in control order: the dialog's
    // `textStringList` (and its `textList` holds their labels in the same order).
    static const std::vector<std::string>& PropertyCaptions();

    // One desktop icon: a 100 x 110 root carrying App (picture above a two-line title).
    static eng::Template IconTemplate(const DesktopSprites& sprites, PropertySetting first = {});

    // A world-space UI layer the size of the view.
    static eng::GameObject& BuildLayer(eng::World& world, const std::string& name, int order);
    // The wallpaper filling `layer`, with the emblem in its middle.
    static BackGroundController& BuildWallpaper(eng::GameObject& layer,
                                                const DesktopSprites& sprites);
    // The column of icons down the left of `layer`, above the task bar's band.
    static eng::RectTransform& BuildIconArea(eng::GameObject& layer);
    // The task bar along the bottom of a layer of its own.
    static TaskBar& BuildTaskBar(eng::World& world, const DesktopSprites& sprites);
    // The icon menu ("打开", "属性") on a layer of its own, registered as a pop-up.
    static ClickMenu& BuildClickMenu(eng::World& world, const DesktopSprites& sprites);
    // The property dialog (its own UI layer, draggable by its title bar), hidden.
    static Property& BuildPropertyDialog(eng::World& world, const DesktopSprites& sprites,
                                         const PropertyOptions& options);
    // All of the above, wired to a DesktopManager on the desktop layer.
    static DesktopParts BuildDesktop(eng::World& world, const DesktopSprites& sprites,
                                     const PropertyOptions& options,
                                     std::shared_ptr<const ApplicationSo> catalogue);
};

}  // namespace game
