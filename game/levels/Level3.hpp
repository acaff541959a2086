#pragma once
// Level 3: a friend sends 废土漫游者, an old wasteland game with a launcher of its own. The
// desktop icon only opens the launcher; its start button starts the game. The game runs with
// compatibility on, the right system and administrator rights; with anything else it crashes
// straight back to the desktop (its picture flashes, the machine's shut-down sound plays and
// the assistant makes a joke), and the player simply tries again. There is no warning dialog.

#include <string>

#include "engine/core/Routine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/BasicLevel.hpp"
#include "game/input/LaunchMenu.hpp"

namespace game {

class Level3 : public BasicLevel {
public:
    // The link in the chat that installs the game, and the game's application.
    static constexpr const char* kGameLink = "fo3";
    static constexpr int kGameAppId = 4;
    // How long the launcher thinks before the game shows, and how long a crashing game's picture
    // stays on screen.
    static constexpr double kStartDelay = 0.5;
    static constexpr double kCrashFlash = 0.15;  // nine frames: long enough to see the game did start

    eng::Handle<eng::Canvas> launchCanvas;  // the launcher's own UI layer (a window)
    eng::Handle<eng::Image> gameImage;      // on `canvas`: the game's picture
    eng::Handle<LaunchMenu> launchMenu;     // its start button starts the game
    PropertySetting CorrectSetting;         // the settings under which the game runs

    void Init(LevelManager* manger) override;
    // Idle: nothing launched, no game picture, the level's layer off and the launcher closed.
    void Reset();
    void OnHyperLinkClick(const std::string& link) override;
    // The game icon's launch handler: the launcher opens (and comes to the top).
    void OpenLaunchMenu();
    // The launcher's start button: one launch routine at a time, none after a success.
    void LaunchGame();
    // The launch routine: a moment's wait, the check, then the game or the crash.
    eng::Routine ShowBlackScreen();
    // Compatibility on/off, its mode and run-as-administrator against CorrectSetting.
    bool CheckLevelSuccess();
    // After a crash: the pet's joke, the crash counted, back to idle.
    void Quit();
    void OnCompleteLevel() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void AddStatistics();

    float LaunchTime = 0.f;  // seconds since the level was created
    int ErrorCount = 0;      // crashes so far
};

}  // namespace game
