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

namespace game {

namespace {

constexpr glm::vec2 kPanelSize{700.f, 560.f};
constexpr float kTitleHeight = 36.f;
constexpr float kRowHeight = 48.f;
constexpr glm::vec2 kButtonSize{160.f, 48.f};

constexpr glm::vec4 kEdgeDark{0.25f, 0.25f, 0.25f, 1.f};
constexpr glm::vec4 kEdgeLight{0.97f, 0.97f, 0.97f, 1.f};
constexpr glm::vec4 kFace{0.753f, 0.753f, 0.753f, 1.f};
constexpr glm::vec4 kNavy{0.f, 0.f, 0.5f, 1.f};
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kBlack{0.f, 0.f, 0.f, 1.f};

eng::GameObject& Child(eng::GameObject& parent, const std::string& name) {
    return parent.world().CreateUIObject(name, &parent);
}

// Fills the parent's rect, inset by the given margins.
void Inset(eng::RectTransform& rt, float left, float right, float top, float bottom) {
    rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({-(left + right), -(top + bottom)});
    rt.SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

eng::Image& Fill(eng::GameObject& go, glm::vec4 color, bool raycast = true) {
    auto& image = go.AddComponent<eng::Image>();
    image.color = color;
    image.raycastTarget = raycast;
    return image;
}

eng::Label& Text(eng::GameObject& go, const std::string& text, float size, glm::vec4 color,
                 eng::TextAlignH alignH) {
    auto& label = go.AddComponent<eng::Label>();
    label.SetText(text);
    label.fontSize = size;
    label.color = color;
    label.alignH = alignH;
    label.alignV = eng::TextAlignV::Middle;
    label.wordWrap = false;
    return label;
}

}  // namespace

eng::Template CompleteContentTemplate() {
    return eng::Template("ContentRow", [](eng::GameObject& root) {
        root.rectTransform()->SetSizeDelta({600.f, kRowHeight});
        auto& element = root.AddComponent<eng::LayoutElement>();
        element.minHeight = element.preferredHeight = kRowHeight;
        auto& content = root.AddComponent<CompleteContent>();

        auto& icon = Child(root, "Icon");
        auto* irt = icon.rectTransform();
        irt->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        irt->SetPivot({0.f, 0.5f});
        irt->SetSizeDelta({kRowHeight, kRowHeight});
        irt->SetAnchoredPosition({0.f, 0.f});
        auto& image = Fill(icon, kWhite, false);
        image.preserveAspect = true;
        content.Icon = &image;

        auto& text = Child(root, "Text");
        Inset(*text.rectTransform(), kRowHeight + 16.f, 0.f, 0.f, 0.f);
        content.text = &Text(text, "", 28.f, kBlack, eng::TextAlignH::Left);
    });
}

CompletePlate& BuildCompletePlate(eng::GameObject& uiLayer) {
    eng::World& world = uiLayer.world();
    world.BeginBuild();

    auto& root = Child(uiLayer, "CompletePlate");
    auto* rrt = root.rectTransform();
    rrt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rrt->SetPivot({0.5f, 0.5f});
    rrt->SetSizeDelta(kPanelSize);
    rrt->SetAnchoredPosition({0.f, 0.f});
    Fill(root, kEdgeDark);
    auto& group = root.AddComponent<eng::FadeGroup>();
    auto& plate = root.AddComponent<CompletePlate>();

    auto& light = Child(root, "Light");
    Inset(*light.rectTransform(), 1.f, 2.f, 1.f, 2.f);
    Fill(light, kEdgeLight);

    auto& face = Child(light, "Face");
    Inset(*face.rectTransform(), 2.f, 1.f, 2.f, 1.f);
    Fill(face, kFace);

    auto& bar = Child(face, "TitleBar");
    auto* brt = bar.rectTransform();
    brt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    brt->SetPivot({0.5f, 1.f});
    brt->SetSizeDelta({-6.f, kTitleHeight});
    brt->SetAnchoredPosition({0.f, -3.f});
    Fill(bar, kNavy);
    auto& title = Child(bar, "Title");
    Inset(*title.rectTransform(), 12.f, 12.f, 0.f, 0.f);
    Text(title, "游戏运行成功", 24.f, kWhite, eng::TextAlignH::Left);

    auto& content = Child(face, "Content");
    Inset(*content.rectTransform(), 40.f, 40.f, kTitleHeight + 28.f, 100.f);
    auto& column = content.AddComponent<eng::VerticalLayout>();
    column.spacing = 10.f;
    column.childAlignment = eng::ChildAlignment::UpperLeft;
    column.controlChildWidth = true;
    column.controlChildHeight = true;
    column.childForceExpandWidth = true;
    column.childForceExpandHeight = false;

    auto& button = Child(face, "NextButton");
    auto* bt = button.rectTransform();
    bt->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    bt->SetPivot({0.5f, 0.f});
    bt->SetSizeDelta(kButtonSize);
    bt->SetAnchoredPosition({0.f, 28.f});
    Fill(button, kEdgeDark);
    auto& buttonLight = Child(button, "Light");
    Inset(*buttonLight.rectTransform(), 1.f, 2.f, 1.f, 2.f);
    Fill(buttonLight, kEdgeLight, false);
    auto& buttonFace = Child(buttonLight, "Face");
    Inset(*buttonFace.rectTransform(), 2.f, 1.f, 2.f, 1.f);
    auto& buttonImage = Fill(buttonFace, kFace, false);
    auto& pressButton = button.AddComponent<eng::Button>();
    pressButton.SetTargetGraphic(&buttonImage);
    auto& caption = Child(button, "Text");
    Inset(*caption.rectTransform(), 0.f, 0.f, 0.f, 0.f);
    Text(caption, "下一关", 26.f, kBlack, eng::TextAlignH::Center);

    plate.button = &pressButton;
    plate.fadeGroup = &group;
    plate.contentRectTrans = content.rectTransform();
    plate.contentTemplate = CompleteContentTemplate();

    world.EndBuild(root);
    return plate;
}

}  // namespace game
