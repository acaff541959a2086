#pragma once
// Level 1, the tutorial: a friend sends an old game in the chat, the assistant explains how to
// answer and install it, and the player has to find the compatibility setting under which it
// runs. A wrong setting ends on a black screen with a warning; the right one shows the game
// running and the statistics panel, whose button loads level 2.
//
// The shape every puzzle level follows: a level clock and an error count; the link installs
// the game once; a launch guard lets one launch routine run at a time; the routine judges the
// settings, and ends on a failure screen (acknowledged by the warning's button) or on the
// completion panel.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Routine.hpp"
#include "engine/ui/Image.hpp"
#include "game/assistant/Warn.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/BasicLevel.hpp"
#include "game/levels/BlackScreenLaunch.hpp"

namespace game {

class ChatManager;

class Level1 : public BasicLevel {
public:
    // The link in the chat that installs the game, and the game's application.
    static constexpr const char* kGameLink = "beachHead2000";
    static constexpr int kGameAppId = 2;

    eng::Handle<eng::Image> blackScreen;   // on `canvas`: shown while the game starts
    eng::Handle<eng::Image> successImage;  // the game running; hidden when the level is created
    glm::vec4 GrayColor{0.25f, 0.25f, 0.25f, 1.f};  // the black screen's flash at the check
    std::shared_ptr<const WarnSo> warnSo = std::make_shared<WarnSo>();  // entry 1 is used
    eng::Handle<Warn> warn;          // its button acknowledges a failed launch
    PropertySetting CorrectSetting;  // the settings under which the game runs

    void Init(LevelManager* manger) override;
    // The game icon's launch handler: one launch routine at a time, none after a success.
    void LaunchGame();
    // The launch routine: black screen, the check, then the failure or the success.
    eng::Routine ShowBlackScreen();
    // Compatibility on/off and the mode of the game's settings against CorrectSetting; on a
    // failure the warning dialog gets warning 1.
    bool CheckLevelSuccess();
    // The warning dialog's button: counts the error and lets the player try again.
    void Quit();
    // Segment-end handlers: the welcome hint once, the hint after segment 1.
    void Welcome(int segmentId);
    void OnMessageEnd(int segmentId);
    void OnChatReplyClick(int replyId) override;
    void OnHyperLinkClick(const std::string& link) override;
    void OnCompleteLevel() override;

protected:
    void Awake() override;
    void Update() override;

private:
    BlackScreenLaunch::Parts LaunchParts() const;
    void AddStatistics();

    float LaunchTime = 0.f;  // seconds since the level was created
    int ErrorCount = 0;      // failed launches the player acknowledged
};

}  // namespace game
