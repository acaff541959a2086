#include "game/levels/Level3Template.hpp"

#include <string>

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/desktop/DraggableUI.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/FlowLayout.hpp"
#include "game/input/WorldSpaceCanvasScaler.hpp"
#include "game/levels/Level3.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

// The launcher's palette: rust, sand and soot.
const glm::vec4 kSoot{0.12f, 0.09f, 0.07f, 1.f};
const glm::vec4 kSand{0.98f, 0.84f, 0.56f, 1.f};
const glm::vec4 kRust{0.55f, 0.24f, 0.1f, 1.f};
const glm::vec4 kDust{0.85f, 0.74f, 0.58f, 1.f};

// A UI layer the size of the view under the level's root.
eng::Canvas& Layer(eng::GameObject& root, const std::string& name, int order) {
    auto& go = root.world().CreateUIObject(name, &root);
    auto* rt = go.rectTransform();
    rt->SetSizeDelta({DesktopLayout::kViewWidth, DesktopLayout::kViewHeight});
    rt->SetLocalPosition(
        {DesktopLayout::kViewWidth * 0.5f, DesktopLayout::kViewHeight * 0.5f, 0.f});
    auto& layer = go.AddComponent<eng::Canvas>();
    layer.SetSortingOrder(order);
    go.AddComponent<WorldSpaceCanvasScaler>();
    return layer;
}

eng::Label& Line(eng::GameObject& parent, const std::string& name, const std::string& text, float x,
                 float y, float w, float h, float size, glm::vec4 color,
                 eng::TextAlignH align = eng::TextAlignH::Left) {
    auto& go = Child(parent, name);
    Place(go, x, y, w, h);
    auto& label = Text(go, text, size, color, align);
    label.wordWrap = false;
    return label;
}

// One of the launcher's riveted plates with a caption; it warms up under the pointer.
eng::Button& PlateButton(eng::GameObject& parent, const std::string& name,
                         const std::string& caption, float x, float y,
                         const eng::SpritePtr& plate) {
    auto& go = Child(parent, name);
    Place(go, x, y, 250.f, 66.f);
    auto& image = Fill(go, plate, kRust);
    auto& button = go.AddComponent<eng::Button>();
    button.SetTargetGraphic(&image);
    button.colors.normal = plate ? kWhite : kRust;
    button.colors.highlighted = {1.f, 0.9f, 0.72f, 1.f};
    button.colors.pressed = {0.72f, 0.6f, 0.5f, 1.f};
    auto& shadow = Child(go, "Shadow");
    Inset(shadow, 2.f, 4.f, -2.f, 0.f);
    Text(shadow, caption, 30.f, kSoot, eng::TextAlignH::Center);
    auto& text = Child(go, "Text");
    Inset(text, 0.f, 0.f, 0.f, 0.f);
    Text(text, caption, 30.f, kSand, eng::TextAlignH::Center);
    return button;
}

}  // namespace

LaunchMenu& Level3Template::BuildLauncher(eng::GameObject& root, const eng::SpritePtr& art,
                                          const eng::SpritePtr& buttonPlate) {
    eng::Canvas& layer = Layer(root, "LaunchCanvas", 0);
    eng::GameObject& layerObject = layer.gameObject();

    auto& window = Child(layerObject, "LaunchWindow");
    auto* wrt = window.rectTransform();
    wrt->SetSizeDelta({Level3Template::kLauncherWidth, Level3Template::kLauncherHeight});
    wrt->SetAnchoredPosition({0.f, 40.f});
    Fill(window, art, kSoot);
    window.AddComponent<DraggableUI>().DragTargetRect = wrt;

    // The name in sand with a soot shadow, as the title screens of the time painted it.
    const float w = Level3Template::kLauncherWidth;
    Line(window, "TitleShadow", "废土漫游者", 48.f, 58.f, w - 80.f, 100.f, 88.f, kSoot);
    Line(window, "Title", "废土漫游者", 42.f, 52.f, w - 80.f, 100.f, 88.f, kSand);
    Line(window, "Subtitle", "W A S T E L A N D   W A N D E R E R", 50.f, 150.f, w - 80.f, 30.f,
         20.f, kDust);

    auto& launch = PlateButton(window, "LaunchButton", "开始游戏", 106.f, 410.f, buttonPlate);
    auto& exit = PlateButton(window, "ExitButton", "退出", w - 356.f, 410.f, buttonPlate);
    // The small print along the bottom, between the rivets.
    Line(window, "Version", "版本 1.02", 48.f, 500.f, 200.f, 28.f, 15.f, kDust);
    Line(window, "Maker", "© 2001 铁皮罐头工作室", w - 348.f, 500.f, 300.f, 28.f, 15.f, kDust,
         eng::TextAlignH::Right);

    auto& menu = layerObject.AddComponent<LaunchMenu>();
    menu.LaunchButton = &launch;
    menu.ExitButton = &exit;
    return menu;
}

eng::Template Level3Template::Build(const Level3Data& data, const LevelArt& art) {
    (void)art;  // the launcher draws in the game's own look, not the desktop's
    return eng::Template(
        "Level3",
        [data](eng::GameObject& root) {
            LaunchMenu& menu = BuildLauncher(root, data.launcherSprite, data.launcherButtonSprite);

            eng::Canvas& layer = Layer(root, "LevelCanvas", kLevelOrder);
            eng::GameObject& layerObject = layer.gameObject();
            auto& backdrop = Child(layerObject, "Backdrop");
            backdrop.rectTransform()->StretchToParent();
            Fill(backdrop, nullptr, kBlack);
            // An old game's 4:3 picture, filling the height of the wide screen.
            auto& game = Child(layerObject, "GameImage");
            game.rectTransform()->SetSizeDelta(
                {DesktopLayout::kViewHeight * 4.f / 3.f, DesktopLayout::kViewHeight});
            auto& gameImage = Fill(game, data.gameSprite, kRust, false);
            gameImage.preserveAspect = true;
            CompletePlate& plate = BuildCompletePlate(layerObject);

            auto& level = root.AddComponent<Level3>();
            level.levelId = 3;
            level.canvas = &layer;
            level.ApplistId = data.ApplistId;
            level.completePlate = &plate;
            level.contentIcons = data.contentIcons;
            level.launchCanvas = menu.gameObject().GetComponent<eng::Canvas>();
            level.gameImage = &gameImage;
            level.launchMenu = &menu;
            level.CorrectSetting = data.CorrectSetting;
        },
        false);
}

}  // namespace game
