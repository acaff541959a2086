/*
 * Runs level 3, where the desktop icon only opens a launcher and the launcher's button starts the
 * game. The launch routine waits, checks the settings and shows the game's picture; it then either
 * fills the completion panel or plays the crash and calls Quit. Quit resets the level so that the
 * player can try again, while a success leaves IsLaunched set and the picture on screen.
 */
#include "game/levels/Level3.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/levels/LevelSteps.hpp"
#include "game/levels/SettingsCheck.hpp"

namespace game {

// ---- Set-up -------------------------------------------------------------------------------

void Level3::Awake() {
    BasicLevel::Awake();
    // The launcher's layer, like every UI layer, is drawn and hit through the main camera.
    if (CompletePlate* plate = completePlate.get(); plate && plate->button)
        plate->button->onClick.AddListener(eng::Delegate<>(this, &BasicLevel::OnCompleteLevel));
    if (LaunchMenu* menu = launchMenu.get(); menu && menu->LaunchButton)
        menu->LaunchButton->onClick.AddListener(eng::Delegate<>(this, &Level3::LaunchGame));
    Reset();
}

void Level3::Reset() {
    // Clearing the flag is what lets the launcher's button work again after a crash.
    IsLaunched = false;
    if (eng::Image* picture = gameImage.get()) picture->SetEnabled(false);
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(false);
    // The launcher closes too, so another attempt starts from the desktop icon.
    if (LaunchMenu* menu = launchMenu.get()) menu->UnShow();
}

void Level3::Init(LevelManager* manger) {
    BasicLevel::Init(manger);
    if (!manger) return;
    if (ExplorerManager* explorer = manger->explorerManager.get()) explorer->ShowTiebaById(2);
    ChatManager* chat = manger->chatManager.get();
    if (chat && chat->ChatController) chat->ChatController->Show();
    if (chat) chat->StartShowMessageSegment(4);
}

void Level3::Update() {
    // The whole time spent in the level, chat included; never paused.
    LaunchTime += static_cast<float>(world().deltaTime());
}

// ---- Installing and opening the game ------------------------------------------------------

void Level3::OnHyperLinkClick(const std::string& link) {
    if (link != kGameLink) return;
    // Unlike level 2, this passes no warning dialog and no settings record of its own; the check
    // reads the settings from the first application.
    LevelSteps::InstallGame(*this, kGameAppId, BasicDelegate(this, &Level3::OpenLaunchMenu));
}

void Level3::OpenLaunchMenu() {
    // IsLaunched is not looked at here, so the icon can open the launcher at any time, even after
    // a success.
    if (LaunchMenu* menu = launchMenu.get()) menu->Show();
}

// ---- Launching ----------------------------------------------------------------------------

void Level3::LaunchGame() {
    if (IsLaunched) return;  // cleared only by a crash: after a success the game keeps running
    // Set before the routine starts, so clicks during the start delay cannot begin a second
    // launch.
    IsLaunched = true;
    StartRoutine(ShowBlackScreen());
}

eng::Routine Level3::ShowBlackScreen() {
    co_await eng::Seconds(kStartDelay);
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(true);
    // Judged after the delay, so a setting changed within half a second of the click still counts.
    // The picture is shown either way, as a crashing game must be seen to start.
    const bool success = CheckLevelSuccess();
    if (eng::Image* picture = gameImage.get()) picture->SetEnabled(true);

    if (success) {
        co_await eng::Seconds(1.0);
        AddStatistics();
        if (CompletePlate* plate = completePlate.get()) plate->StartAppear();
        co_return;  // the game's picture stays, and the launcher under it
    }

    // The game dies at once: its picture for a moment, long enough to be seen, then the
    // machine's shut-down sound.
    co_await eng::Seconds(kCrashFlash);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfxByName("ShutDown");
    Quit();
}

// ---- The check ----------------------------------------------------------------------------

bool Level3::CheckLevelSuccess() {
    return SettingsCheck::CompatModeAndAdmin(GetFirstApp(), CorrectSetting);
}

// ---- The crash ----------------------------------------------------------------------------

void Level3::Quit() {
    // The joke runs as a routine of its own, so the count and the reset below happen at once
    // instead of waiting for it.
    StartRoutine(WaitAndShowPet(0.5f, 3.f, glm::vec3(0.f),
                                "此程序可能没有正常运行。<br>请联系你的软件提供商获取在此版本系统上"
                                "运行的最新版本。<br>哈哈，开个玩笑，你肯定联系不到。"));
    // Reset does not clear this count, so the completion panel reports the crashes of all
    // attempts.
    ++ErrorCount;
    Reset();
}

// ---- The success --------------------------------------------------------------------------

void Level3::AddStatistics() {
    CompletePlate* plate = completePlate.get();
    if (!plate) return;
    // Icons are matched to rows by position, 0 to 4. Time and crashes are real figures, the third
    // and fifth rows are random, and the fourth is fixed text.
    auto icon = [this](size_t k) { return LevelSteps::IconAt(contentIcons, k); };
    eng::Random& random = world().random();
    plate->AddContent(icon(0), "耗费了   " + GetTimeStrByFloat(LaunchTime));
    plate->AddContent(icon(1), "出现了   " + std::to_string(ErrorCount) + "次闪退");
    plate->AddContent(icon(2), "收集了   " + std::to_string(random.Range(100, 200)) + "个瓶盖");
    plate->AddContent(icon(3), "找到了   0个爸爸");
    plate->AddContent(icon(4), "回忆了   " + std::to_string(random.Range(2, 6)) + "%的童年");
}

void Level3::OnCompleteLevel() {
    if (LevelManager* manager = levelManager.get()) manager->LoadLevelById(4);
}

}  // namespace game
