#pragma once
// Level 2: a friend sends an old farm-strategy game in the chat. Launching it plays with the
// screen as an old game switching display modes does: the view is magnified, the game's title
// flashes, the view jumps back and then shrinks to half, the screen goes black and a warning
// names the setting that is wrong (compatibility first, then full-screen optimisation). With
// both right the game fades in and the statistics panel follows; its button loads level 3.
//
// The game's icon does not get the desktop's usual first settings: it shares the level's own
// record `startSetting`, so what the player saves in the property dialog is what is judged.

#include <memory>
#include <string>

#include "engine/core/Routine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/assistant/Warn.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/BasicLevel.hpp"
#include "game/levels/DisplayModeLaunch.hpp"

namespace game {

class CameraController;

class Level2 : public BasicLevel {
public:
    // The link in the chat that installs the game, and the game's application.
    static constexpr const char* kGameLink = "aoe2";
    static constexpr int kGameAppId = 3;
    // Positions in `warnSo` of the two failures.
    static constexpr int kWarnFullScreenOptim = DisplayModeLaunch::kWarnFullScreenOptim;
    static constexpr int kWarnCompatibility = DisplayModeLaunch::kWarnCompatibility;

    eng::Handle<eng::Image> BlackScreenImage;        // ends a failed start
    eng::Handle<eng::Image> gameImage;               // the game's title while it starts
    eng::Handle<eng::Image> successImage;            // the game running; fades in on success
    eng::Handle<eng::Canvas> blackBackGroundCanvas;  // the launch's own layer, over the view
    std::shared_ptr<const WarnSo> warnSo = std::make_shared<WarnSo>();  // entries 2 and 3
    eng::Handle<Warn> warn;  // its button acknowledges a failed launch
    // The record the game's icon gets at installation, shared with it (not copied).
    PropertySettingPtr startSetting = std::make_shared<PropertySetting>();
    PropertySetting CorrectSetting;  // compatibility and full-screen optimisation count

    void Init(LevelManager* manger) override;
    // Everything the launch shows goes off again: the idle state.
    void Reset();
    // The game icon's launch handler: one launch routine at a time, none after a success.
    void LaunchGame();
    // The launch routine: the zoom, the title's flash, then the failure or the success.
    eng::Routine ShowBlackScreen();
    // Compatibility on/off, then full-screen optimisation, against CorrectSetting; a failure
    // gives the warning dialog the warning of the first field that differs.
    bool CheckLevelSuccess();
    // The warning dialog's button: counts the error, gives the camera its size back, resets.
    void Quit();
    void OnHyperLinkClick(const std::string& link) override;
    void OnCompleteLevel() override;

protected:
    void Awake() override;
    void Update() override;

private:
    DisplayModeLaunch::Parts LaunchParts() const;
    void AddStatistics();

    float LaunchTime = 0.f;  // seconds since the level was created
    int ErrorCount = 0;      // failed launches the player acknowledged
};

}  // namespace game
