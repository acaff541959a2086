/*
 * Runs level 5 as a chain of events: the end of a chat segment, a click on the link, a launch of
 * the installed game and finally a button on the warning dialog or the completion panel. Each long
 * step is a routine, and isOnVirus and IsLaunched keep the steps from being started twice.
 * ChangeComputer saves the label texts and pictures before replacing them, and OnCompleteLevel
 * writes them back, so the two must agree on the order of the saved pictures.
 */
#include "game/levels/Level5.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/assistant/PetController.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/browser/TiebaController.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/LevelManager.hpp"

namespace game {

// ---- Set-up -------------------------------------------------------------------------------

void Level5::Awake() {
    BasicLevel::Awake();
    Reset();
    if (Warn* dialog = warn.get(); dialog && dialog->button)
        dialog->button->onClick.AddListener(eng::Delegate<>(this, &Level5::Quit));
    // OnCompleteLevel is virtual, so the pointer to the base member still ends in this class's
    // override.
    if (CompletePlate* plate = completePlate.get(); plate && plate->button)
        plate->button->onClick.AddListener(eng::Delegate<>(this, &BasicLevel::OnCompleteLevel));
}

// Serves both the first set-up and the return from a failed launch. ErrorCount and LaunchTime are
// left alone on purpose, since the completion panel reports them over all attempts.
void Level5::Reset() {
    IsLaunched = false;
    if (Warn* dialog = warn.get()) dialog->UnShowWarn();
    if (eng::Image* picture = successImage.get()) picture->SetEnabled(false);
    // The black screen itself stays on: it shows whenever the layer does.
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(false);
}

void Level5::Init(LevelManager* manger) {
    BasicLevel::Init(manger);
    if (!manger) return;
    if (ExplorerManager* explorer = manger->explorerManager.get()) explorer->ShowTiebaById(3);
    if (ChatManager* chat = Chat()) {
        if (chat->ChatController) chat->ChatController->Show();
        chat->StartShowMessageSegment(kLinkSegment, 0.5f);
        // OnCompleteLevel builds the same pair of object and method again to take this handler
        // off.
        chat->AddOnMessageSegmentEnd(MessageDelegate(this, &Level5::OnMessageEnd));
    }
}

void Level5::Update() {
    // The whole time spent in the level, chat included; never paused.
    LaunchTime += static_cast<float>(world().deltaTime());
}

BlackScreenLaunch::Parts Level5::LaunchParts() const {
    return {BlackScreenImage, successImage, canvas, warn};
}

// ---- The chat and the virus ---------------------------------------------------------------

void Level5::OnMessageEnd(int segmentId) {
    if (segmentId == kVirusSegment) {
        StartRoutine(ChangeComputer());
    } else if (segmentId == kLinkSegment) {
        HintBesideChat("检测到可执行文件，此文件类型可能产生危害。");
    }
}

void Level5::OnHyperLinkClick(const std::string& link) {
    // The flag matters beyond the chat: a second run of ChangeComputer would save the garbled
    // labels and the virus's pictures as if they were the originals, and nothing could be given
    // back.
    if (link != kVirusLink || isOnVirus) return;
    isOnVirus = true;
    if (ChatManager* chat = Chat()) chat->StartShowMessageSegment(kVirusSegment, 0.5f);
}

eng::Routine Level5::ChangeComputer() {
    co_await eng::Seconds(1.0);
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(true);  // the black screen

    // The game must be added before it can be looked up by id, and before the loop over the icons
    // below, so that its own picture is saved and replaced with the others.
    AddApps();
    virusGame = GetAppById(kGameAppId);
    if (App* app = virusGame.get())
        app->LaunchAddListener(BasicDelegate(this, &Level5::LaunchGame));

    if (Property* dialog = PropertyDialog()) {
        // Saved before the next line overwrites the labels.
        CorrectPropertyTextList = dialog->textStringList;
        dialog->SetLabelTexts(propertyTextReplaceList);
    }
    // The warning dialog is not told the game's name: it only knows the garbled one.
    if (Warn* dialog = warn.get()) {
        if (dialog->appIcon) dialog->appIcon->sprite = VirusSprite;
        if (dialog->appName) dialog->appName->SetText(kGarbledName);
    }
    // Every icon, the chat and the browser too, in the desktop's order; then the assistant.
    // The pictures are kept in that order, to be given back at the end.
    ogSpriteList.clear();
    if (DesktopManager* desk = levelManager ? levelManager->deskManager.get() : nullptr)
        for (const auto& handle : desk->applications) {
            eng::Image* icon = handle ? handle->iconImage.get() : nullptr;
            // An application without an icon still takes a slot, filled with null, so that slot i
            // keeps belonging to application i.
            ogSpriteList.push_back(icon ? icon->sprite : nullptr);
            if (icon) icon->sprite = VirusSprite;
        }
    if (PetController* pet = Pet()) {
        eng::Image* picture = pet->petImage.get();
        // The assistant's slot follows the icons: with five applications they fill slots 0 to 4
        // and it gets slot 5. It too is filled with null if there is no picture.
        ogSpriteList.push_back(picture ? picture->sprite : nullptr);
        if (picture) picture->sprite = VirusSprite;
    }
    if (ExplorerManager* explorer = levelManager ? levelManager->explorerManager.get() : nullptr)
        if (TiebaController* forum = explorer->GetTiebaController())
            forum->ShowNewPostById(kVirusPost);
    co_await eng::Seconds(2.0);

    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfxByName("Dangerous");
    if (eng::Canvas* layer = canvas.get()) layer->SetEnabled(false);
    // The game is asked for again through its handle, because a plain pointer from before the
    // two-second wait might no longer be valid.
    if (App* app = virusGame.get())
        StartRoutine(
            WaitAndShowPetBeside(0.f, 3.f, app,
                                 "噺鮟裝哋遊戱浍洎憅炪哯茬適里！叒击戓癙摽狆楗妸姒矗帹咑閞，"
                                 "祐楗戓萇洝妸姒蹍閞婇啴。"));
}

// ---- Launching ----------------------------------------------------------------------------

void Level5::LaunchGame() {
    if (IsLaunched) return;  // cleared only by Quit: after a success the game stays launched
    IsLaunched = true;
    StartRoutine(ShowBlackScreen());
}

// An ordinary function that returns the routine made by Play, not a coroutine itself. The
// callbacks capture this, so the level must outlive the routine.
eng::Routine Level5::ShowBlackScreen() {
    return BlackScreenLaunch::Play(
        LaunchParts(), GrayColor, [this] { return CheckLevelSuccess(); },
        [this](Warn& dialog) {
            // The place is worked out when the callback runs, not after the half second: a dialog
            // at x 100 gives x 300.
            StartRoutine(
                WaitAndShowPet(0.5f, 3.f, dialog.transform().position() + glm::vec3(200, 0, 0),
                               "铪铪，閞個琓笑，適里莈洧寲難解荅，沵哋珵垿竾莈洧囸瑺運垳。"));
        },
        [this] {
            // The rows go in before the panel starts to appear.
            AddStatistics();
            if (CompletePlate* plate = completePlate.get()) plate->StartAppear();
        });
}

// ---- The check ----------------------------------------------------------------------------

bool Level5::CheckLevelSuccess() {
    // A missing application or record is passed on as null, leaving the verdict to the comparison.
    const App* app = GetFirstApp();
    const bool success = BlackScreenLaunch::SameCompatibility(
        app ? app->proertySetting.get() : nullptr, CorrectSetting);
    if (!success) BlackScreenLaunch::SetWarning(LaunchParts(), warnSo.get(), kWarnNoRun);
    return success;
}

// ---- The failure --------------------------------------------------------------------------

void Level5::Quit() {
    ++ErrorCount;
    // Reset clears IsLaunched, which is what lets the icon start the game again. Two acknowledged
    // failures followed by a success therefore show 2 in the error row.
    Reset();
}

// ---- The success --------------------------------------------------------------------------

void Level5::AddStatistics() {
    CompletePlate* plate = completePlate.get();
    if (!plate) return;
    // Five icons are authored; a shorter list shows plain rows rather than failing.
    auto icon = [this](size_t k) {
        return k < contentIcons.size() ? contentIcons[k] : ContentIcon{};
    };
    eng::Random& random = world().random();
    plate->AddContent(icon(0), "秏曊孒   " + GetTimeStrByFloat(LaunchTime));
    plate->AddContent(icon(1), "弹炪孒   " + std::to_string(ErrorCount) + "佽蕔措");
    // The last three numbers are drawn at random here and do not reflect anything the player did.
    plate->AddContent(icon(2), "击蹆孒   " + std::to_string(random.Range(120, 600)) + "個敵亾");
    plate->AddContent(icon(3), "凗毇孒   " + std::to_string(random.Range(4, 20)) + "艘戰舰");
    plate->AddContent(icon(4), "憾媣孒   " + std::to_string(random.Range(5, 10)) + "%哋妏件");
}

void Level5::OnCompleteLevel() {
    if (Property* dialog = PropertyDialog()) dialog->SetLabelTexts(CorrectPropertyTextList);
    // The pictures go back by position: the desktop holds the icons it held when the virus
    // spread (the level adds none after it), and the assistant's comes after them.
    size_t n = 0;
    // Without a desktop, n stays 0, which still fits: ChangeComputer then saved no icons and the
    // assistant's picture sits in slot 0.
    if (DesktopManager* desk = levelManager ? levelManager->deskManager.get() : nullptr) {
        n = desk->applications.size();
        for (size_t i = 0; i < n && i < ogSpriteList.size(); ++i)
            if (eng::Image* icon =
                    desk->applications[i] ? desk->applications[i]->iconImage.get() : nullptr)
                icon->sprite = ogSpriteList[i];
    }
    // n is now the number of applications, so it is the slot right after the last icon. The bound
    // skips the assistant if nothing was saved for it.
    if (PetController* pet = Pet(); pet && pet->petImage && n < ogSpriteList.size())
        pet->petImage->sprite = ogSpriteList[n];
    // Taken off before the next level loads, so that segments played there do not reach this
    // level's handler.
    if (ChatManager* chat = Chat())
        chat->RemoveOnMessageSegmentEnd(MessageDelegate(this, &Level5::OnMessageEnd));
    // Kept last, so nothing here touches the level after the change has been requested.
    if (LevelManager* manager = levelManager.get()) manager->LoadLevelById(6);
}

}  // namespace game
