/*
 * Runs level 2 as a loop of attempts. The chat link installs the game, its icon calls LaunchGame,
 * and the launch routine asks CheckLevelSuccess how to end. A wrong setting fills the warning
 * dialog, whose button calls Quit and makes the game launchable again; right settings fill the
 * completion panel, whose button leads to the next level. DisplayModeLaunch does the visual work
 * on the parts this class hands it, while IsLaunched keeps launches from overlapping.
 */
#include "game/levels/Level2.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CameraViewLayer.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/input/CameraController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// ---- Set-up -------------------------------------------------------------------------------

void Level2::Awake() {
    BasicLevel::Awake();
    Reset();
    if (Warn* dialog = warn.get(); dialog && dialog->button)
        dialog->button->onClick.AddListener(eng::Delegate<>(this, &Level2::Quit));
    // Bound through the base class's member pointer; the method is virtual, so the click reaches
    // this class's override.
    if (CompletePlate* plate = completePlate.get(); plate && plate->button)
        plate->button->onClick.AddListener(eng::Delegate<>(this, &BasicLevel::OnCompleteLevel));
}

void Level2::Reset() {
    IsLaunched = false;
    DisplayModeLaunch::Reset(LaunchParts());
}

DisplayModeLaunch::Parts Level2::LaunchParts() const {
    // The values go in by position. The first three are all image handles, so swapping two of them
    // would still compile and show the wrong picture.
    return {BlackScreenImage, gameImage, successImage, canvas, blackBackGroundCanvas, warn};
}

void Level2::Init(LevelManager* manger) {
    BasicLevel::Init(manger);
    if (!manger) return;
    CameraController* control = CameraControl();
    // Prefers the camera that the controller holds; the world's main camera is used when there is
    // no controller or it has no camera set.
    DisplayModeLaunch::BindLaunchLayer(LaunchParts(), control && control->Camera
                                                          ? control->Camera.get()
                                                          : eng::Camera::Main(world()));
    if (ExplorerManager* explorer = manger->explorerManager.get()) explorer->ShowTiebaById(1);
    if (ChatManager* chat = manger->chatManager.get()) {
        if (chat->ChatController) chat->ChatController->Show();
        chat->StartShowMessageSegment(2);
    }
}

void Level2::Update() {
    // The whole time spent in the level, chat included; never paused.
    LaunchTime += static_cast<float>(world().deltaTime());
}

// ---- Installing the game ------------------------------------------------------------------

void Level2::OnHyperLinkClick(const std::string& link) {
    if (link != kGameLink) return;
    // The icon shares startSetting: what the property dialog saves lands in the level's record.
    LevelSteps::InstallGame(*this, kGameAppId, BasicDelegate(this, &Level2::LaunchGame), warn.get(),
                            startSetting);
}

// ---- Launching ----------------------------------------------------------------------------

void Level2::LaunchGame() {
    if (IsLaunched) return;  // cleared only by Quit: after a success the game stays launched
    // Set before the routine starts, so a second click on the icon during the launch returns at
    // the guard above.
    IsLaunched = true;
    StartRoutine(ShowBlackScreen());
}

eng::Routine Level2::ShowBlackScreen() {
    // The check is passed as a callback, so the settings are judged when Play calls it, not as
    // they stood when the icon was clicked.
    return DisplayModeLaunch::Play(
        LaunchParts(), world(), CameraControl(), [this] { return CheckLevelSuccess(); },
        [this] {
            // The rows are added before the panel starts to appear.
            AddStatistics();
            if (CompletePlate* plate = completePlate.get()) plate->StartAppear();
        });
}

// ---- The check ----------------------------------------------------------------------------

bool Level2::CheckLevelSuccess() {
    const App* app = GetFirstApp();
    // The mode and every other field are not judged.
    const int failure = DisplayModeLaunch::FirstWrongField(
        app ? app->proertySetting.get() : nullptr, CorrectSetting);
    // A negative result means that no judged field differs. Zero is already a failure, and the
    // number picks the warning to show.
    if (failure < 0) return true;
    DisplayModeLaunch::SetWarning(LaunchParts(), warnSo.get(), failure);
    return false;
}

// ---- The failure --------------------------------------------------------------------------

void Level2::Quit() {
    // Reset leaves ErrorCount and LaunchTime alone, so they run across attempts: two acknowledged
    // failures and then a success report 2 errors.
    ++ErrorCount;
    if (CameraController* control = CameraControl()) control->BackToOgSizeWhenFixedLeftTop();
    Reset();
}

// ---- The success --------------------------------------------------------------------------

void Level2::AddStatistics() {
    CompletePlate* plate = completePlate.get();
    if (!plate) return;
    auto icon = [this](size_t k) { return LevelSteps::IconAt(contentIcons, k); };
    // Rows take contentIcons by position, 0 to 4. The first two report the player's time and
    // errors; the other three are random numbers drawn when the panel is filled.
    eng::Random& random = world().random();
    plate->AddContent(icon(0), "耗费了   " + GetTimeStrByFloat(LaunchTime));
    plate->AddContent(icon(1), "弹出了   " + std::to_string(ErrorCount) + "次报错");
    plate->AddContent(icon(2), "建造了   " + std::to_string(random.Range(20, 40)) + "座磨坊");
    plate->AddContent(icon(3), "轮种了   " + std::to_string(random.Range(200, 600)) + "片农田");
    plate->AddContent(icon(4), "回忆了   " + std::to_string(random.Range(5, 10)) + "%的童年");
}

void Level2::OnCompleteLevel() {
    if (LevelManager* manager = levelManager.get()) manager->LoadLevelById(3);
}

}  // namespace game
