/*
 * Builds the user interface pieces that level templates put under their root. Layer makes a canvas
 * of the view's size, Line places a label on it or in a window, and BuildLauncher uses both, with
 * PlateButton, to assemble a whole launcher window. Objects are owned by the world they are
 * created in; the references returned here are for wiring. Shadows are made before the text they
 * belong to, so that the text is drawn over them.
 */
#include "game/levels/LevelLayout.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CameraViewLayer.hpp"
#include "engine/widgets/Button.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/desktop/DraggableUI.hpp"
#include "game/input/WorldSpaceCanvasScaler.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

// One of the launcher's plates with a caption and its shadow; it lights up under the pointer.
eng::Button& PlateButton(eng::GameObject& parent, const std::string& name,
                         const std::string& caption, float x, float y, const LauncherLook& look) {
    auto& go = Child(parent, name);
    Place(go, x, y, 250.f, 66.f);
    auto& image = Fill(go, look.button, look.plate);
    auto& button = go.AddComponent<eng::Button>();
    button.SetTargetGraphic(&image);
    // A picture is tinted white at rest so that it shows in its own colours; a button without one
    // needs the plate colour as its tint instead.
    button.colors.normal = look.button ? kWhite : look.plate;
    button.colors.highlighted = look.highlighted;
    button.colors.pressed = look.pressed;
    auto& shadow = Child(go, "Shadow");
    // The insets of 2 and -2 shift the shadow sideways by 2 units without changing its width.
    Inset(shadow, 2.f, 4.f, -2.f, 0.f);
    Text(shadow, caption, 30.f, look.ink, eng::TextAlignH::Center);
    auto& text = Child(go, "Text");
    Inset(text, 0.f, 0.f, 0.f, 0.f);
    Text(text, caption, 30.f, look.face, eng::TextAlignH::Center);
    return button;
}

}  // namespace

eng::Canvas& LevelLayout::Layer(eng::GameObject& root, const std::string& name, int order,
                                LayerFit fit) {
    auto& go = root.world().CreateUIObject(name, &root);
    auto* rt = go.rectTransform();
    // The size is the view's and the position half of it, so a layer with its pivot in the middle
    // covers the view from its origin to its far corner.
    rt->SetSizeDelta({DesktopLayout::kViewWidth, DesktopLayout::kViewHeight});
    rt->SetLocalPosition(
        {DesktopLayout::kViewWidth * 0.5f, DesktopLayout::kViewHeight * 0.5f, 0.f});
    auto& layer = go.AddComponent<eng::Canvas>();
    layer.SetSortingOrder(order);
    // A layer gets exactly one of the two components, since each decides in its own way how it
    // keeps to the screen.
    if (fit == LayerFit::FollowsView)
        go.AddComponent<eng::CameraViewLayer>();
    else
        go.AddComponent<WorldSpaceCanvasScaler>();
    return layer;
}

eng::Label& LevelLayout::Line(eng::GameObject& parent, const std::string& name,
                              const std::string& text, float x, float y, float w, float h,
                              float size, glm::vec4 color, eng::TextAlignH align) {
    auto& go = Child(parent, name);
    Place(go, x, y, w, h);
    auto& label = Text(go, text, size, color, align);
    // A text too long for its width stays on one line instead of running into what lies below.
    label.wordWrap = false;
    return label;
}

LaunchMenu& LevelLayout::BuildLauncher(eng::GameObject& root, const LauncherLook& look) {
    eng::Canvas& layer = Layer(root, "LaunchCanvas", 0);
    eng::GameObject& layerObject = layer.gameObject();

    auto& window = Child(layerObject, "LaunchWindow");
    auto* wrt = window.rectTransform();
    wrt->SetSizeDelta({kLauncherWidth, kLauncherHeight});
    wrt->SetAnchoredPosition({0.f, 40.f});
    Fill(window, look.window, look.ink);
    // The window itself is the drag target, so dragging moves it with its children while the layer
    // stays where it is.
    window.AddComponent<DraggableUI>().DragTargetRect = wrt;

    // The name with a drop shadow, as the title screens of the time painted it.
    const float w = kLauncherWidth;
    // Lies 6 units right of and below the title: 48 against 42, and 58 against 52.
    Line(window, "TitleShadow", look.title, 48.f, 58.f, w - 80.f, 100.f, 88.f, look.ink);
    Line(window, "Title", look.title, 42.f, 52.f, w - 80.f, 100.f, 88.f, look.face);
    Line(window, "Subtitle", look.subtitle, 50.f, 150.f, w - 80.f, 30.f, 20.f, look.small);

    auto& launch = PlateButton(window, "LaunchButton", look.launchCaption, 106.f, 410.f, look);
    // The two plates stand symmetrically: at a width of 760 this one runs from 404 to 654, leaving
    // 106 on the right as the other does on the left, with 48 between them.
    auto& exit = PlateButton(window, "ExitButton", look.exitCaption, w - 356.f, 410.f, look);
    Line(window, "Version", look.version, 48.f, 500.f, 200.f, 28.f, 15.f, look.small);
    // Runs from 412 to 712 and is set to the right, so it ends 48 from the edge, as far in as the
    // version begins on the left.
    Line(window, "Maker", look.maker, w - 348.f, 500.f, 300.f, 28.f, 15.f, look.small,
         eng::TextAlignH::Right);

    auto& menu = layerObject.AddComponent<LaunchMenu>();
    menu.LaunchButton = &launch;
    menu.ExitButton = &exit;
    return menu;
}

}  // namespace game
