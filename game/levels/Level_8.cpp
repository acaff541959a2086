#include "game/levels/Level_8.hpp"

#include "engine/core/World.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/browser/patchHomeController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// ---- Set-up -------------------------------------------------------------------------------

void Level_8::Awake() {
    BasicLevel::Awake();
    if (Warn* dialog = warn.get(); dialog && dialog->button)
        dialog->button->onClick.AddListener(eng::Delegate<>(this, &Level_8::Quit));
    // The launcher's layer, like every UI layer, is drawn and hit through the main camera.
    if (CompletePlate* plate = completePlate.get(); plate && plate->button)
        plate->button->onClick.AddListener(eng::Delegate<>(this, &BasicLevel::OnCompleteLevel));
    if (LaunchMenu* menu = launchMenu.get(); menu && menu->LaunchButton)
        menu->LaunchButton->onClick.AddListener(eng::Delegate<>(this, &Level_8::LaunchGame));
    // This game's error box casts its shadow; a click beside the box makes it flash.
    if (Warn* dialog = warn.get()) dialog->EnableShadow();
    Reset();
}

void Level_8::Reset() {
    if (eng::GameObject* error = ErrorBackGroundObj.get()) error->SetActive(false);
    if (Warn* dialog = warn.get()) dialog->UnShowWarn();
    IsLaunched = false;
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(false);
    if (LaunchMenu* menu = launchMenu.get()) menu->UnShow();
    if (eng::Image* picture = gameImage.get()) picture->SetEnabled(false);
    if (eng::Image* bar = LoadingBar.get()) bar->fillAmount = 0.f;
    if (eng::Label* label = LoadingText.get()) label->SetText("");
}

void Level_8::Init(LevelManager* manger) {
    BasicLevel::Init(manger);
    if (!manger) return;
    if (ExplorerManager* explorer = manger->explorerManager.get()) {
        explorer->ShowTiebaById(kForumPost);
        explorer->AddPatchHomeController();
        // Nothing counts as downloaded (a fresh site makes its rows on its first frame anyway).
        if (patchHomeController* site = explorer->GetPatchHomeController())
            site->AllClearToUndownload();
        explorer->AddPageById(kOwnPage);
    }
    if (ChatManager* chat = manger->chatManager.get()) {
        chat->ShowChat();
        chat->StartShowMessageSegment(kFirstSegment);
    }
}

void Level_8::Update() {
    // The whole time spent in the level, chat included; never paused.
    LaunchTime += static_cast<float>(world().deltaTime());
}

// ---- Installing and opening the game ------------------------------------------------------

void Level_8::OnHyperLinkClick(const std::string& link) {
    if (link != kGameLink) return;
    LevelSteps::InstallGame(*this, kGameAppId, BasicDelegate(this, &Level_8::OpenLaunchMenu),
                            warn.get(), startSetting);
}

void Level_8::OpenLaunchMenu() {
    if (LaunchMenu* menu = launchMenu.get()) menu->Show();
}

// ---- Loading ------------------------------------------------------------------------------

void Level_8::LaunchGame() {
    if (IsLaunched) return;  // cleared only by Quit: after a success the city keeps running
    IsLaunched = true;
    StartRoutine(LoadingGame());
}

void Level_8::SetTextByPercent(float beforePercent, float percent) {
    for (const auto& entry : LoadingTextList) {
        if (entry.Percent < beforePercent) continue;
        // The first threshold not yet behind the bar: its text shows once the bar reaches it.
        if (entry.Percent <= percent)
            if (eng::Label* label = LoadingText.get()) label->SetText(entry.text);
        return;
    }
}

void Level_8::Advance(float& progress, float rate) {
    const float step = static_cast<float>(world().deltaTime()) * rate;
    SetTextByPercent(progress, progress + step);
    progress += step;
    if (eng::Image* bar = LoadingBar.get()) bar->fillAmount = progress;
}

LoadingPhase Level_8::Phase(int k) const {
    if (k >= 0 && size_t(k) < LoadingPhases.size()) return LoadingPhases[size_t(k)];
    return kDefaultPhases[k < 0 ? 0 : (k < kPhases ? k : kPhases - 1)];
}

