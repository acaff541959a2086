/*
 * Builds the completion panel and its row template in code. BuildCompletePlate makes the object
 * tree between BeginBuild and EndBuild and gives the plate handles to the parts it works with.
 * Later the plate instantiates the template under the Content area, where a vertical layout stacks
 * the rows. Panel and button get their raised look from three nested rectangles, dark, light and
 * face, with uneven insets.
 */
#include "game/flow/FlowLayout.hpp"

#include <string>

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/LayoutElement.hpp"
#include "engine/widgets/VerticalLayout.hpp"
#include "game/flow/CompleteContent.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

constexpr glm::vec2 kPanelSize{700.f, 560.f};
constexpr float kTitleHeight = 36.f;
constexpr float kRowHeight = 48.f;
constexpr glm::vec2 kButtonSize{160.f, 48.f};

constexpr glm::vec4 kEdgeDark{0.25f, 0.25f, 0.25f, 1.f};
constexpr glm::vec4 kEdgeLight{0.97f, 0.97f, 0.97f, 1.f};
constexpr glm::vec4 kFace{0.753f, 0.753f, 0.753f, 1.f};

// One line of text that never wraps.
eng::Label& Caption(eng::GameObject& go, const std::string& text, float size, glm::vec4 color,
                    eng::TextAlignH alignH) {
    auto& label = Text(go, text, size, color, alignH);
    label.wordWrap = false;
    return label;
}

}  // namespace

eng::Template CompleteContentTemplate() {
    return eng::Template("ContentRow", [](eng::GameObject& root) {
        root.rectTransform()->SetSizeDelta({600.f, kRowHeight});
        auto& element = root.AddComponent<eng::LayoutElement>();
        // The column that holds the rows controls their height, so the height has to be stated
        // here and not just in the size delta.
        element.minHeight = element.preferredHeight = kRowHeight;
        auto& content = root.AddComponent<CompleteContent>();

        auto& icon = Child(root, "Icon");
        auto* irt = icon.rectTransform();
        irt->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        irt->SetPivot({0.f, 0.5f});
        irt->SetSizeDelta({kRowHeight, kRowHeight});
        irt->SetAnchoredPosition({0.f, 0.f});
        auto& image = Fill(icon, nullptr, kWhite, false);
        image.preserveAspect = true;
        content.Icon = &image;

        auto& text = Child(root, "Text");
        // The text starts 64 units from the left: 48 for the square icon and a gap of 16.
        Inset(text, kRowHeight + 16.f, 0.f, 0.f, 0.f);
        content.text = &Caption(text, "", 28.f, kBlack, eng::TextAlignH::Left);
    });
}

CompletePlate& BuildCompletePlate(eng::GameObject& uiLayer) {
    eng::World& world = uiLayer.world();
    // The function has no early return from here to EndBuild, which keeps the two calls paired.
    world.BeginBuild();

    auto& root = Child(uiLayer, "CompletePlate");
    auto* rrt = root.rectTransform();
    rrt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rrt->SetPivot({0.5f, 0.5f});
    rrt->SetSizeDelta(kPanelSize);
    rrt->SetAnchoredPosition({0.f, 0.f});
    Fill(root, nullptr, kEdgeDark);
    auto& group = root.AddComponent<eng::FadeGroup>();
    auto& plate = root.AddComponent<CompletePlate>();

    auto& light = Child(root, "Light");
    // The uneven insets leave 1 unit of dark edge at the left and top and 2 at the right and
    // bottom. The face inside reverses this, so the light edge is the wider one at the left and
    // top.
    Inset(light, 1.f, 1.f, 2.f, 2.f);
    Fill(light, nullptr, kEdgeLight);

    auto& face = Child(light, "Face");
    Inset(face, 2.f, 2.f, 1.f, 1.f);
    Fill(face, nullptr, kFace);

    auto& bar = Child(face, "TitleBar");
    auto* brt = bar.rectTransform();
    brt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    brt->SetPivot({0.5f, 1.f});
    // The width is relative to the stretched anchors: 6 less than the face, so 3 units stay free
    // on each side, matching the 3 above the bar.
    brt->SetSizeDelta({-6.f, kTitleHeight});
    brt->SetAnchoredPosition({0.f, -3.f});
    Fill(bar, nullptr, kNavy);
    auto& title = Child(bar, "Title");
    Inset(title, 12.f, 0.f, 12.f, 0.f);
    Caption(title, "游戏运行成功", 24.f, kWhite, eng::TextAlignH::Left);

    auto& content = Child(face, "Content");
    // The rows begin 64 units below the face's top, 25 under the title bar. The 100 at the bottom
    // clears the button, which reaches from 28 to 76.
    Inset(content, 40.f, kTitleHeight + 28.f, 40.f, 100.f);
    auto& column = content.AddComponent<eng::VerticalLayout>();
    // The face is 554 units high, which leaves 390 for rows. Six rows with their gaps take 338; a
    // seventh would need 396 and run over the area.
    column.spacing = 10.f;
    column.childAlignment = eng::ChildAlignment::UpperLeft;
    column.controlChildWidth = true;
    column.controlChildHeight = true;
    column.childForceExpandWidth = true;
    // Spare height is not shared out, so a few rows keep their 48 units and gather at the top.
    column.childForceExpandHeight = false;

    auto& button = Child(face, "NextButton");
    auto* bt = button.rectTransform();
    bt->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    bt->SetPivot({0.5f, 0.f});
    bt->SetSizeDelta(kButtonSize);
    bt->SetAnchoredPosition({0.f, 28.f});
    Fill(button, nullptr, kEdgeDark);
    auto& buttonLight = Child(button, "Light");
    Inset(buttonLight, 1.f, 1.f, 2.f, 2.f);
    Fill(buttonLight, nullptr, kEdgeLight, false);
    auto& buttonFace = Child(buttonLight, "Face");
    Inset(buttonFace, 2.f, 2.f, 1.f, 1.f);
    auto& buttonImage = Fill(buttonFace, nullptr, kFace, false);
    auto& pressButton = button.AddComponent<eng::Button>();
    // The button sits on the outer rectangle but acts on the inner face, so the edges keep their
    // colours when its state changes.
    pressButton.SetTargetGraphic(&buttonImage);
    auto& caption = Child(button, "Text");
    Inset(caption, 0.f, 0.f, 0.f, 0.f);
    Caption(caption, "下一关", 26.f, kBlack, eng::TextAlignH::Center);

    // The plate's handles are set before EndBuild, so the panel is fully wired when the build
    // closes.
    plate.button = &pressButton;
    plate.fadeGroup = &group;
    plate.contentRectTrans = content.rectTransform();
    plate.contentTemplate = CompleteContentTemplate();

    world.EndBuild(root);
    return plate;
}

}  // namespace game
