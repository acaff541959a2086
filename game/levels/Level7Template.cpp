/*
 * Builds the object tree of the level: the launcher, then the overlay layer with its pictures and
 * screens, then the Level7 component that receives handles to them. The work happens in the
 * builder function handed to the template, with small helpers for the buttons and the blue screen.
 * Creation order matters under one parent, because later siblings lie over earlier ones. Under the
 * black overlay only the nuclear buttons start hidden here; showing and hiding the rest is up to
 * Level7.
 */
#include "game/levels/Level7Template.hpp"

#include <string>
#include <vector>

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/FlowLayout.hpp"
#include "game/input/WorldSpaceCanvasScaler.hpp"
#include "game/levels/Level3Template.hpp"
#include "game/levels/Level7.hpp"
#include "game/levels/LevelLayout.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

constexpr float kViewH = DesktopLayout::kViewHeight;
// An old game's 4:3 picture, filling the height of the wide screen.
constexpr glm::vec2 kPicture{kViewH * 4.f / 3.f, kViewH};

// The blue of a computer that has given up, and the rust and brass of the silo.
const glm::vec4 kBlue{0.08f, 0.26f, 0.64f, 1.f};
const glm::vec4 kPaleBlue{0.78f, 0.85f, 0.97f, 1.f};
const glm::vec4 kSilo{0.22f, 0.24f, 0.2f, 1.f};
const glm::vec4 kBrass{0.78f, 0.64f, 0.32f, 1.f};
const glm::vec4 kSoot{0.14f, 0.1f, 0.06f, 1.f};
const glm::vec4 kFlash{1.f, 0.93f, 0.7f, 1.f};
const glm::vec4 kRed{0.8f, 0.12f, 0.1f, 1.f};
const glm::vec4 kRebootText{0.75f, 0.75f, 0.75f, 1.f};

// A rect of `size` whose centre sits `offset` from the middle of its parent.
void Centre(eng::GameObject& go, glm::vec2 size, glm::vec2 offset = {0.f, 0.f}) {
    // With both anchors on one point the size delta is the size itself, whatever the parent
    // measures, and the position counts from the parent's middle.
    auto* rt = go.rectTransform();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
}

// Left-aligned text in a placed rect. The label is returned so that callers can still change its
// wrapping or line spacing.
eng::Label& Line(eng::GameObject& parent, const std::string& name, const std::string& text, float x,
                 float y, float w, float h, float size, glm::vec4 color,
                 eng::TextAlignV v = eng::TextAlignV::Middle) {
    auto& go = Child(parent, name);
    Place(go, x, y, w, h);
    return Text(go, text, size, color, eng::TextAlignH::Left, v);
}

// One nuclear button over the console, hidden: its picture (the button), its plaque below.
eng::FadeGroup& NuclearButton(eng::GameObject& game, size_t index, size_t count,
                              const std::string& caption, const eng::SpritePtr& sprite) {
    // Spreads the row evenly about the picture's middle: three buttons get x = -300, 0 and 300,
    // two get -150 and 150. The count must be at least 1, as count - 1 is unsigned and would wrap
    // at 0; the loop in Build guarantees that.
    const float x = (float(index) - float(count - 1) * 0.5f) * Level7Template::kButtonPitch;
    auto& go = Child(game, "NuclearButton" + std::to_string(index));
    // Positive y points up, so the drop is negated.
    Centre(go, glm::vec2(Level7Template::kButtonSize), {x, -Level7Template::kButtonDrop});
    auto& group = go.AddComponent<eng::FadeGroup>();
    // The group sits on the button's own object, so the plaque below fades along with it. Zero
    // alpha only hides the button; the flag keeps the hidden one from taking clicks, so a button
    // that is to be pressed needs both restored.
    group.alpha = 0.f;
    group.blocksRaycasts = false;
    auto& image = Fill(go, sprite, kRed);
    image.preserveAspect = true;
    auto& button = go.AddComponent<eng::Button>();
    // The highlight and press colours act on the picture alone; the plaque keeps its brass.
    button.SetTargetGraphic(&image);
    button.colors.highlighted = {1.f, 0.86f, 0.8f, 1.f};
    button.colors.pressed = {0.7f, 0.55f, 0.5f, 1.f};

    auto& plaque = Child(go, "Caption");
    // The button reaches 115 below its centre and the plaque 27 above its own, so a drop of 144
    // leaves a gap of 2 between them. A larger button needs a larger drop.
    Centre(plaque, {250.f, 54.f}, {0.f, -Level7Template::kPlaqueDrop});
    Fill(plaque, nullptr, kBrass);
    Bevel(plaque, true);
    auto& text = Child(plaque, "Text");
    Inset(text, 0.f, 0.f, 0.f, 0.f);
    Text(text, caption, 30.f, kSoot, eng::TextAlignH::Center).wordWrap = false;
    return group;
}

