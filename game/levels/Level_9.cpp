/*
 * Runs the boss fight from the icon that launches it to its two endings. Init hides the desktop's
 * icons and adds its own, whose launch starts the fight; the wave steps then change light, view
 * and drawing as it goes on. Two flags share the one stopped clock: paused_ for the pause panel
 * and frozen_ for the system error, and no pause starts under either. After the system error,
 * Restart, StartReboot and Reboot lead to loading the level again. DestroyLevel puts back the
 * camera state that Init saved, so Init has to come first.
 */
#include "game/levels/Level_9.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/widgets/Button.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/assistant/PetController.hpp"
#include "game/browser/ExplorerController.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/BackGroundController.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/input/CameraController.hpp"
#include "game/shooter/BasicPlayer.hpp"
#include "game/shooter/BossBullet.hpp"
#include "game/shooter/BossEnemy.hpp"
#include "game/shooter/EnemyManager.hpp"

namespace game {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Turns 0 to 255 channels into 0 to 1, fully opaque: 248 becomes about 0.97.
glm::vec4 Rgb255(float r, float g, float b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1.f};
}

void Play(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfxByName(name);
}

void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->SetActive(active);
}

float FrameTime(const eng::World& world) {
    return static_cast<float>(world.deltaTime());
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------

void Level_9::Awake() {
    // Both extra layers are drawn in the camera's view (their objects carry CameraViewLayer).
    if (eng::Canvas* layer = BackGroundCanvas.get()) layer->SetEnabled(false);
    if (eng::Canvas* layer = WiningCanvas.get()) layer->SetEnabled(false);
    BasicLevel::Awake();
    // The fight and its overlays start inactive; the launch, the first wave, the pause and the two
    // endings switch on what they need.
    SetActive(BossFight, false);
    SetActive(ErrorShield, false);
    SetActive(systemError, false);
    SetActive(winingObj, false);
    SetActive(pausePanel, false);
    if (eng::GameObject* panel = pausePanel.get())
        for (eng::Button* button : panel->GetComponentsInChildren<eng::Button>(true)) {
            button->onClick.AddListener(eng::Delegate<>(this, &Level_9::Resume));
            break;  // the panel's one button, 继续
        }
}

void Level_9::Init(LevelManager* manger) {
    // The base Init (and with it AddApps) is not used: the level installs its own icon.
    levelManager = manger;
    if (!manger) return;
    DesktopManager* desk = manger->deskManager.get();
    // The icons are only deactivated, not removed, so that DestroyLevel can show them again.
    if (desk)
        for (auto& handle : desk->applications)
            if (App* app = handle.get()) app->gameObject().SetActive(false);
    if (EnemyManager* spawner = enemyManager.get()) spawner->Level = this;
    if (BasicPlayer* p = player.get()) p->Init(this, desk ? desk->taskBar.get() : nullptr);
    cameraController = manger->cameraController.get();
    if (eng::Camera* cam = MainCamera()) {
        // Saved before the waves alter the clear mode and the view; DestroyLevel restores both
        // from here.
        ogFlags = cam->clearMode();
        ogCamPosition = cam->transform().position();
    }
    if (desk && desk->appSo)
        if (App* simulator = desk->CreateAnApplication(desk->appSo->simulatorAppdata)) {
            // StartBossFight finds this icon again through GetFirstApp, so it has to be among the
            // level's own applications.
            AddApp(simulator);
            simulator->LaunchAddListener(BasicDelegate(this, &Level_9::StartBossFight));
        }
    if (ChatManager* chat = manger->chatManager.get())
        if (ChatController* window = chat->ChatController.get()) window->UnShow();
    if (ExplorerManager* explorer = manger->explorerManager.get())
        if (ExplorerController* browser = explorer->explorerController.get()) browser->UnShow();
}

// Prefers the camera of the level's controller and falls back to the world's main one, so it also
// works before Init has set the controller.
eng::Camera* Level_9::MainCamera() const {
    CameraController* controller = cameraController.get();
    if (controller && controller->Camera) return controller->Camera.get();
    return eng::Camera::Main(world());
}

eng::Image* Level_9::GetSystemIcon() const {
    BackGroundController* background =
        levelManager ? levelManager->backGroundController.get() : nullptr;
    return background ? background->Icon.get() : nullptr;
}

// ---- The fight ----------------------------------------------------------------------------

void Level_9::StartBossFight() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBgm("ToiletStory4");
    // The player stands where the simulator's picture was.
    if (App* simulator = GetFirstApp(); simulator && player) {
        eng::RectTransform* picture = simulator->iconImage
                                          ? simulator->iconImage->rectTransform()
                                          : simulator->gameObject().rectTransform();
        if (picture) {
            const glm::vec3 at = DesktopManager::GetCentrePosition(*picture);
            // Only x and y come from the picture; the player keeps its own depth.
            player->transform().SetPosition({at.x, at.y, player->transform().position().z});
        }
    }
    // Has to follow the placing of the player, which still reads the icon's position.
    DeleteAllApps();
    SetActive(BossFight, true);
    HoldPauseKeys(true);
    if (BasicPlayer* p = player.get()) {
        p->ShowHealth();
        // The routine belongs to the player, not to the level, so the level's StopAllRoutines
        // isn't what ends it.
        if (graceSeconds > 0.f) p->StartRoutine(p->Grace(graceSeconds));
    }
    // The alarm, then how to play: steering, the weapon that fires itself, the health bar.
    StartRoutine(WaitAndShowPet(0.5f, 2.5f, glm::vec3(0.f), announcements.fightStart));
    StartRoutine(WaitAndShowPet(3.5f, 14.f, glm::vec3(0.f), announcements.howToMove));
    StartRoutine(SetLightIntensity(0.8f));
}

