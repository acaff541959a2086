#include "game/levels/Level6.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/browser/patchHomeController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/levels/SystemCrash.hpp"

namespace game {

namespace {

void PlaySfx(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfxByName(name);
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------

void Level6::Awake() {
    BasicLevel::Awake();
    Reset();
    if (CompletePlate* plate = completePlate.get(); plate && plate->button)
        plate->button->onClick.AddListener(eng::Delegate<>(this, &BasicLevel::OnCompleteLevel));
    if (eng::Button* button = BlackScreenButton.get())
        button->onClick.AddListener(eng::Delegate<>(this, &Level6::OnBlackScreenClick));
}

void Level6::Reset() {
    for (auto& panel : panelFadeGroups)
        SystemCrash::SetGroup(panel.get(), 0.f, false);
    SystemCrash::SetGroup(RebootFadeGroup.get(), 0.f, false);
    if (eng::FadeGroup* whole = WholeFadeGroup.get()) whole->alpha = 1.f;
    if (eng::GameObject* box = systemError.get()) box->SetActive(false);
    IsLaunched = false;
    if (eng::Image* picture = successImage.get()) picture->SetEnabled(false);
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(false);
}

void Level6::Init(LevelManager* manger) {
    BasicLevel::Init(manger);
    if (!manger) return;
    if (ExplorerManager* explorer = manger->explorerManager.get()) {
        explorer->ShowTiebaById(5);
        // Opens the download site: nothing on it is downloaded yet.
        if (patchHomeController* site = explorer->GetPatchHomeController())
            site->AllClearToUndownload();
        explorer->AddPageById(kTipsPageId);
    }
    if (ChatManager* chat = manger->chatManager.get()) {
        chat->ShowChat();
        chat->StartShowMessageSegment(11);
    }
}

void Level6::Update() {
    // The whole time spent in the level, chat included; never paused.
    LaunchTime += static_cast<float>(world().deltaTime());
}

patchHomeController* Level6::Site() const {
    ExplorerManager* explorer = levelManager ? levelManager->explorerManager.get() : nullptr;
    return explorer ? explorer->GetPatchHomeController() : nullptr;
}

// ---- Installing the game ------------------------------------------------------------------

void Level6::OnHyperLinkClick(const std::string& link) {
    if (link != kGameLink || CheckIfAppExist(kGameAppId)) return;
    AddApps();
    if (App* app = GetAppById(kGameAppId))
        app->LaunchAddListener(BasicDelegate(this, &Level6::LaunchGame));
}

// ---- Launching ----------------------------------------------------------------------------

void Level6::LaunchGame() {
    if (IsLaunched) return;  // cleared only by Quit: after a success the game stays launched
    IsLaunched = true;
    StartRoutine(ShowBlackScreen());
}

void Level6::OnBlackScreenClick() {
    runCounter = runCounter + 1 >= kRunCounterWrap ? 0 : runCounter + 1;
}

eng::Routine Level6::ShowBlackScreen() {
    co_await eng::Seconds(0.5);
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(true);

    for (size_t i = 0; i < panelFadeGroups.size(); ++i) {
        eng::Handle<eng::FadeGroup> panel = panelFadeGroups[i];
        SystemCrash::SetGroup(panel.get(), 0.f, true);
        const int id = ++runCounter;  // a click from now on cuts this panel short

        // Fades in over a second; a click shows it whole at once.
        float t = 0.f;
        while (t < 1.f && id == runCounter) {
            t += float(world().deltaTime());
            if (eng::FadeGroup* group = panel.get()) group->alpha = std::min(t, 1.f);
            co_await eng::NextFrame();
        }
        if (eng::FadeGroup* group = panel.get()) group->alpha = 1.f;
        co_await eng::Seconds(0.5);

        // Fades out over half a second, unless a click has come meanwhile: then it just goes.
        t = 0.f;
        while (t < 0.5f && id == runCounter) {
            t += float(world().deltaTime());
            if (eng::FadeGroup* group = panel.get()) group->alpha = std::max(1.f - 2.f * t, 0.f);
            co_await eng::NextFrame();
        }
        SystemCrash::SetGroup(panel.get(), 0.f, false);
    }

    // Downloads made during the cut scene still count.
    if (CheckLevelSuccess()) {
        if (eng::Image* picture = successImage.get()) picture->SetEnabled(true);
        co_await eng::Seconds(1.0);
        AddStatistics();
        if (CompletePlate* plate = completePlate.get()) plate->StartAppear();
        co_return;
    }
    co_await eng::Seconds(1.0);

    // The system error: its button does nothing until the count has reached 100%.
    co_await SystemCrash::CountToHundred(world(), systemError, CompletePercentText,
                                         eng::Delegate<>(this, &Level6::StartReboot));
}

// ---- The check ----------------------------------------------------------------------------

bool Level6::CheckLevelSuccess() {
    const patchHomeController* site = Site();
    return site && site->CheckIfDownload(kRightFileId) && !site->CheckIfDownload(kWrongFileId);
}

// ---- The failure --------------------------------------------------------------------------

void Level6::StartReboot() {
    if (eng::GameObject* box = systemError.get()) box->SetActive(false);
    StartRoutine(Reboot());
}

eng::Routine Level6::Reboot() {
    // The reboot screen comes up over everything.
    SystemCrash::SetGroup(RebootFadeGroup.get(), 0.f, true);
    float t = 0.f;
    co_await eng::NextFrame();
    while (true) {
        t += float(world().deltaTime());
        if (t >= 0.3f) break;
        if (eng::FadeGroup* group = RebootFadeGroup.get()) group->alpha = t / 0.3f;
        co_await eng::NextFrame();
    }
    if (eng::FadeGroup* group = RebootFadeGroup.get()) group->alpha = 1.f;
    co_await eng::Seconds(0.5);

    // One turn a second, slow at the start and the end of each.
    auto spin = [this](float z) {
        if (eng::RectTransform* icon = rebootIconTrans.get()) {
            glm::vec3 euler = icon->localEulerAngles();
            euler.z = z;
            icon->SetLocalEulerAngles(euler);
        }
    };
    constexpr float kPi = 3.14159265358979f;
    t = 0.f;
    while (t < 3.f) {
        spin((std::cos(kPi * std::fmod(t, 1.f)) - 1.f) * 180.f);
        co_await eng::NextFrame();
        t += float(world().deltaTime());
    }
    spin(0.f);
    co_await eng::Seconds(0.5);

    // The desktop comes back from under the whole overlay.
    PlaySfx("Start");
    co_await SystemCrash::FadeOff(world(), WholeFadeGroup);
    StartRoutine(WaitAndShowPet(0.5f, 5.f, glm::vec3(0.f), SystemCrash::kRebootHint));
    Quit();
}

void Level6::Quit() {
    ++ErrorCount;
    if (patchHomeController* site = Site()) site->AllClearToUndownload();
    Reset();
}

// ---- The success --------------------------------------------------------------------------

void Level6::AddStatistics() {
    CompletePlate* plate = completePlate.get();
    if (!plate) return;
    // Five icons are authored; a shorter list shows plain rows rather than failing.
    auto icon = [this](size_t k) {
        return k < contentIcons.size() ? contentIcons[k] : ContentIcon{};
    };
    const int scenes = ErrorCount * (static_cast<int>(panelFadeGroups.size()) + 2);
    eng::Random& random = world().random();
    plate->AddContent(icon(0), "耗费了   " + GetTimeStrByFloat(LaunchTime));
    plate->AddContent(icon(1), "看到了   " + std::to_string(scenes) + "遍过场动画");
    plate->AddContent(icon(2), "重启了   " + std::to_string(ErrorCount) + "次电脑");
    plate->AddContent(icon(3), "收集了   " + std::to_string(random.Range(20, 50)) + "个可收集物");
    plate->AddContent(icon(4),
                      "遭遇了   " + std::to_string(random.Range(1000, 6000)) + "次门闩解谜");
}

void Level6::OnCompleteLevel() {
    if (LevelManager* manager = levelManager.get()) manager->LoadLevelById(7);
}

}  // namespace game
