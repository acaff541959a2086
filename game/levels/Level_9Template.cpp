/*
 * Builds the object tree of the last level: a light on the root and three layers, for the
 * backdrop, the fight and the end screens, with the pointers set by which the level, the spawner,
 * the weapon and the player reach one another. The spawner and the weapon receive no finished
 * enemies or bullets but further templates, whose build functions set up each object made from
 * them. Data and art are copied into the build functions, so these can run after Build has
 * returned. The winning screen, the system error and the pause panel share one layer and one
 * window layout.
 */
#include "game/levels/Level_9Template.hpp"

#include <string>
#include <vector>

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/GlobalLight.hpp"
#include "engine/ui/CameraViewLayer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "game/input/QuitGame.hpp"
#include "game/input/WorldSpaceCanvasScaler.hpp"
#include "game/levels/LevelLayout.hpp"
#include "game/levels/Level_9.hpp"
#include "game/shell/Chrome.hpp"
#include "game/shooter/BasicEnemy.hpp"
#include "game/shooter/BasicPlayer.hpp"
#include "game/shooter/BossBullet.hpp"
#include "game/shooter/BossEnemy.hpp"
#include "game/shooter/EnemyManager.hpp"
#include "game/shooter/PlayerBullet.hpp"
#include "game/shooter/PlayerWeapon.hpp"
#include "game/shooter/ShooterLayers.hpp"

