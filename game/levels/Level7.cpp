#include "game/levels/Level7.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/World.hpp"
#include "engine/widgets/Button.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/browser/patchHomeController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/levels/SettingsCheck.hpp"
#include "game/levels/SystemCrash.hpp"

namespace game {

namespace {

// Every nuclear button at the same alpha; whether they take clicks is set apart.
void SetButtonsAlpha(const std::vector<eng::Handle<eng::FadeGroup>>& buttons, float alpha) {
    for (const auto& button : buttons)
        if (eng::FadeGroup* group = button.get()) group->alpha = alpha;
}

// The first button's alpha and whether it takes clicks (they all go alike).
std::pair<float, bool> ButtonsAlpha(const std::vector<eng::Handle<eng::FadeGroup>>& buttons) {
    for (const auto& button : buttons)
        if (const eng::FadeGroup* group = button.get())
            return {group->alpha, group->blocksRaycasts};
    return {1.f, false};
}

void SetButtonsClickable(const std::vector<eng::Handle<eng::FadeGroup>>& buttons, bool on) {
    for (const auto& button : buttons)
        if (eng::FadeGroup* group = button.get()) group->blocksRaycasts = on;
}

eng::Button* ButtonOn(const eng::Handle<eng::GameObject>& object) {
    eng::GameObject* go = object.get();
    return go ? go->GetComponent<eng::Button>() : nullptr;
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------

void Level7::Awake() {
    BasicLevel::Awake();
    // The launcher's layer, like every UI layer, is drawn and hit through the main camera.
    if (CompletePlate* plate = completePlate.get(); plate && plate->button)
        plate->button->onClick.AddListener(eng::Delegate<>(this, &BasicLevel::OnCompleteLevel));
    if (LaunchMenu* menu = launchMenu.get(); menu && menu->LaunchButton)
        menu->LaunchButton->onClick.AddListener(eng::Delegate<>(this, &Level7::LaunchGame));
    for (const auto& group : buttonCGList)
        if (eng::FadeGroup* g = group.get())
            if (eng::Button* button = g->GetComponent<eng::Button>())
                button->onClick.AddListener(eng::Delegate<>(this, &Level7::OnNuclearButtonClick));
    Reset();
}

void Level7::Reset() {
    // The buttons go invisible and cannot be pressed.
    for (const auto& button : buttonCGList)
        if (eng::FadeGroup* group = button.get()) {
            group->alpha = 0.f;
            group->blocksRaycasts = false;
        }
    SystemCrash::SetGroup(RebootFadeGroup.get(), 0.f, false);
    if (eng::GameObject* screen = systemError.get()) screen->SetActive(false);
    IsLaunched = false;
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(false);
    if (eng::Image* boom = boomImage.get()) boom->SetEnabled(false);
    if (LaunchMenu* menu = launchMenu.get()) menu->UnShow();
    if (eng::GameObject* game = gameImageObj.get()) game->SetActive(false);
    if (eng::FadeGroup* black = BlackScreenCG.get()) black->alpha = 1.f;
    // The blue screen's button does nothing until a count has reached 100% again.
    if (eng::Button* button = ButtonOn(systemError)) button->onClick.RemoveAllListeners();
}

void Level7::Init(LevelManager* manger) {
    BasicLevel::Init(manger);
    if (!manger) return;
    if (ExplorerManager* explorer = manger->explorerManager.get()) {
        explorer->ShowTiebaById(kForumPostId);
        explorer->AddPatchHomeController();
        // Nothing on the site is downloaded yet.
        if (patchHomeController* site = explorer->GetPatchHomeController())
            site->AllClearToUndownload();
        explorer->AddPageById(kTipsPageId);
    }
    if (ChatManager* chat = manger->chatManager.get()) {
        chat->ShowChat();
        chat->StartShowMessageSegment(kFirstSegmentId);
    }
}

void Level7::Update() {
    // The whole time spent in the level, chat included; never paused.
    LaunchTime += static_cast<float>(world().deltaTime());
}

patchHomeController* Level7::Site() const {
    ExplorerManager* explorer = levelManager ? levelManager->explorerManager.get() : nullptr;
    return explorer ? explorer->GetPatchHomeController() : nullptr;
}

// ---- Installing and opening the game ------------------------------------------------------

void Level7::OnHyperLinkClick(const std::string& link) {
    if (link != kGameLink || CheckIfAppExist(kGameAppId)) return;
    AddApps();
    if (App* app = GetAppById(kGameAppId))
        app->LaunchAddListener(BasicDelegate(this, &Level7::OpenLaunchMenu));
}

void Level7::OpenLaunchMenu() {
    if (LaunchMenu* menu = launchMenu.get()) menu->Show();
}

// ---- Launching ----------------------------------------------------------------------------

void Level7::LaunchGame() {
    if (IsLaunched) return;  // cleared only by Quit: after a success the game keeps running
    IsLaunched = true;
    StartRoutine(ShowBlackScreen());
}

eng::Routine Level7::ShowBlackScreen() {
    co_await eng::Seconds(kStartDelay);
    if (eng::GameObject* game = gameImageObj.get()) game->SetActive(true);
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(true);

    if (!CheckLevelSuccess_1()) {
        // The game dies at once: its picture for a moment, long enough to be seen, then the
        // machine's shut-down sound as on the other crashing game.
        co_await eng::Seconds(kCrashFlash);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfxByName("ShutDown");
        Quit();
        co_return;
    }

    // The silo's buttons come up, pressable from the first frame of their fade.
    co_await eng::Seconds(kButtonsDelay);
    SetButtonsAlpha(buttonCGList, 0.f);
    SetButtonsClickable(buttonCGList, true);
    // A press ends the fade-in where it is: from then on they only fade out.
    auto pressed = [this] { return !ButtonsAlpha(buttonCGList).second; };
    float t = 0.f;
    do {
        SetButtonsAlpha(buttonCGList, t / kButtonsFadeIn);
        co_await eng::NextFrame();
        if (pressed()) co_return;
        t += float(world().deltaTime());
    } while (t < kButtonsFadeIn);
    SetButtonsAlpha(buttonCGList, 1.f);
    // The game's picture, the launcher and the buttons stay until a button is pressed.
}

bool Level7::CheckLevelSuccess_1() {
    return SettingsCheck::CompatModeAndAdmin(GetFirstApp(), CorrectSetting);
}

// ---- The nuclear buttons ------------------------------------------------------------------

void Level7::OnNuclearButtonClick() {
    StartRoutine(ShowBlueScreenOrSuccess());
}

eng::Routine Level7::ShowBlueScreenOrSuccess() {
    // No second press: the buttons stop taking clicks at once and fade away.
    SetButtonsClickable(buttonCGList, false);
    const float from = ButtonsAlpha(buttonCGList).first;  // less when pressed while fading in
    float t = 0.f;
    do {
        SetButtonsAlpha(buttonCGList, from * (1.f - t / kButtonsFadeOut));
        co_await eng::NextFrame();
        t += float(world().deltaTime());
    } while (t < kButtonsFadeOut);

    // Downloads made while the buttons showed still count.
    if (CheckLevelSuccess_2()) {
        if (eng::Image* boom = boomImage.get()) boom->SetEnabled(true);
        co_await eng::Seconds(kBoomHold);
        AddStatistics();
        if (CompletePlate* plate = completePlate.get()) plate->StartAppear();
        co_return;
    }
    co_await eng::Seconds(kBlueScreenDelay);
    co_await SystemCrash::CountToHundred(world(), systemError, CompletePercentText,
                                         eng::Delegate<>(this, &Level7::StartReboot));
}

bool Level7::CheckLevelSuccess_2() {
    const patchHomeController* site = Site();
    return site && site->CheckIfDownload(kDriverFileId) && site->CheckIfDownload(kUpdateFileId) &&
           !site->CheckIfDownload(kWrongFileId);
}

// ---- The failure --------------------------------------------------------------------------

void Level7::StartReboot() {
    if (eng::GameObject* screen = systemError.get()) screen->SetActive(false);
    StartRoutine(Reboot());
}

eng::Routine Level7::Reboot() {
    // The reboot screen comes up at once, over everything of the launch overlay.
    SystemCrash::SetGroup(RebootFadeGroup.get(), 1.f, true);
    co_await eng::Seconds(kRebootHold);

    // The icon spins once a second while it goes once round a circle of radius y0 about its
    // anchor in three seconds, clockwise from the top.
    eng::RectTransform* icon = rebootIconTrans.get();
    const glm::vec2 rest = icon ? icon->anchoredPosition() : glm::vec2(0.f);
    auto place = [this](float z, glm::vec2 at) {
        if (eng::RectTransform* rt = rebootIconTrans.get()) {
            glm::vec3 euler = rt->localEulerAngles();
            euler.z = z;
            rt->SetLocalEulerAngles(euler);
            rt->SetAnchoredPosition(at);
        }
    };
    constexpr float kTurn = 2.f * 3.14159265358979f;
    float t = 0.f;
    do {
        const float a = kTurn * t / kRebootCircle;
        place(t * 360.f, {rest.y * std::sin(a), rest.y * std::cos(a)});
        co_await eng::NextFrame();
        t += float(world().deltaTime());
    } while (t < kRebootCircle);
    co_await eng::Seconds(kRebootHold);

    // The desktop comes back from under the whole overlay.
    if (eng::GameObject* game = gameImageObj.get()) game->SetActive(false);
    if (LaunchMenu* menu = launchMenu.get()) menu->UnShow();
    co_await SystemCrash::FadeOff(world(), BlackScreenCG);
    place(0.f, rest);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfxByName("Start");
    StartRoutine(WaitAndShowPet(0.5f, 5.f, glm::vec3(0.f), SystemCrash::kRebootHint));
    Quit();
}

void Level7::Quit() {
    ++ErrorCount;
    Reset();
    if (patchHomeController* site = Site()) site->AllClearToUndownload();
}

// ---- The success --------------------------------------------------------------------------

void Level7::AddStatistics() {
    CompletePlate* plate = completePlate.get();
    if (!plate) return;
    // Five icons are authored; a shorter list shows plain rows rather than failing.
    auto icon = [this](size_t k) {
        return k < contentIcons.size() ? contentIcons[k] : ContentIcon{};
    };
    eng::Random& random = world().random();
    plate->AddContent(icon(0), "耗费了   " + GetTimeStrByFloat(LaunchTime));
    plate->AddContent(icon(1), "出现了   " + std::to_string(ErrorCount) + "次闪退");
    plate->AddContent(icon(2), "引爆了   1个核弹");
    plate->AddContent(icon(3), "遭遇了   " + std::to_string(random.Range(20, 60)) + "个道德抉择");
    plate->AddContent(icon(4), "回忆了   " + std::to_string(random.Range(2, 7)) + "%的童年");
}

void Level7::OnCompleteLevel() {
    if (LevelManager* manager = levelManager.get()) manager->LoadLevelById(8);
}

}  // namespace game
