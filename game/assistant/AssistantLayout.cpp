#include "game/assistant/AssistantLayout.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/widgets/Button.hpp"
#include "game/assistant/PetController.hpp"
#include "game/assistant/Warn.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

// The pale yellow of the era's tooltips and balloons.
constexpr glm::vec4 kBalloon{1.f, 1.f, 0.882f, 1.f};
constexpr float kPetPicture = 120.f;
constexpr float kBubbleLeft = 110.f;

}  // namespace

PetController& AssistantLayout::BuildPet(eng::World& world, const AssistantSprites& art) {
    world.BeginBuild();
    auto& layer = DesktopLayout::BuildLayer(world, "PetLayer", kPetOrder);

    auto& root = Child(layer, "Pet");
    auto* rt = root.rectTransform();
    rt->SetPivot({0.f, 0.f});  // the asked point is the pet's bottom-left corner
    rt->SetSizeDelta(kPetSize);
    auto& group = root.AddComponent<eng::FadeGroup>();

    auto& bubble = Child(root, "Bubble");
    Place(bubble, kBubbleLeft, 0.f, kPetSize.x - kBubbleLeft, kPetSize.y - 30.f);
    Fill(bubble, art.bubble, kBalloon);
    if (!art.bubble)
        for (Side s : {Side::Top, Side::Left, Side::Bottom, Side::Right})
            Edge(bubble, s, 1.f, 0.f, kBlack);
    auto& textGo = Child(bubble, "Text");
    // The picture's tail takes the bubble's bottom-left corner.
    Inset(textGo, 30.f, 14.f, 18.f, art.bubble ? 34.f : 14.f);
    auto& text = Text(textGo, "", 17.f, kBlack, eng::TextAlignH::Left, eng::TextAlignV::Top);
    text.lineSpacing = 1.1f;

    auto& petGo = Child(root, "PetImage");
    Place(petGo, 0.f, kPetSize.y - kPetPicture, kPetPicture, kPetPicture);
    auto& petImage = Fill(petGo, art.pet, kGrey);
    petImage.preserveAspect = true;
    if (!art.pet) Bevel(petGo, true);

    // On the task bar beside the 开始 button, once the pet has said something: its last hint
    // again. A layer of its own just above the task bar's, so that it stays while the pop-up is
    // hidden and, like the task bar, goes under a level's full-screen layers.
    auto& buttonLayer = DesktopLayout::BuildLayer(world, "PetButtonLayer", kPetButtonOrder);
    auto& replayGo = Child(buttonLayer, "PetButton");
    auto* brt = replayGo.rectTransform();
    brt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    brt->SetPivot({0.f, 0.f});
    brt->SetSizeDelta({40.f, 40.f});
    brt->SetAnchoredPosition({126.f, 4.f});
    auto& replayImage = Fill(replayGo, art.pet, kGrey);
    replayImage.preserveAspect = true;
    if (!art.pet) Bevel(replayGo, true);
    auto& replay = replayGo.AddComponent<eng::Button>();

    auto& pet = root.AddComponent<PetController>();
    pet.PetText = &text;
    pet.rectTrans = rt;
    pet.fadeGroup = &group;
    pet.petImage = &petImage;
    pet.replayButton = &replayGo;
    replay.onClick.AddListener(eng::Delegate<>(&pet, &PetController::ReplayLastHint));
    world.EndBuild(layer);
    return pet;
}

Warn& AssistantLayout::BuildWarnDialog(eng::GameObject& uiLayer, const AssistantSprites& art,
                                       const DesktopSprites& chrome, WarnShadow shadowLook) {
    eng::World& world = uiLayer.world();
    const float w = kWarnSize.x, h = kWarnSize.y;
    world.BeginBuild();

    auto& root = Child(uiLayer, "Warn");
    auto* rt = root.rectTransform();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(kWarnSize);
    rt->SetAnchoredPosition({0.f, 0.f});

    // Clicks beside the box land here, as on the windows behind a modal error box: the box
    // stays where it is and its shadow flashes.
    auto& besideGo = Child(root, "Beside");
    besideGo.rectTransform()->SetSizeDelta(
        {DesktopLayout::kViewWidth * 4.f, DesktopLayout::kViewHeight * 4.f});
    Fill(besideGo, nullptr, kClear);
    auto& beside = besideGo.AddComponent<eng::Button>();

    // Behind the window, reaching past it down and to the right like a lamp's shadow.
    auto& shadowGo = Child(root, "Shadow");
    auto* srt = shadowGo.rectTransform();
    srt->StretchToParent();
    srt->SetSizeDelta({art.shadow ? 48.f : 0.f, art.shadow ? 48.f : 0.f});
    srt->SetAnchoredPosition({10.f, -10.f});
    auto& shadow = Fill(shadowGo, art.shadow, kBlack, false);
    shadow.color = glm::vec4(shadowLook.color, shadowLook.alpha);
    shadow.SetEnabled(shadowLook.enabled);

    auto& window = Child(root, "Window");
    Inset(window, 0.f, 0.f, 0.f, 0.f);
    auto frame = FrameWindow(window, w, "", chrome.panel, chrome.titleBar);
    frame.icon->color = kWhite;
    auto& appIcon = *frame.icon;
    auto& appName = *frame.title;

    auto& warnIconGo = Child(window, "WarnIcon");
    Place(warnIconGo, 28.f, 60.f, 64.f, 64.f);
    auto& warnIcon = Fill(warnIconGo, nullptr, kWhite, false);
    warnIcon.preserveAspect = true;
    auto& textGo = Child(window, "WarnText");
    Place(textGo, 112.f, 56.f, w - 136.f, h - 56.f - 66.f);
    auto& warnText = Text(textGo, "", 17.f, kBlack, eng::TextAlignH::Left, eng::TextAlignV::Top);
    warnText.lineSpacing = 1.1f;

    auto& button = PushButton(window, "Button", "确定", (w - 110.f) * 0.5f, h - 50.f, 110.f, 32.f,
                              chrome.button);

    auto& warn = root.AddComponent<Warn>();
    warn.appIcon = &appIcon;
    warn.appName = &appName;
    warn.warnText = &warnText;
    warn.warnIcon = &warnIcon;
    warn.button = &button;
    warn.shadow = &shadow;
    beside.onClick.AddListener(eng::Delegate<>(&warn, &Warn::StartShadowShake));
    world.EndBuild(root);
    return warn;
}

}  // namespace game