// The system error of this machine: the whole view goes blue. The button sits on the screen
// itself: a click anywhere on it counts (once it has counted to 100%).
eng::GameObject& BlueScreen(eng::GameObject& overlay, const Level7Data& data,
                            eng::Label*& percentOut) {
    auto& screen = Child(overlay, "BlueScreen");
    screen.rectTransform()->StretchToParent();
    Fill(screen, nullptr, kBlue);

    auto& picture = Child(screen, "Picture");
    Place(picture, 170.f, 170.f, 300.f, 300.f);
    Fill(picture, data.blueScreenIcon, kPaleBlue, false).preserveAspect = true;
    Line(screen, "Title", data.blueScreenTitle, 540.f, 180.f, 1240.f, 110.f, 68.f, kWhite)
        .wordWrap = false;
    auto& message = Line(screen, "Message", data.blueScreenText, 540.f, 320.f, 1200.f, 170.f, 34.f,
                         kWhite, eng::TextAlignV::Top);
    message.lineSpacing = 1.3f;
    Line(screen, "Progress", "已收集错误信息：", 540.f, 520.f, 340.f, 60.f, 40.f, kWhite).wordWrap =
        false;
    // A label of its own, so the count can be rewritten without touching the words before it. It
    // starts where they end: 540 + 340 = 880.
    auto& percent = Line(screen, "Percent", "0%", 880.f, 520.f, 200.f, 60.f, 40.f, kWhite);
    percent.wordWrap = false;
    // The return value is already taken by the screen, so the label goes back through the
    // parameter.
    percentOut = &percent;
    auto& note = Line(screen, "Note", data.blueScreenNote, 540.f, 640.f, 1200.f, 200.f, 26.f,
                      kPaleBlue, eng::TextAlignV::Top);
    note.lineSpacing = 1.4f;

    auto& button = screen.AddComponent<eng::Button>();
    button.SetTargetGraphic(nullptr);  // stays blue under the pointer
    return screen;
}

}  // namespace

eng::Template Level7Template::Build(const Level7Data& data, const LevelArt& art) {
    (void)art;  // the launcher and the overlay draw in the game's and the crash's own looks
    // The data is captured by value, so the builder does not depend on the caller's object staying
    // alive.
    return eng::Template(
        "Level7",
        [data](eng::GameObject& root) {
            LaunchMenu& menu = LevelLayout::BuildLauncher(
                root, Level3Template::Look(data.launcherSprite, data.launcherButtonSprite));

            eng::Canvas& layer = LevelLayout::Layer(root, "LevelCanvas", kLevelOrder);
            eng::GameObject& layerObject = layer.gameObject();

            // Parent of the game, the explosion, the blue screen and the reboot screen, so its one
            // fade group governs them all together.
            auto& black = Child(layerObject, "BlackScreen");
            black.rectTransform()->StretchToParent();
            Fill(black, nullptr, kBlack);
            auto& blackGroup = black.AddComponent<eng::FadeGroup>();

            // Parent of the nuclear buttons: they are placed from its middle and disappear with it
            // when it is switched off.
            auto& game = Child(black, "GameImage");
            Centre(game, kPicture);
            Fill(game, data.gameSprite, kSilo, false).preserveAspect = true;
            std::vector<eng::Handle<eng::FadeGroup>> buttons;
            // Handles are kept in caption order. Without captions the list stays empty and there
            // is nothing to press.
            for (size_t i = 0; i < data.buttonCaptions.size(); ++i)
                buttons.emplace_back(&NuclearButton(game, i, data.buttonCaptions.size(),
                                                    data.buttonCaptions[i], data.buttonSprite));

            // A sibling of the game's picture, not a child, so it can be shown while that one is
            // switched off.
            auto& boom = Child(black, "BoomImage");
            Centre(boom, kPicture);
            auto& boomImage = Fill(boom, data.boomSprite, kFlash, false);
            boomImage.preserveAspect = true;

            eng::Label* percent = nullptr;
            eng::GameObject& blueScreen = BlueScreen(black, data, percent);

            // Created last under the overlay, so it also covers the blue screen. Its own fade
            // group lets it fade while the black behind it stays.
            auto& reboot = Child(black, "RebootScreen");
            reboot.rectTransform()->StretchToParent();
            Fill(reboot, nullptr, kBlack);
            auto& rebootGroup = reboot.AddComponent<eng::FadeGroup>();
            auto& circle = Child(reboot, "Circle");
            // A point without size, 80 above the middle, that serves as origin for the icon's
            // round. At the lowest point the icon's centre is at 80 - 130 = -50, and even turned
            // on its corner it reaches only about -135, clear of the text, whose top edge is at
            // -165.
            Centre(circle, {0.f, 0.f}, {0.f, 80.f});
            auto& icon = Child(circle, "Icon");
            Centre(icon, {120.f, 120.f}, {0.f, kRebootRadius});
            Fill(icon, data.rebootIcon, kWhite, false).preserveAspect = true;
            auto& rebootText = Child(reboot, "Text");
            Centre(rebootText, {800.f, 50.f}, {0.f, -190.f});
            Text(rebootText, data.rebootText, 28.f, kRebootText, eng::TextAlignH::Center).wordWrap =
                false;

            // Sits on the layer and not under the black screen, so fading or hiding the overlay
            // leaves it alone; being created later, it lies above.
            CompletePlate& plate = BuildCompletePlate(layerObject);

            // Added once everything it refers to exists.
            auto& level = root.AddComponent<Level7>();
            level.levelId = 7;
            level.canvas = &layer;
            level.ApplistId = data.ApplistId;
            level.completePlate = &plate;
            level.contentIcons = data.contentIcons;
            // Relies on the launcher's canvas and its menu being on the same object.
            level.launchCanvas = menu.gameObject().GetComponent<eng::Canvas>();
            level.launchMenu = &menu;
            level.CorrectSetting = data.CorrectSetting;
            level.systemError = &blueScreen;
            level.CompletePercentText = percent;
            level.RebootFadeGroup = &rebootGroup;
            // The icon's own rect, not the circle's: the icon travels while its parent stays
            // still.
            level.rebootIconTrans = icon.rectTransform();
            level.buttonCGList = std::move(buttons);
            level.gameImageObj = &game;
            level.boomImage = &boomImage;
            level.BlackScreenCG = &blackGroup;
        },
        false);
}

}  // namespace game
