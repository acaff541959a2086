/*
 * Builds level 3's objects in a stored function: the launcher window first, then a separate
 * full-screen layer with a backdrop, the game's picture and the statistics panel. The Level3
 * component is added last, because it needs pointers to all of these. Look supplies the launcher's
 * fixed colours and texts.
 */
#include "game/levels/Level3Template.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/FlowLayout.hpp"
#include "game/levels/Level3.hpp"
#include "game/levels/LevelLayout.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

// The launcher's palette: rust, sand and soot.
const glm::vec4 kSoot{0.12f, 0.09f, 0.07f, 1.f};
const glm::vec4 kSand{0.98f, 0.84f, 0.56f, 1.f};
const glm::vec4 kRust{0.55f, 0.24f, 0.1f, 1.f};
const glm::vec4 kDust{0.85f, 0.74f, 0.58f, 1.f};

}  // namespace

// Only the two sprites vary between callers. Colours and captions are set here, so a change shows
// in every launcher that uses this look.
LauncherLook Level3Template::Look(const eng::SpritePtr& window, const eng::SpritePtr& button) {
    LauncherLook look;
    look.window = window;
    look.button = button;
    look.ink = kSoot;
    look.face = kSand;
    look.plate = kRust;
    look.small = kDust;
    look.highlighted = {1.f, 0.9f, 0.72f, 1.f};
    look.pressed = {0.72f, 0.6f, 0.5f, 1.f};
    look.title = "废土漫游者";
    look.subtitle = "W A S T E L A N D   W A N D E R E R";
    look.launchCaption = "开始游戏";
    look.exitCaption = "退出";
    look.version = "版本 1.02";
    look.maker = "© 2001 铁皮罐头工作室";
    return look;
}

eng::Template Level3Template::Build(const Level3Data& data, const LevelArt& art) {
    (void)art;  // the launcher draws in the game's own look, not the desktop's
    // Captures a copy of data, since the function can run after this call has ended.
    return eng::Template(
        "Level3",
        [data](eng::GameObject& root) {
            LaunchMenu& menu = LevelLayout::BuildLauncher(
                root, Look(data.launcherSprite, data.launcherButtonSprite));

            eng::Canvas& layer = LevelLayout::Layer(root, "LevelCanvas", kLevelOrder);
            eng::GameObject& layerObject = layer.gameObject();
            auto& backdrop = Child(layerObject, "Backdrop");
            backdrop.rectTransform()->StretchToParent();
            // No sprite is given, so the backdrop is plain black and shows at the sides of the
            // narrower game picture.
            Fill(backdrop, nullptr, kBlack);
            // An old game's 4:3 picture, filling the height of the wide screen.
            auto& game = Child(layerObject, "GameImage");
            // The width follows from the height: a view 1080 high, for example, gives a picture
            // 1440 wide.
            game.rectTransform()->SetSizeDelta(
                {DesktopLayout::kViewHeight * 4.f / 3.f, DesktopLayout::kViewHeight});
            auto& gameImage = Fill(game, data.gameSprite, kRust, false);
            // Keeps the art's own proportions if the sprite is not exactly 4:3.
            gameImage.preserveAspect = true;
            CompletePlate& plate = BuildCompletePlate(layerObject);

            auto& level = root.AddComponent<Level3>();
            level.levelId = 3;
            // This is the game's full-screen layer, not the launcher's. Level3::Reset switches it
            // off directly and closes the launcher through its menu.
            level.canvas = &layer;
            level.ApplistId = data.ApplistId;
            level.completePlate = &plate;
            level.contentIcons = data.contentIcons;
            // Looked up on the menu's own object, so the launcher's canvas and its LaunchMenu must
            // stay on the same object.
            level.launchCanvas = menu.gameObject().GetComponent<eng::Canvas>();
            level.gameImage = &gameImage;
            level.launchMenu = &menu;
            level.CorrectSetting = data.CorrectSetting;
        },
        false);
}

}  // namespace game