void Level_9::Update() {
    // isFollow is set by the third wave and cleared by the reboot; outside that span the camera
    // isn't moved here.
    if (!isFollow || !player) return;
    eng::Camera* cam = MainCamera();
    if (!cam || !JudgeDistance(cam->transform(), player->transform())) return;
    // Half of the remaining distance per second, taken in frame steps: at 0.02 seconds a frame the
    // camera covers 1% of the gap. The clamp keeps a very long frame from carrying it past the
    // player.
    const float f = std::clamp(FrameTime(world()) * 0.5f, 0.f, 1.f);
    eng::Transform& t = cam->transform();
    const glm::vec3 c = t.position();
    const glm::vec3 p = player->transform().position();
    t.SetPosition({c.x + (p.x - c.x) * f, c.y + (p.y - c.y) * f, c.z});
}

// True once the two points are more than three quarters of the half view apart on either axis.
// With a half height of 5 and an aspect of 1.6 that is 6 units sideways or 3.75 up or down, so the
// player can move around the middle without dragging the camera along.
bool Level_9::JudgeDistance(const eng::Transform& t1, const eng::Transform& t2) const {
    const eng::Camera* cam = MainCamera();
    if (!cam) return false;
    const glm::vec3 a = t1.position(), b = t2.position();
    const double halfHeight = cam->orthographicSize();
    const double aspect = cam->aspect();
    return std::abs(double(a.x) - double(b.x)) > 0.75 * halfHeight * aspect ||
           std::abs(double(a.y) - double(b.y)) > 0.75 * halfHeight;
}

void Level_9::SayAtCamera(const std::string& text) {
    PetController* pet = levelManager ? levelManager->petController.get() : nullptr;
    eng::Camera* cam = MainCamera();
    if (pet && cam) pet->ShowAtWithTextThenDisappear(cam->transform().position(), text, 5.f);
}

void Level_9::SetIconColor(glm::vec4 color) {
    if (levelManager)
        if (BackGroundController* background = levelManager->backGroundController.get())
            background->SetIconColor(color);
}

void Level_9::SetBackgroundAlpha(float alpha) {
    if (levelManager)
        if (BackGroundController* background = levelManager->backGroundController.get())
            background->SetColorAlpha(alpha);
}

void Level_9::IntoWave_1() {
    Play("Warn");
    SetActive(ErrorShield, true);
    SetIconColor(Rgb255(248, 202, 184));
    StartRoutine(SetLightIntensity(0.65f));
}

void Level_9::IntoWave_2() {
    SayAtCamera(announcements.wave2);
    StartRoutine(SetCameraBigger());
    // Awake switched this layer off; it appears from the second wave on.
    if (eng::Canvas* layer = BackGroundCanvas.get()) layer->SetEnabled(true);
    StartRoutine(SetLightIntensity(0.5f));
    SetBackgroundAlpha(0.1f);
    // From here every frame is drawn over the last one: what moves leaves trails.
    if (eng::Camera* cam = MainCamera()) cam->SetClearMode(eng::ClearMode::Nothing);
}

