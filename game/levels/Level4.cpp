#include "game/levels/Level4.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/input/CameraController.hpp"

namespace game {

// ---- Set-up -------------------------------------------------------------------------------

void Level4::Awake() {
    BasicLevel::Awake();
    DisplayModeLaunch::BindLaunchLayer(LaunchParts(), eng::Camera::Main(world()));
    Reset();
    if (Warn* dialog = warn.get(); dialog && dialog->button)
        dialog->button->onClick.AddListener(eng::Delegate<>(this, &Level4::Quit));
    if (CompletePlate* plate = completePlate.get(); plate && plate->button)
        plate->button->onClick.AddListener(eng::Delegate<>(this, &BasicLevel::OnCompleteLevel));
}

void Level4::Reset() {
    IsLaunched = false;
    DisplayModeLaunch::Reset(LaunchParts());
}

void Level4::Init(LevelManager* manger) {
    BasicLevel::Init(manger);
    if (!manger) return;
    if (ExplorerManager* explorer = manger->explorerManager.get()) explorer->ShowTiebaById(3);
    if (ChatManager* chat = Chat()) {
        if (chat->ChatController) chat->ChatController->Show();
        chat->StartShowMessageSegment(kOpeningSegment, 0.5f);
        chat->AddOnMessageSegmentEnd(MessageDelegate(this, &Level4::OnMessageEnd));
    }
}

void Level4::Update() {
    // The whole time spent in the level, chat included; never paused.
    LaunchTime += static_cast<float>(world().deltaTime());
}

DisplayModeLaunch::Parts Level4::LaunchParts() const {
    return {BlackScreenImage, gameImage, successImage, canvas, blackBackGroundCanvas, warn};
}

// ---- The chat and the virus ---------------------------------------------------------------

void Level4::OnMessageEnd(int segmentId) {
    if (segmentId == kVirusSegment) {
        StartRoutine(ChangeComputer());
    } else if (segmentId == kLinkSegment) {
        HintBesideChat("检测到可执行文件，此文件类型可能产生危害。");
    }
}

void Level4::OnHyperLinkClick(const std::string& link) {
    if (link != kVirusLink || isOnVirus) return;
    isOnVirus = true;
    if (ChatManager* chat = Chat()) chat->StartShowMessageSegment(kVirusSegment, 0.5f);
}

eng::Routine Level4::ChangeComputer() {
    co_await eng::Seconds(1.0);
    // The black screen lies on the launch's layer, so that a failed start can cover a view
    // of any size: that layer comes on with it.
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(true);
    if (eng::Canvas* layer = blackBackGroundCanvas.get()) layer->SetEnabled(true);
    if (eng::Image* screen = BlackScreenImage.get()) screen->SetEnabled(true);

    AddApps();
    if (App* app = GetAppById(kGameAppId)) {
        app->LaunchAddListener(BasicDelegate(this, &Level4::LaunchGame));
        if (Warn* dialog = warn.get()) dialog->Init(app);
        // The very record: what the property dialog saves into the icon's record lands here.
        app->proertySetting = startSetting;
    }
    if (Property* dialog = PropertyDialog()) {
        dialog->SettingButtonForLevel4();
        CorrectPropertyTextList = dialog->textStringList;
        dialog->SetLabelTexts(propertyTextReplaceList);
    }
    co_await eng::Seconds(1.0);

    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(false);
    if (eng::Canvas* layer = blackBackGroundCanvas.get()) layer->SetEnabled(false);
    if (eng::Image* screen = BlackScreenImage.get()) screen->SetEnabled(false);
}

// ---- Launching ----------------------------------------------------------------------------

void Level4::LaunchGame() {
    if (IsLaunched) return;  // cleared only by Quit: after a success the game stays launched
    IsLaunched = true;
    StartRoutine(ShowBlackScreen());
}

eng::Routine Level4::ShowBlackScreen() {
    return DisplayModeLaunch::Play(
        LaunchParts(), world(), CameraControl(), [this] { return CheckLevelSuccess(); },
        [this] {
            AddStatistics();
            if (CompletePlate* plate = completePlate.get()) plate->StartAppear();
        });
}

// ---- The check ----------------------------------------------------------------------------

bool Level4::CheckLevelSuccess() {
    const App* app = GetFirstApp();
    const PropertySetting* setting = app ? app->proertySetting.get() : nullptr;
    int failure = DisplayModeLaunch::FirstWrongField(setting, CorrectSetting);
    // The infected computer reads a mode only while its box is off.
    if (failure < 0 && !setting->IsLevel4Equal(CorrectSetting)) failure = kWarnReversed;
    if (failure < 0) return true;
    DisplayModeLaunch::SetWarning(LaunchParts(), warnSo.get(), failure);
    return false;
}

// ---- The failure --------------------------------------------------------------------------

void Level4::Quit() {
    ++ErrorCount;
    if (CameraController* control = CameraControl()) control->BackToOgSizeWhenFixedLeftTop();
    Reset();
}

// ---- The success --------------------------------------------------------------------------

void Level4::AddStatistics() {
    CompletePlate* plate = completePlate.get();
    if (!plate) return;
    // Five icons are authored; a shorter list shows plain rows rather than failing.
    auto icon = [this](size_t k) {
        return k < contentIcons.size() ? contentIcons[k] : ContentIcon{};
    };
    eng::Random& random = world().random();
    plate->AddContent(icon(0), "耗费了   " + GetTimeStrByFloat(LaunchTime));
    plate->AddContent(icon(1), "弹出了   " + std::to_string(ErrorCount) + "次报错");
    // Three rows of the same kind, each with its own number, all with the infection's picture.
    for (int row = 0; row < 3; ++row)
        plate->AddContent(icon(4), "感染了   " + std::to_string(random.Range(4, 15)) + "%的文件");
}

void Level4::OnCompleteLevel() {
    if (Property* dialog = PropertyDialog()) {
        dialog->SetLabelTexts(CorrectPropertyTextList);
        dialog->SettingButton();
    }
    if (ChatManager* chat = Chat())
        chat->RemoveOnMessageSegmentEnd(MessageDelegate(this, &Level4::OnMessageEnd));
    if (LevelManager* manager = levelManager.get()) manager->LoadLevelById(5);
}

}  // namespace game
