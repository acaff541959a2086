/*
 * Runs the first puzzle as a chain of callbacks. Init opens the chat and listens for the ends of
 * its segments; the link in the chat installs the game and hooks LaunchGame to its icon;
 * LaunchGame starts the shared launch routine, which calls back here for the check and for either
 * outcome. After a failure the dialog's button leads to Quit, which makes a new launch possible;
 * after a success the panel's button leads to OnCompleteLevel. IsLaunched, LaunchTime and
 * ErrorCount carry the state between these calls.
 */
#include "game/levels/Level1.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/widgets/LayoutSystem.hpp"
#include "game/assistant/PetController.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/LevelManager.hpp"

namespace game {

// ---- Set-up -------------------------------------------------------------------------------

void Level1::Awake() {
    BasicLevel::Awake();
    if (Warn* dialog = warn.get()) {
        dialog->UnShowWarn();
        if (dialog->button)
            dialog->button->onClick.AddListener(eng::Delegate<>(this, &Level1::Quit));
    }
    // Hidden separately from its layer, because the launch enables the layer first: a picture left
    // on would give away the success before the check.
    if (eng::Image* picture = successImage.get()) picture->SetEnabled(false);
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(false);
    // OnCompleteLevel is virtual, so naming the base method still reaches this class's override.
    if (CompletePlate* plate = completePlate.get(); plate && plate->button)
        plate->button->onClick.AddListener(eng::Delegate<>(this, &BasicLevel::OnCompleteLevel));
}

void Level1::Init(LevelManager* manger) {
    BasicLevel::Init(manger);
    if (!manger) return;
    ChatManager* chat = Chat();
    if (chat && chat->ChatController) chat->ChatController->Show();
    if (ExplorerManager* explorer = manger->explorerManager.get()) explorer->ShowTiebaById(0);
    if (chat) {
        chat->StartShowMessageSegment(0, 0.5f);
        chat->AddOnMessageSegmentEnd(MessageDelegate(this, &Level1::OnMessageEnd));
        chat->AddOnMessageSegmentEnd(MessageDelegate(this, &Level1::Welcome));
    }
}

void Level1::Update() {
    // The whole time spent in the level, chat included; never paused.
    LaunchTime += static_cast<float>(world().deltaTime());
}

// ---- The chat -----------------------------------------------------------------------------

void Level1::Welcome(int segmentId) {
    (void)segmentId;  // whichever segment ends first
    ChatManager* chat = Chat();
    ChatController* window = chat ? chat->ChatController.get() : nullptr;
    if (window && window->ChatRectTrans)
        ShowPet(DesktopManager::GetRectBottomRightPosition(*window->ChatRectTrans),
                "您好，我是您的智能助手!<br>您收到了一条信息，请点击蓝色的选项以回复！", 20.f);
    // Taken off on the first call even when there was no chat window to point at, so the welcome
    // is tried once only.
    if (chat) chat->RemoveOnMessageSegmentEnd(MessageDelegate(this, &Level1::Welcome));
}

void Level1::OnMessageEnd(int segmentId) {
    if (segmentId == 1) HintBesideChat("检测到压缩文件，点击该文件的图标可自动解压并安装。");
}

void Level1::OnChatReplyClick(int replyId) {
    (void)replyId;  // any reply hides whatever the pet is saying
    if (PetController* pet = levelManager ? levelManager->petController.get() : nullptr)
        pet->StartUnShow();
}

// ---- Installing the game ------------------------------------------------------------------

void Level1::OnHyperLinkClick(const std::string& link) {
    // The second test makes repeated clicks harmless: without it each click would run AddApps
    // again and hook up LaunchGame once more.
    if (link != kGameLink || CheckIfAppExist(kGameAppId)) return;
    AddApps();
    // Looked up only after AddApps, which puts the game among the level's applications.
    App* app = GetAppById(kGameAppId);
    if (!app) return;
    app->LaunchAddListener(BasicDelegate(this, &Level1::LaunchGame));
    if (Warn* dialog = warn.get()) dialog->Init(app);
    // The new icon is placed by the icon column's layout; place it now to point at it.
    eng::LayoutSystem::ForceRebuild(app->gameObject());
    StartRoutine(WaitAndShowPetBeside(
        0.f, 3.f, app,
        "新安装的游戏会自动出现在这里！双击或鼠标中键可以直接打开，右键或长按可以展开菜单。"));
}

// ---- Launching ----------------------------------------------------------------------------

void Level1::LaunchGame() {
    if (IsLaunched) return;  // cleared only by Quit: after a success the game stays launched
    // Set before the routine starts, so that another double-click during the launch is turned
    // away.
    IsLaunched = true;
    StartRoutine(ShowBlackScreen());
}

// The callbacks capture `this`, so the level has to outlive the routine. The check runs a second
// in and sets the dialog's text; the dialog is shown 1.2 s later, by which time the text is in
// place.
eng::Routine Level1::ShowBlackScreen() {
    return BlackScreenLaunch::Play(
        LaunchParts(), GrayColor, [this] { return CheckLevelSuccess(); },
        [this](Warn& dialog) {
            StartRoutine(WaitAndShowPet(0.5f, 3.f,
                                        dialog.transform().position() + glm::vec3(200, 0, 0),
                                        "此程序是否正常运行？<br>是——正常运行<br>否——启动兼容性疑难"
                                        "解答<br>哈哈，开个玩笑，这里没有疑难解答，你的程序也没有"
                                        "正常运行。"));
        },
        [this] {
            AddStatistics();
            if (CompletePlate* plate = completePlate.get()) plate->StartAppear();
        });
}

// The order must match the fields of Parts: the first two are both image handles, so swapping them
// would compile and flash the wrong picture.
BlackScreenLaunch::Parts Level1::LaunchParts() const {
    return {blackScreen, successImage, canvas, warn};
}

// ---- The check ----------------------------------------------------------------------------

bool Level1::CheckLevelSuccess() {
    // The game has to be the first entry of the level's application list. With no application the
    // record is null, which counts as a wrong setting.
    const App* app = GetFirstApp();
    const bool success = BlackScreenLaunch::SameCompatibility(
        app ? app->proertySetting.get() : nullptr, CorrectSetting);
    if (!success) BlackScreenLaunch::SetWarning(LaunchParts(), warnSo.get(), 1);
    return success;
}

// ---- The failure --------------------------------------------------------------------------

void Level1::Quit() {
    // Only the layer is switched off; the black screen on it stays enabled, so the next launch
    // needs just the layer to show black again. Errors are counted here, not at the check: two
    // failed launches acknowledged before the right one give 2 on the panel.
    IsLaunched = false;
    ++ErrorCount;
    if (Warn* dialog = warn.get()) dialog->UnShowWarn();
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(false);
    DesktopManager* desk = levelManager ? levelManager->deskManager.get() : nullptr;
    if (App* browser = desk ? desk->GetApplicationById(1) : nullptr)
        StartRoutine(WaitAndShowPetBeside(0.5f, 3.f, browser, "您可在浏览器中寻找解决方案。"));
}

// ---- The success --------------------------------------------------------------------------

void Level1::AddStatistics() {
    CompletePlate* plate = completePlate.get();
    if (!plate) return;
    // Five icons are authored; a shorter list shows plain rows rather than failing.
    auto icon = [this](size_t k) {
        return k < contentIcons.size() ? contentIcons[k] : ContentIcon{};
    };
    eng::Random& random = world().random();
    // Called before the panel starts to appear, so its rows are there from the beginning. The time
    // includes the 2.2 s of the final launch. Only the first two rows report what the player did;
    // the numbers in the other three are drawn at random.
    plate->AddContent(icon(0), "耗费了   " + GetTimeStrByFloat(LaunchTime));
    plate->AddContent(icon(1), "弹出了   " + std::to_string(ErrorCount) + "次报错");
    plate->AddContent(icon(2), "击退了   " + std::to_string(random.Range(120, 600)) + "个敌人");
    plate->AddContent(icon(3), "摧毁了   " + std::to_string(random.Range(4, 20)) + "艘战舰");
    plate->AddContent(icon(4), "回忆了   " + std::to_string(random.Range(5, 10)) + "%的童年");
}

void Level1::OnCompleteLevel() {
    if (ChatManager* chat = Chat()) {
        // The chat's handlers point at this level, so they come off before the next one is loaded.
        // Welcome has usually removed itself by now, but not if no segment has ended.
        chat->RemoveOnMessageSegmentEnd(MessageDelegate(this, &Level1::OnMessageEnd));
        chat->RemoveOnMessageSegmentEnd(MessageDelegate(this, &Level1::Welcome));
    }
    if (LevelManager* manager = levelManager.get()) manager->LoadLevelById(2);
}

}  // namespace game