void Level_9::IntoWave_3() {
    SayAtCamera(announcements.wave3);
    SetIconColor(Rgb255(154, 98, 219));
    SetBackgroundAlpha(0.02f);
    // Update starts following the player from the next time it runs.
    isFollow = true;
    if (eng::GlobalLight* light = globalLight.get()) light->color = glm::vec3(wave3Color);
}

void Level_9::IntoWave_4() {
    SayAtCamera(announcements.wave4);
    if (EnemyManager* spawner = enemyManager.get()) spawner->CreateBoss();
}

eng::Routine Level_9::SetLightIntensity(float target) {
    if (!globalLight) co_return;
    // The difference is taken once, so the change is linear: from 1 to 0.8 it adds -0.2 times the
    // frame time for about a second. The steps follow the frames, so the end value is close to the
    // target rather than exactly on it. Because each run adds to the current value instead of
    // setting it, two overlapping runs sum their changes.
    const float diff = target - globalLight->intensity;
    float elapsed = 0.f;
    while (true) {
        // Fetched anew each frame, since the light may be gone after a wait.
        if (eng::GlobalLight* light = globalLight.get())
            light->intensity += diff * FrameTime(world());
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
        if (elapsed >= 1.f) break;
    }
}

eng::Routine Level_9::SetCameraBigger() {
    if (!cameraController) co_return;
    // Growth is measured against the original size, not the current one, so it stays even. A sixth
    // of it per second for about four seconds comes to two thirds: an original size of 6 is given
    // about 4 more.
    const float size0 = cameraController->GetOgSize();
    float elapsed = 0.f;
    while (true) {
        if (CameraController* controller = cameraController.get())
            controller->ChangeSizeWhenFixedLeftBottom(FrameTime(world()) * size0 / 6.f);
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
        if (elapsed >= 4.f) break;
    }
}

// ---- The pause ----------------------------------------------------------------------------

void Level_9::SetClockRunning(bool running) {
    // One switch for both the pause and the system error; whoever stops the clock also sets its
    // own flag, which DestroyLevel reads to know whether to start it again.
    world().clock().timeScale = running ? 1.0 : 0.0;
}

void Level_9::Pause() {
    // Only a fight under way pauses: not before the launch, not over an end screen.
    if (paused_ || frozen_ || !BossFight || !BossFight->activeSelf()) return;
    paused_ = true;
    SetClockRunning(false);
    if (eng::Canvas* layer = WiningCanvas.get()) layer->SetEnabled(true);
    SetActive(pausePanel, true);
}

void Level_9::Resume() {
    // Makes the call harmless when nothing is paused, which Restart relies on.
    if (!paused_) return;
    paused_ = false;
    SetActive(pausePanel, false);
    if (eng::Canvas* layer = WiningCanvas.get()) layer->SetEnabled(false);
    // The press on 继续 is not a move order.
    if (BasicPlayer* p = player.get()) p->IsMoving = false;
    SetClockRunning(true);
}

// Escape and the task bar's start button both toggle the pause while held. Their callbacks capture
// this level, so they have to be released before it goes; both endings and DestroyLevel do so.
void Level_9::HoldPauseKeys(bool hold) {
    TaskBar* bar = nullptr;
    if (levelManager)
        if (DesktopManager* desk = levelManager->deskManager.get()) bar = desk->taskBar.get();
    if (hold) {
        escape_.Hold(world(), [this] { TogglePause(); });
        if (bar) bar->SetStartOverride([this] { TogglePause(); }, this);
    } else {
        escape_.Release();
        if (bar) bar->ClearStartOverride();
    }
}

void Level_9::TogglePause() {
    if (paused_)
        Resume();
    else
        Pause();
}

// ---- The end ------------------------------------------------------------------------------

void Level_9::Wining() {
    // Released first, so that neither key can bring the pause panel over the victory screen.
    HoldPauseKeys(false);
    Play("Victory");
    if (eng::Canvas* layer = WiningCanvas.get()) layer->SetEnabled(true);
    SetActive(winingObj, true);
    SetActive(BossFight, false);
}

