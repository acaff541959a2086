#pragma once
// Level 4: the farm game of level 2 again, this time from a stranger's "gold edition" that
// carries a virus. The link only plays a chat segment; when it has played out, the computer
// changes: the screen goes black for a second, the game is installed, and the property dialog
// is turned inside out. Its labels say the opposite of what their boxes do, OK and Apply close
// it without saving while Cancel saves, and the settings are judged by a rule under which a
// mode counts only while its box is off. The launch is level 2's (DisplayModeLaunch), with a
// third warning for everything the reversed rule finds wrong. Completing the level gives the
// dialog its own labels and buttons back and loads level 5.

#include <memory>
#include <string>
#include <vector>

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
class ChatManager;
class Property;

class Level4 : public BasicLevel {
public:
    // The link in the chat that lets the virus in, and the game it installs.
    static constexpr const char* kVirusLink = "aoe2Virus";
    static constexpr int kGameAppId = 3;
    // The chat: the opening segment, the one that brings the link (a hint follows it) and the
    // one the link plays (the computer changes when it ends).
    static constexpr int kOpeningSegment = 7;
    static constexpr int kLinkSegment = 8;
    static constexpr int kVirusSegment = 9;
    // Positions in `warnSo` of the three failures.
    static constexpr int kWarnFullScreenOptim = DisplayModeLaunch::kWarnFullScreenOptim;
    static constexpr int kWarnCompatibility = DisplayModeLaunch::kWarnCompatibility;
    static constexpr int kWarnReversed = 5;

    eng::Handle<eng::Image> BlackScreenImage;        // a failed start's end; the computer change
    eng::Handle<eng::Image> gameImage;               // the game's title while it starts
    eng::Handle<eng::Image> successImage;            // the game running; fades in on success
    eng::Handle<eng::Canvas> blackBackGroundCanvas;  // the launch's own layer, over the view
    std::shared_ptr<const WarnSo> warnSo = std::make_shared<WarnSo>();  // entries 2, 3 and 5
    eng::Handle<Warn> warn;  // its button acknowledges a failed launch
    // The record the game's icon gets at installation, shared with it (not copied).
    PropertySettingPtr startSetting = std::make_shared<PropertySetting>();
    PropertySetting CorrectSetting;  // judged by IsLevel4Equal after the two level-2 fields
    // The dialog's own label texts, taken when the computer changes, written back at the end.
    std::vector<std::string> CorrectPropertyTextList;
    // What the dialog's labels say after the change, one per label, in the labels' order.
    std::vector<std::string> propertyTextReplaceList;

    void Init(LevelManager* manger) override;
    // Everything the launch shows goes off again: the idle state.
    void Reset();
    // Segment-end handler: the hint after the link's segment, the change after the virus's.
    void OnMessageEnd(int segmentId);
    // The virus's link plays its segment, once; it installs nothing itself.
    void OnHyperLinkClick(const std::string& link) override;
    // One second after the virus's segment: a black second in which the game is installed and
    // the property dialog is changed.
    eng::Routine ChangeComputer();
    // The game icon's launch handler: one launch routine at a time, none after a success.
    void LaunchGame();
    // Level 2's launch routine with this level's check and statistics.
    eng::Routine ShowBlackScreen();
    // Compatibility on/off, then full-screen optimisation, then the whole record under the
    // reversed rule; a failure gives the warning dialog the warning of the first stage failed.
    bool CheckLevelSuccess();
    // The warning dialog's button: counts the error, gives the camera its size back, resets.
    void Quit();
    // Gives the property dialog its labels and buttons back, then loads level 5.
    void OnCompleteLevel() override;

protected:
    void Awake() override;
    void Update() override;

private:
    DisplayModeLaunch::Parts LaunchParts() const;
    void AddStatistics();

    float LaunchTime = 0.f;  // seconds since the level was created
    int ErrorCount = 0;      // failed launches the player acknowledged
    bool isOnVirus = false;  // the link has been followed
};

}  // namespace game