int Level_8::CheckAfterPhase(int k, const PropertySetting* setting,
                             const patchHomeController* site) const {
    auto downloaded = [site](int file) { return site && site->CheckIfDownload(file); };
    switch (k) {
        case 0:  // the settings: compatibility with its system first, then the resolution
            if (!setting || setting->IsCompatibility != CorrectSetting.IsCompatibility ||
                setting->compatMode != CorrectSetting.compatMode)
                return kWarnCompatibility;
            if (setting->IsLowResolution != CorrectSetting.IsLowResolution) return kWarnResolution;
            return -1;
        case 1:
            return downloaded(kDisplayDriverFile) ? -1 : kWarnDisplayDriver;
        case 2:
            return downloaded(kSoundDriverFile) ? -1 : kWarnSoundDriver;
        default:
            return -1;
    }
}

eng::Routine Level_8::LoadingGame() {
    co_await eng::Seconds(kStartDelay);
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(true);
    // The site as it is now (should the player close its page meanwhile, the files count as
    // missing) and the game's own record, which the property dialog writes into.
    eng::Handle<patchHomeController> site;
    if (levelManager && levelManager->explorerManager)
        site = levelManager->explorerManager->GetPatchHomeController();
    const App* app = GetFirstApp();
    const PropertySettingPtr setting = app ? app->proertySetting : nullptr;

    float p = 0.f;
    Advance(p, Phase(0).rate);
    co_await eng::NextFrame();
    for (int k = 0; k < kPhases - 1; ++k) {
        const LoadingPhase phase = Phase(k);
        float t = 0.f;
        while ((t += static_cast<float>(world().deltaTime())) < phase.seconds) {
            Advance(p, phase.rate);
            co_await eng::NextFrame();
        }
        if (const int warning = CheckAfterPhase(k, setting.get(), site.get()); warning >= 0) {
            Fail(warning);
            co_return;
        }
        if (k + 1 < kPhases - 1) {
            Advance(p, Phase(k + 1).rate);
            co_await eng::NextFrame();
        }
    }
    // The last phase starts in the frame of the last check and runs to the full bar.
    while (p < 1.f) {
        Advance(p, Phase(kPhases - 1).rate);
        co_await eng::NextFrame();
    }
    co_await eng::Seconds(kFullPause);
    if (eng::Image* picture = gameImage.get()) picture->SetEnabled(true);
    co_await eng::Seconds(kPanelDelay);
    AddStatistics();
    if (CompletePlate* plate = completePlate.get()) plate->StartAppear();
}

// ---- The failure --------------------------------------------------------------------------

void Level_8::Fail(int position) {
    Warn* dialog = warn.get();
    if (dialog && warnSo)
        if (const WarnData* data = warnSo->GetWarnData(position)) dialog->SetWarn(*data);
    if (eng::GameObject* error = ErrorBackGroundObj.get()) error->SetActive(true);
    // The bar and its text stay where they stopped until the player acknowledges.
    if (dialog) dialog->ShowWarn();
}

void Level_8::Quit() {
    ++ErrorCount;
    // The crash takes every download with it: the files must be fetched again.
    if (levelManager && levelManager->explorerManager)
        if (patchHomeController* site = levelManager->explorerManager->GetPatchHomeController())
            site->AllClearToUndownload();
    Reset();
}

// ---- The success --------------------------------------------------------------------------

void Level_8::AddStatistics() {
    CompletePlate* plate = completePlate.get();
    if (!plate) return;
    auto icon = [this](size_t k) { return LevelSteps::IconAt(contentIcons, k); };
    plate->AddContent(icon(0), "耗费了   " + GetTimeStrByFloat(LaunchTime));
    plate->AddContent(icon(1), "出现了   " + std::to_string(ErrorCount) + "次闪退");
    plate->AddContent(icon(2), "解决了   刁民投诉");
    plate->AddContent(icon(3), "处理了   污水排放");
    plate->AddContent(icon(4), "恭喜你，这是最后一关了");
}

void Level_8::OnCompleteLevel() {
    if (LevelManager* manager = levelManager.get()) manager->LoadLevelById(kNextLevel);
}

}  // namespace game