void Level_9::Restart() {
    // Has to come before the rest: it hides the pause panel, but also switches the shared layer
    // off and the clock on, both of which the lines below set the other way.
    Resume();
    HoldPauseKeys(false);
    // The fight stands still behind the system error: what was on its way stays where it was.
    frozen_ = true;
    SetClockRunning(false);
    SetActive(systemError, true);
    if (eng::Canvas* layer = WiningCanvas.get()) layer->SetEnabled(true);
    SetActive(BossFight, false);
    Play("Crash");
    if (eng::GameObject* screen = systemError.get())
        for (eng::Button* button : screen->GetComponentsInChildren<eng::Button>()) {
            // Cleared first, so that one press starts one reboot however often this screen has
            // been set up.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(eng::Delegate<>(this, &Level_9::StartReboot));
            break;  // the screen's one button
        }
}

void Level_9::StartReboot() {
    SetActive(systemError, false);
    // The machine goes down: what is left of the fight stops for good, and the clock runs for
    // the reboot's animation.
    StopAllRoutines();
    isFollow = false;
    // These are searched for under the level's canvas and switched off one by one, since they
    // would move again once the clock runs.
    if (eng::Canvas* layer = canvas.get()) {
        for (BossEnemy* boss : layer->gameObject().GetComponentsInChildren<BossEnemy>())
            boss->gameObject().SetActive(false);
        for (BossBullet* shot : layer->gameObject().GetComponentsInChildren<BossBullet>())
            shot->gameObject().SetActive(false);
    }
    frozen_ = false;
    SetClockRunning(true);
    // Started after StopAllRoutines, which would otherwise end it too.
    StartRoutine(Reboot());
}

eng::Routine Level_9::Reboot() {
    auto setAlpha = [this](float alpha) {
        if (eng::FadeGroup* fade = RebootFadeGroup.get()) fade->alpha = alpha;
    };
    auto setSpin = [this](float degrees) {
        if (eng::RectTransform* icon = rebootIconTrans.get()) {
            glm::vec3 e = icon->localEulerAngles();
            icon->SetLocalEulerAngles({e.x, e.y, degrees});
        }
    };
    float elapsed = 0.f;
    setAlpha(0.f);
    co_await eng::NextFrame();
    elapsed += FrameTime(world());
    // The fade takes 0.3 seconds: at 0.15 the alpha is 0.5. The loop stops short of the end, so
    // the full value is set after it.
    while (elapsed < 0.3f) {
        setAlpha(elapsed / 0.3f);
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
    }
    setAlpha(1.f);
    co_await eng::Seconds(0.5);
    // The icon turns once a second, eased at both ends, three times.
    elapsed = 0.f;
    while (elapsed < 3.f) {
        // Within each second the cosine runs from 1 to -1, so the angle goes from 0 through -180
        // at the half to nearly -360, where the next turn begins at 0 without a visible jump.
        setSpin(
            static_cast<float>((std::cos(kPi * std::fmod(double(elapsed), 1.0)) - 1.0) * 180.0));
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
    }
    setSpin(0.f);
    co_await eng::Seconds(0.5);
    Play("Start");
    // Loads this same level by its own id, so the fight begins anew from its icon.
    if (LevelManager* manager = levelManager.get()) manager->LoadLevelById(kLevelId);
}

void Level_9::DestroyLevel() {
    // The level's routines end with it now, not at the end of the frame: a zoom or a light
    // change still under way must not touch the camera it is about to restore.
    StopAllRoutines();
    // A level left while paused or frozen would otherwise leave the world's clock stopped for the
    // next one.
    if (paused_ || frozen_) SetClockRunning(true);
    paused_ = frozen_ = false;
    HoldPauseKeys(false);
    if (DesktopManager* desk = levelManager ? levelManager->deskManager.get() : nullptr)
        for (auto& handle : desk->applications)
            if (App* app = handle.get()) app->gameObject().SetActive(true);
    if (eng::Camera* cam = MainCamera()) cam->SetClearMode(ogFlags);
    if (CameraController* controller = cameraController.get())
        controller->BackToOgSizeWhenFixedLeftTop();
    // Written after the size is reset, so the saved position stands whatever that reset did to the
    // camera.
    if (eng::Camera* cam = MainCamera()) cam->transform().SetPosition(ogCamPosition);
    if (levelManager)
        if (BackGroundController* background = levelManager->backGroundController.get())
            background->ResetToDefault();
    // The base clean-up comes last, while the steps above still need the level's handles.
    BasicLevel::DestroyLevel();
}

}  // namespace game