namespace game {

using namespace chrome;

namespace {

// The last number is the opacity: 45 % of the fight stays visible behind this shade, and 20 %
// behind the blue of the system error.
const glm::vec4 kShade{0.f, 0.f, 0.f, 0.55f};
const glm::vec4 kErrorBlue{0.f, 0.f, 0.55f, 0.8f};

// A centred rect of `size`.
eng::GameObject& Centred(eng::GameObject& parent, const std::string& name, glm::vec2 size,
                         glm::vec2 offset = {0.f, 0.f}) {
    // No anchors are set here, so the centring rests on the ones Child gives a new object; the
    // offset is counted from there.
    auto& go = Child(parent, name);
    go.rectTransform()->SetSizeDelta(size);
    go.rectTransform()->SetAnchoredPosition(offset);
    return go;
}

// Everything drawn under `root` takes the scene's light.
void Lit(eng::GameObject& root) {
    // Reaches only the graphics that exist at the time of the call, so it must come after the last
    // child has been added.
    for (eng::Graphic* g : root.GetComponentsInChildren<eng::Graphic>())
        g->material.lit = true;
}

// Keeps the sprite's proportions, so a picture that is not square is fitted into its rect instead
// of being stretched. The sprite may be null, as for enemies and player bullets, whose picture is
// set later through their spriteView.
eng::Image& Picture(eng::GameObject& go, const eng::SpritePtr& sprite, glm::vec4 fallback) {
    auto& image = Fill(go, sprite, fallback, false);
    image.preserveAspect = true;
    return image;
}

// With the default damping of 0 a push does not wear off by itself; of the bodies built here only
// the player's passes another value.
eng::Rigidbody2D& Body(eng::GameObject& go, float mass, bool fixedRotation, float damping = 0.f) {
    auto& body = go.AddComponent<eng::Rigidbody2D>();
    body.SetMass(mass);
    body.SetFixedRotation(fixedRotation);
    body.SetLinearDamping(damping);
    return body;
}

eng::CircleCollider2D& Circle(eng::GameObject& go, float radius, uint16_t layer, uint16_t meets,
                              bool trigger = false) {
    auto& collider = go.AddComponent<eng::CircleCollider2D>(radius);
    // A trigger reports what it overlaps but pushes nothing away. The player's bullets are the
    // only ones to ask for it; the other colliders are solid.
    collider.SetTrigger(trigger);
    collider.SetFriction(0.f);  // no spin from grazing contacts
    collider.SetCollisionFilter(layer, meets);
    return collider;
}

// ---- The fight's templates ----------------------------------------------------------------

// An application icon gone bad: its picture over its name, like a desktop icon.
eng::Template EnemyTemplate(const Level_9Data::Enemy& enemy) {
    // The values are captured by copy, since the template is run long after this call. The
    // pointers set inside, such as spriteView, belong to the object being built, so each enemy
    // gets its own picture and label.
    return eng::Template("Enemy", [enemy](eng::GameObject& root) {
        root.SetTag("Enemy");
        root.rectTransform()->SetSizeDelta(
            {Level_9Template::kEnemyWidth, Level_9Template::kEnemyHeight});
        auto& picture = Child(root, "Picture");
        // Centres the 64 wide picture: an enemy 100 wide would leave 18 on either side. It ends at
        // 4 + 64 = 68, and the name starts 2 below it, at 70.
        Place(picture, (Level_9Template::kEnemyWidth - 64.f) * 0.5f, 4.f, 64.f, 64.f);
        auto& image = Picture(picture, nullptr, kWhite);
        auto& title = Child(root, "Name");
        // The label sticks out by 10 on both sides of the enemy, which gives longer names more
        // room before they wrap.
        Place(title, -10.f, 70.f, Level_9Template::kEnemyWidth + 20.f, 36.f);
        auto& label =
            Text(title, "", kTextSize, kWhite, eng::TextAlignH::Center, eng::TextAlignV::Top);
        label.wordWrap = true;
        Lit(root);
        // Rotation is fixed so that collisions cannot tilt the picture and its name.
        Body(root, 1.f, true);
        Circle(root, 40.f, ShooterLayers::kEnemy, ShooterLayers::kEnemyMeets);
        auto& basic = root.AddComponent<BasicEnemy>();
        basic.spriteView = &image;
        basic.nameLabel = &label;
        // Damage and strength are the same for all enemies made from this template; hit points and
        // speed vary by wave and reach the spawner with its waves.
        basic.Damage = enemy.Damage;
        basic.strength = enemy.strength;
    });
}

eng::Template PlayerBulletTemplate() {
    return eng::Template("PlayerBullet", [](eng::GameObject& root) {
        root.rectTransform()->SetSizeDelta({30.f, 30.f});
        auto& image = Picture(root, nullptr, kWhite);
        // Moved by its transform: a trigger area without a body of its own.
        Circle(root, 12.f, ShooterLayers::kPlayerBullet, ShooterLayers::kPlayerBulletMeets, true);
        auto& bullet = root.AddComponent<PlayerBullet>();
        bullet.spriteView = &image;
    });
}

eng::Template BossBulletTemplate(const std::string& name, const eng::SpritePtr& sprite,
                                 float size) {
    return eng::Template(name, [sprite, size](eng::GameObject& root) {
        root.SetActive(false);  // set up where Init puts it
        root.rectTransform()->SetSizeDelta({size, size});
        Picture(root, sprite, {1.f, 0.3f, 0.2f, 1.f});
        // At 0.05 a bullet has a twentieth of the player's mass of 1, so its weight alone gives
        // the player little push on contact.
        auto& body = Body(root, 0.05f, false);
        // The circle is a little smaller than the picture, four fifths of its width: a size of 64
        // gives a radius of 25.6, a size of 40 gives 16.
        Circle(root, size * 0.4f, ShooterLayers::kBossBullet, ShooterLayers::kBossBulletMeets);
        auto& bullet = root.AddComponent<BossBullet>();
        bullet.rb = &body;
    });
}

eng::Template BossTemplate(const Level_9Data::Boss& boss) {
    return eng::Template("Boss", [boss](eng::GameObject& root) {
        root.SetTag("Enemy");
        const float size = Level_9Template::kBossSize;
        root.rectTransform()->SetSizeDelta({size, size});
        auto& image = Picture(root, boss.picture, {0.6f, 0.1f, 0.5f, 1.f});
        // The picture loses up to half of its area as the boss loses hit points.
        image.type = eng::ImageType::Filled;
        image.fillMethod = eng::FillMethod::Radial360;
        image.fillOrigin = 2;
        // Set directly, as the boss has a single graphic and no children for Lit to go through.
        image.material.lit = true;
        // With six times the mass of a common enemy, the same impulse changes the boss's speed by
        // only a sixth as much. Its rotation is left free.
        Body(root, 6.f, false);
        // The boss shares the tag, the layer and the filter of the common enemies, so whatever
        // goes by these treats it as one of them.
        Circle(root, size * 0.42f, ShooterLayers::kEnemy, ShooterLayers::kEnemyMeets);
        auto& enemy = root.AddComponent<BossEnemy>();
        enemy.image = &image;
        enemy.maxHp = boss.maxHp;
        enemy.Speed = boss.Speed;
        enemy.Damage = boss.Damage;
        // The three bullet templates are built along with the boss and differ only in name,
        // picture and size.
        enemy.WarnBulletTemplate = BossBulletTemplate("WarnBullet", boss.warnBullet, 64.f);
        enemy.ErrorBulletTemplate = BossBulletTemplate("ErrorBullet", boss.errorBullet, 44.f);
        enemy.WaitBulletTemplate = BossBulletTemplate("WaitBullet", boss.waitBullet, 40.f);
    });
}

// ---- The screens --------------------------------------------------------------------------

// A window of the old desktop in the middle of `parent`, with a message and one button.
eng::Button& MessageWindow(eng::GameObject& parent, const std::string& name, glm::vec2 size,
                           const std::string& title, const eng::SpritePtr& icon,
                           const std::string& text, const std::string& button,
                           const LevelArt& art) {
    auto& window = Centred(parent, name, size);
    FrameWindow(window, size.x, title, art.chrome.panel, art.chrome.titleBar);
    // Without an icon the text begins at the left margin of 28. With one it moves to 112, which is
    // the margin, the icon's 64 and a gap of 20.
    float textLeft = 28.f;
    if (icon) {
        auto& iconGo = Child(window, "Icon");
        Place(iconGo, 28.f, 60.f, 64.f, 64.f);
        Picture(iconGo, icon, kWhite);
        textLeft = 112.f;
    }
    auto& message = Child(window, "Text");
    // Keeps 28 free on the right and leaves room for the button below. In the winning window of
    // 760 by 310 the text is 620 wide and ends at 56 + 186 = 242, while the button begins at 310 -
    // 56 = 254.
    Place(message, textLeft, 56.f, size.x - textLeft - 28.f, size.y - 124.f);
    Text(message, text, 20.f, kBlack, eng::TextAlignH::Left, eng::TextAlignV::Top);
    return PushButton(window, "Button", button, (size.x - 140.f) * 0.5f, size.y - 56.f, 140.f, 36.f,
                      art.chrome.button);
}

// Little error boxes scattered over the desktop, away from the emblem in the middle.
void BuildErrorShield(eng::GameObject& shield, const Level_9Data& data, const LevelArt& art) {
    const glm::vec2 spots[] = {{-620.f, 300.f}, {560.f, 330.f}, {-480.f, -250.f},
                               {620.f, -190.f}, {-40.f, 420.f}, {180.f, -400.f}};
    const glm::vec2 size{400.f, 118.f};
    // Messages and spots are paired by index and the shorter list decides: two messages fill the
    // first two spots, and a seventh message would not be shown.
    for (size_t i = 0; i < data.errorShield.size() && i < std::size(spots); ++i) {
        auto& box = Centred(shield, "Error" + std::to_string(i), size, spots[i]);
        FrameWindow(box, size.x, "错误", art.chrome.panel, art.chrome.titleBar);
        auto& iconGo = Child(box, "Icon");
        Place(iconGo, 14.f, 46.f, 48.f, 48.f);
        Picture(iconGo, data.errorIcon, {0.8f, 0.1f, 0.1f, 1.f});
        auto& message = Child(box, "Text");
        Place(message, 74.f, 42.f, size.x - 90.f, size.y - 50.f);
        Text(message, data.errorShield[i], kTextSize, kBlack);
    }
    // The boxes are decoration: they must not catch clicks meant for what lies beneath them.
    for (eng::Graphic* g : shield.GetComponentsInChildren<eng::Graphic>())
        g->raycastTarget = false;
    // Comes after the loop because it has to find the finished boxes with their icons and texts.
    Lit(shield);
}

}  // namespace

eng::Template Level_9Template::Build(const Level_9Data& data, const LevelArt& art) {
    return eng::Template(
        "Level_9",
        [data, art](eng::GameObject& root) {
            auto& level = root.AddComponent<Level_9>();
            level.levelId = Level_9::kLevelId;
            level.announcements = data.announcements;
            level.healthLabel = data.screens.healthLabel;
            level.wave3Color = data.wave3Color;
            // The one light of the level sits on the root; graphics marked as lit take its colour
            // and strength, the others do not.
            level.globalLight = &root.AddComponent<eng::GlobalLight>();

            // The corrupted screen behind the desktop, mostly see-through: over the frames
            // that are no longer cleared it fades the trails slowly away.
            auto& backdropLayer =
                LevelLayout::Layer(root, "BackGroundCanvas", kBackdropOrder, LayerFit::FollowsView)
                    .gameObject();
            auto& backdrop = Child(backdropLayer, "Backdrop");
            backdrop.rectTransform()->StretchToParent();
            auto& backdropImage = Fill(backdrop, data.backdrop, {0.1f, 0.f, 0.2f, 1.f}, false);
            // With plain alpha blending each frame keeps 84 % of what was drawn before, so after
            // ten frames without clearing about 17 % of a trail is left. A higher value shortens
            // the trails and hides more of what lies behind.
            backdropImage.color.a = 0.16f;
            backdropImage.material.lit = true;
            level.trailFade = backdropImage.color.a;
            level.BackGroundCanvas = backdropLayer.GetComponent<eng::Canvas>();

            // ---- The fight ----
            auto& fightLayer = LevelLayout::Layer(root, "LevelCanvas", kFightOrder).gameObject();
            // Of the three canvases this one, with the fight on it, is the level's main canvas.
            level.canvas = fightLayer.GetComponent<eng::Canvas>();
            auto& shield = Child(fightLayer, "ErrorShield");
            shield.rectTransform()->StretchToParent();
            BuildErrorShield(shield, data, art);
            level.ErrorShield = &shield;

            // The shield and the fight are siblings, so either can be switched on or off without
            // the other.
            auto& fight = Child(fightLayer, "BossFight");
            fight.rectTransform()->StretchToParent();
            level.BossFight = &fight;
            auto& spawnerObject = Child(fight, "Spawner");
            spawnerObject.rectTransform()->StretchToParent();
            auto& spawner = spawnerObject.AddComponent<EnemyManager>();
            // Only templates are handed over; no enemy or boss exists until the spawner makes one.
            spawner.EnemyTemplate = EnemyTemplate(data.enemy);
            spawner.bossTemplate = BossTemplate(data.boss);
            spawner.AppSo = art.apps;
            spawner.virusSprite = data.enemy.virusSprite;
            spawner.waves = data.waves;
            level.enemyManager = &spawner;

            auto& playerObject = Centred(fight, "Player", {kPlayerSize, kPlayerSize});
            playerObject.SetTag("Player");
            auto& playerImage = Picture(playerObject, data.player.picture, {0.2f, 0.5f, 0.9f, 1.f});
            playerImage.material.lit = true;
            // Knock-back wears off within a second or so when the player stands still.
            auto& playerBody = Body(playerObject, 1.f, true, 2.f);
            Circle(playerObject, kPlayerSize * 0.4f, ShooterLayers::kPlayer,
                   ShooterLayers::kPlayerMeets);
            auto& weaponObject = Centred(playerObject, "Weapon", {8.f, 8.f});
            auto& weapon = weaponObject.AddComponent<PlayerWeapon>();
            // The bullets hang under the fight and not under the weapon: as children of the weapon
            // they would move along with the player after being fired.
            auto& bullets = Child(fight, "PlayerBullets");
            bullets.rectTransform()->StretchToParent();
            weapon.BulletTemplate = PlayerBulletTemplate();
            weapon.BulletParentTrans = &bullets.transform();
            weapon.sprites = data.weapon.bullets;
            weapon.fireRate = data.weapon.fireRate;
            weapon.Damage = data.weapon.Damage;
            weapon.Strength = data.weapon.Strength;
            weapon.enemyManager = &spawner;
            auto& player = playerObject.AddComponent<BasicPlayer>();
            player.sr = &playerImage;
            player.weapon = &weapon;
            player.rb2D = &playerBody;
            player.Speed = data.player.Speed;
            player.MaxHp = data.player.MaxHp;
            // This link can only be set now: the weapon needs the spawner and the spawner needs
            // the player, so the spawner is made first and the circle is closed once the player
            // exists.
            spawner.player = &player;
            level.player = &player;

            // ---- The end screens ----
            auto& endLayer =
                LevelLayout::Layer(root, "WiningCanvas", kEndOrder, LayerFit::FollowsView)
                    .gameObject();
            level.WiningCanvas = endLayer.GetComponent<eng::Canvas>();

            auto& reboot = Child(endLayer, "RebootScreen");
            reboot.rectTransform()->StretchToParent();
            Fill(reboot, nullptr, kBlack);
            auto& fade = reboot.AddComponent<eng::FadeGroup>();
            // The screen starts fully see-through, and the group's alpha covers the black, the
            // icon and the text together.
            fade.alpha = 0.f;
            level.RebootFadeGroup = &fade;
            // Measured from the centre, the icon reaches from -50 to 170 and the text from -150 to
            // -90, which leaves 40 between them.
            auto& rebootIcon = Centred(reboot, "Icon", {220.f, 220.f}, {0.f, 60.f});
            Picture(rebootIcon, art.chrome.emblem, kEmblem);
            level.rebootIconTrans = rebootIcon.rectTransform();
            auto& rebootText = Centred(reboot, "Text", {800.f, 60.f}, {0.f, -120.f});
            Text(rebootText, data.screens.rebootText, 26.f, kWhite, eng::TextAlignH::Center);

            auto& win = Child(endLayer, "WiningObj");
            win.rectTransform()->StretchToParent();
            Fill(win, nullptr, kShade);
            auto& shutDown =
                MessageWindow(win, "Window", {760.f, 310.f}, data.screens.winTitle,
                              art.chrome.emblem, data.screens.winText, data.screens.winButton, art);
            // The winning screen's button gets its action here. The buttons of the system error
            // and the pause panel are built the same way, but the references returned for them are
            // not used in this function.
            shutDown.gameObject().AddComponent<QuitGame>();
            level.winingObj = &win;

            auto& error = Child(endLayer, "SystemError");
            error.rectTransform()->StretchToParent();
            Fill(error, nullptr, kErrorBlue);
            MessageWindow(error, "Window", {700.f, 290.f}, data.screens.errorTitle, data.errorIcon,
                          data.screens.errorText, data.screens.errorButton, art);
            level.systemError = &error;

            auto& pause = Child(endLayer, "PausePanel");
            pause.rectTransform()->StretchToParent();
            Fill(pause, nullptr, kShade);
            MessageWindow(pause, "Window", {720.f, 300.f}, data.screens.pauseTitle,
                          art.chrome.emblem, data.screens.pauseText, data.screens.pauseButton, art);
            level.pausePanel = &pause;
        },
        false);
}

}  // namespace game
