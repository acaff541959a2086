#pragma once
// Level 7: 阿青 sends 废土漫游者 again, this time with the old save that stands in front of the
// missile silo's buttons. Two tests in turn. First the game must start from its launcher: with
// the wrong compatibility settings it crashes straight back to the desktop (and, the computer
// being what it is, every download is undone). Once it runs, the nuclear buttons fade in over
// the game's picture; pressing any of them is the second test: with the right files from the
// download site (and not the wrong one) the bomb goes off and the statistics panel follows,
// whose button loads level 8; otherwise the computer goes blue, counts to 100%, reboots with a
// bottle cap rolling round the screen, and every download is undone again.

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/BasicLevel.hpp"
#include "game/input/LaunchMenu.hpp"

namespace game {

class patchHomeController;

class Level7 : public BasicLevel {
public:
    // The link in the chat that installs the game, and the game's application.
    static constexpr const char* kGameLink = "fo3";
    static constexpr int kGameAppId = 4;
    // The files the bomb needs, and the one that breaks the game.
    static constexpr int kDriverFileId = 8;
    static constexpr int kUpdateFileId = 5;
    static constexpr int kWrongFileId = 0;
    // The forum thread and the browser page of tips opened beside the download site.
    static constexpr int kForumPostId = 6;
    static constexpr int kTipsPageId = 2;
    static constexpr int kFirstSegmentId = 14;
    // The launch routine's timings: the launcher thinks, a crashing game's picture flashes, a
    // running one waits before its buttons fade in.
    static constexpr double kStartDelay = 0.5;
    static constexpr double kCrashFlash = 0.15;  // nine frames: long enough to see the game did start
    static constexpr double kButtonsDelay = 0.3;
    static constexpr float kButtonsFadeIn = 0.5f;
    // The button routine's: the buttons fade out, then the explosion holds before the panel,
    // or the screen goes blue.
    static constexpr float kButtonsFadeOut = 0.3f;
    static constexpr double kBoomHold = 1.0;
    static constexpr double kBlueScreenDelay = 0.5;
    // The reboot's: the screen holds, the icon goes three times round, the screen holds again.
    static constexpr double kRebootHold = 0.5;
    static constexpr float kRebootCircle = 3.f;

    eng::Handle<eng::Canvas> launchCanvas;            // the launcher's own UI layer (a window)
    eng::Handle<LaunchMenu> launchMenu;               // its start button starts the game
    PropertySetting CorrectSetting;                   // the settings under which the game runs
    eng::Handle<eng::GameObject> systemError;         // the blue screen; carries its button
    eng::Handle<eng::Label> CompletePercentText;      // the blue screen's percentage
    eng::Handle<eng::FadeGroup> RebootFadeGroup;      // the reboot screen
    eng::Handle<eng::RectTransform> rebootIconTrans;  // circles and spins while rebooting
    std::vector<eng::Handle<eng::FadeGroup>> buttonCGList;  // the nuclear buttons (each a button)
    eng::Handle<eng::GameObject> gameImageObj;  // the game running: the silo's control room
    eng::Handle<eng::Image> boomImage;          // the bomb going off
    eng::Handle<eng::FadeGroup> BlackScreenCG;  // the whole launch overlay; alpha 1 at rest

    void Init(LevelManager* manger) override;
    // The idle state: nothing launched, the launch overlay and the launcher put away.
    void Reset();
    void OnHyperLinkClick(const std::string& link) override;
    // The game icon's launch handler: the launcher opens (and comes to the top).
    void OpenLaunchMenu();
    // The launcher's start button: one launch at a time, none after a success.
    void LaunchGame();
    // The launch routine: a moment's wait, the settings check, then the crash or the buttons.
    eng::Routine ShowBlackScreen();
    // Compatibility on/off, its mode and run-as-administrator against CorrectSetting.
    bool CheckLevelSuccess_1();
    // Every nuclear button's handler.
    void OnNuclearButtonClick();
    // The button routine: the buttons fade away, the download check, then the bomb or the blue
    // screen.
    eng::Routine ShowBlueScreenOrSuccess();
    // Files 8 and 5 downloaded and file 0 not; the settings are not looked at again.
    bool CheckLevelSuccess_2();
    // The blue screen's button, once it has counted to 100%.
    void StartReboot();
    eng::Routine Reboot();
    // After a crash at launch or at the end of a reboot: counts the error, goes back to idle
    // and undoes every download.
    void Quit();
    void OnCompleteLevel() override;

protected:
    void Awake() override;
    void Update() override;

private:
    patchHomeController* Site() const;
    void AddStatistics();

    float LaunchTime = 0.f;  // seconds since the level was created
    int ErrorCount = 0;      // crashes at launch and reboots so far
};

}  // namespace game
