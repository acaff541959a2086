/*
 * Describes level 8 as a template: a function that builds the launcher, the game's screen and the
 * Level_8 component under a fresh root. The objects are made first and the component is filled
 * last, because it holds pointers to the bar, the text, the dialog and the panels. Within the
 * screen the order of creation is the order of drawing, so later children cover earlier ones.
 * Authored values are copied in from Level8Data, with the palette colours standing in for
 * pictures.
 */
#include "game/levels/Level8Template.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/assistant/Warn.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/FlowLayout.hpp"
#include "game/levels/LevelLayout.hpp"
#include "game/levels/Level_8.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

// The city's palette: a deep evening blue, cream, sky and a pale steel blue.
const glm::vec4 kNight{0.1f, 0.16f, 0.3f, 1.f};
const glm::vec4 kCream{1.f, 0.96f, 0.86f, 1.f};
const glm::vec4 kSky{0.24f, 0.49f, 0.85f, 1.f};
const glm::vec4 kSteel{0.75f, 0.85f, 0.96f, 1.f};
// The loading bar's colour for when it has no picture.
const glm::vec4 kLawn{0.36f, 0.72f, 0.3f, 1.f};

const char* const kTitle = "梦想都市 2";

// The launcher of 梦想都市 2: the skyline by day over a blueprint, the name in cream.
LauncherLook Look(const Level8Data& data) {
    LauncherLook look;
    look.window = data.launcherSprite;
    look.button = data.launcherButtonSprite;
    look.ink = kNight;
    look.face = kCream;
    look.plate = kSky;
    look.small = kSteel;
    look.highlighted = {1.f, 0.95f, 0.78f, 1.f};
    look.pressed = {0.72f, 0.78f, 0.9f, 1.f};
    look.title = kTitle;
    look.subtitle = "D R E A M   C I T Y   I I";
    look.launchCaption = "开始建设";
    look.exitCaption = "退出";
    look.version = "版本 2.01";
    look.maker = "© 2003 大拇指软件";
    return look;
}

// A picture over the whole view.
eng::Image& FullView(eng::GameObject& layer, const char* name, const eng::SpritePtr& sprite,
                     glm::vec4 fallback, bool takesHits) {
    // The layer itself has the size of the view, so stretching to the parent is enough to cover
    // it.
    auto& go = Child(layer, name);
    go.rectTransform()->StretchToParent();
    return Fill(go, sprite, fallback, takesHits);
}

}  // namespace

eng::Template Level8Template::Build(const Level8Data& data, const LevelArt& art) {
    // The function captures data and art by value, so the template can outlive the arguments of
    // Build. Copies of the level still share what the shared pointers lead to, such as the warning
    // catalogue.
    return eng::Template(
        "Level_8",
        [data, art](eng::GameObject& root) {
            LaunchMenu& menu = LevelLayout::BuildLauncher(root, Look(data));

            eng::Canvas& layer = LevelLayout::Layer(root, "LevelCanvas", kLevelOrder);
            eng::GameObject& screen = layer.gameObject();
            FullView(screen, "LoadingScreen", data.loadingSprite, kNight, true);
            const float w = DesktopLayout::kViewWidth;
            // Made before the title so that it lies beneath, and set 6 units to the right and 6
            // down.
            LevelLayout::Line(screen, "TitleShadow", kTitle, 6.f, 96.f, w, 160.f, 120.f, kNight,
                              eng::TextAlignH::Center);
            LevelLayout::Line(screen, "Title", kTitle, 0.f, 90.f, w, 160.f, 120.f, kCream,
                              eng::TextAlignH::Center);

            auto& frame = Child(screen, "LoadingFrame");
            // Half of the width left over goes on each side, which centres the slot.
            Place(frame, (w - kBarWidth) * 0.5f, 820.f, kBarWidth, kBarHeight);
            Fill(frame, data.loadingFrameSprite, kNight, false);
            auto& barGo = Child(frame, "LoadingBar");
            // A margin of 8 on each side leaves the bar 984 x 36 inside the slot of 1000 x 52.
            Inset(barGo, 8.f, 8.f, 8.f, 8.f);
            auto& bar = Fill(barGo, data.loadingBarSprite, kLawn, false);
            // A filled image is revealed by its fill amount, so the level can show progress
            // without resizing the bar or squeezing its picture.
            bar.type = eng::ImageType::Filled;
            bar.fillMethod = eng::FillMethod::Horizontal;
            bar.fillOrigin = 0;
            // Begins 16 units below the slot (820 + 52 + 16 = 888) and keeps 160 free on either
            // side. It starts empty because the level supplies the words.
            auto& text = LevelLayout::Line(screen, "LoadingText", "", 160.f, 888.f, w - 320.f, 56.f,
                                           30.f, kCream, eng::TextAlignH::Center);

            // Covers the loading art and the bar, so it must be made after them. It takes no hits
            // itself, unlike the loading screen and the error background.
            auto& gameImage = FullView(screen, "GameImage", data.gameSprite, kSky, false);
            auto& error =
                FullView(screen, "ErrorBackGround", data.errorSprite, {0.f, 0.f, 0.f, 0.6f}, true);
            // The shadow is drawn in the level's colour, one that shows on the error background;
            // the level switches it on.
            Warn& warn = AssistantLayout::BuildWarnDialog(
                screen, art.assistant, art.chrome,
                WarnShadow{false,
                           data.warnShadow.a,
                           {data.warnShadow.r, data.warnShadow.g, data.warnShadow.b}});
            // Made last on this layer, so the panel is drawn over the pictures and the warning.
            CompletePlate& plate = BuildCompletePlate(screen);

            auto& level = root.AddComponent<Level_8>();
            level.levelId = 8;
            level.canvas = &layer;
            level.ApplistId = data.ApplistId;
            level.completePlate = &plate;
            level.contentIcons = data.contentIcons;
            // LevelLayout puts the LaunchMenu on the launcher's layer object, so the canvas is
            // found on the same object.
            level.launchCanvas = menu.gameObject().GetComponent<eng::Canvas>();
            level.launchMenu = &menu;
            level.ErrorBackGroundObj = &error.gameObject();
            level.warn = &warn;
            level.warnSo = data.warnSo;
            level.gameImage = &gameImage;
            level.LoadingBar = &bar;
            level.LoadingText = &text;
            level.LoadingTextList = data.LoadingTextList;
            // An empty list, as left by a file that could not be read, does not overwrite the
            // phases Level_8 has by itself.
            if (!data.LoadingPhases.empty()) level.LoadingPhases = data.LoadingPhases;
            // Each copy of the level has its own record, which its game's icon will share.
            level.startSetting = std::make_shared<PropertySetting>(data.startSetting);
            level.CorrectSetting = data.CorrectSetting;
        },
        false);
}

}  // namespace game
