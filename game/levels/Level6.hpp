#pragma once
// Level 6: 阿青 sends 暗夜刺客, an old stealth game that only starts with the right patch from
// the download site. Its settings do not matter; what counts is which files were downloaded.
// Every launch plays the game's cut scene on a black screen (a click cuts the playing panel
// short), then the game either runs (the success picture and the statistics panel, whose button
// loads level 7) or takes the computer down: a system error counts to 100%, its button reboots
// with a spinning icon, every download is undone and the assistant points to the browser.
//
// The cut scene and the click talk through a run counter: each panel takes a new number, a
// click moves the counter on, and a panel that sees another number stops animating.

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/widgets/Button.hpp"
#include "game/flow/BasicLevel.hpp"

namespace game {

class patchHomeController;

class Level6 : public BasicLevel {
public:
    // The link in the chat that installs the game, and the game's application.
    static constexpr const char* kGameLink = "assassin";
    static constexpr int kGameAppId = 5;
    // The file that makes the game run, and the one that breaks it.
    static constexpr int kRightFileId = 6;
    static constexpr int kWrongFileId = 0;
    // The browser page of tips opened beside the forum and the download site.
    static constexpr int kTipsPageId = 2;
    // OnBlackScreenClick starts counting again from 0 here.
    static constexpr int kRunCounterWrap = 100001;

    eng::Handle<eng::FadeGroup> WholeFadeGroup;  // the launch overlay; faded out by a reboot
    eng::Handle<eng::Image> successImage;        // the game running
    std::vector<eng::Handle<eng::FadeGroup>> panelFadeGroups;  // the cut scene, in order
    eng::Handle<eng::GameObject> systemError;         // the system error box; carries its button
    eng::Handle<eng::Label> CompletePercentText;      // the box's percentage
    eng::Handle<eng::FadeGroup> RebootFadeGroup;      // the reboot screen
    eng::Handle<eng::RectTransform> rebootIconTrans;  // spun while rebooting
    eng::Handle<eng::Button> BlackScreenButton;       // each click cuts the playing panel short

    void Init(LevelManager* manger) override;
    // The idle state: nothing of the launch overlay on view.
    void Reset();
    void OnHyperLinkClick(const std::string& link) override;
    // The game icon's launch handler: one launch at a time, none after a success.
    void LaunchGame();
    // The launch routine: the cut scene, the check, then the game or the system error.
    eng::Routine ShowBlackScreen();
    void OnBlackScreenClick();
    // File 6 downloaded and file 0 not; the game's settings are not looked at.
    bool CheckLevelSuccess();
    // The system error box's button, once it has counted to 100%.
    void StartReboot();
    eng::Routine Reboot();
    // The end of a reboot: counts the error and undoes every download.
    void Quit();
    void OnCompleteLevel() override;

    int RunCounter() const { return runCounter; }

protected:
    void Awake() override;
    void Update() override;

private:
    patchHomeController* Site() const;
    void AddStatistics();

    float LaunchTime = 0.f;  // seconds since the level was created
    int ErrorCount = 0;      // reboots so far
    int runCounter = 0;      // the number of the panel step that may animate
};

}  // namespace game
