#pragma once
// Level 5: the beach game of level 1 again, this time as a "2000 edition" from a contact who
// only pretends to be 阿青, and with a virus that garbles every text. The link only plays a
// chat segment; when it has played out, the virus takes the computer over: the screen goes
// black, the game is installed, the property dialog's labels turn to mojibake, the warning
// dialog shows the game under a garbled title, every desktop icon and the assistant take the
// virus's picture and the forum turns to the thread about it; two seconds later the screen
// clears with the "Dangerous" sound and the assistant speaks in garbled characters. The launch
// is level 1's (BlackScreenLaunch); the dialog saves as usual and only compatibility and its
// mode decide. Completing the level gives every icon, the assistant and the dialog's labels
// back what they had and loads level 6.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Routine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/assistant/Warn.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/BasicLevel.hpp"
#include "game/levels/BlackScreenLaunch.hpp"

namespace game {

class ChatManager;
class Property;
class PetController;

class Level5 : public BasicLevel {
public:
    // The link in the chat that lets the virus in, and the game it installs.
    static constexpr const char* kVirusLink = "beachHead2000Virus";
    static constexpr int kGameAppId = 2;
    // The chat: the segment that brings the link (a hint follows it) and the one the link plays
    // (the virus spreads when it ends).
    static constexpr int kLinkSegment = 5;
    static constexpr int kVirusSegment = 6;
    // The forum thread the virus turns the browser to.
    static constexpr int kVirusPost = 4;
    // Position in `warnSo` of the failure.
    static constexpr int kWarnNoRun = 4;
    // The game's name in the warning dialog once the virus has garbled it.
    static constexpr const char* kGarbledName = "锟斤拷锟斤拷2000 烫烫";

    eng::Handle<eng::Image> BlackScreenImage;  // on `canvas`: flashed grey at the check
    eng::Handle<eng::Image> successImage;      // the game running
    glm::vec4 GrayColor{0.25f, 0.25f, 0.25f, 1.f};
    std::shared_ptr<const WarnSo> warnSo = std::make_shared<WarnSo>();  // entry 4 is used
    eng::Handle<Warn> warn;          // its button acknowledges a failed launch
    PropertySetting CorrectSetting;  // compatibility and its mode count
    // The dialog's own label texts, taken when the virus spreads, written back at the end.
    std::vector<std::string> CorrectPropertyTextList;
    // What the dialog's labels say after the virus, one per label, in the labels' order.
    std::vector<std::string> propertyTextReplaceList;
    eng::SpritePtr VirusSprite;  // the picture the virus gives every icon and the assistant

    void Init(LevelManager* manger) override;
    // The idle state: the dialog hidden, the game's picture and the layer off.
    void Reset();
    // Segment-end handler: the hint after the link's segment, the virus after its own.
    void OnMessageEnd(int segmentId);
    // The virus's link plays its segment, once; it installs nothing itself.
    void OnHyperLinkClick(const std::string& link) override;
    // One second after the virus's segment: the game is installed and the virus spreads under
    // a black screen, which clears two seconds later.
    eng::Routine ChangeComputer();
    // The game icon's launch handler: one launch routine at a time, none after a success.
    void LaunchGame();
    // Level 1's launch routine with this level's check, texts and statistics.
    eng::Routine ShowBlackScreen();
    // Compatibility on/off and its mode against CorrectSetting; on a failure the warning
    // dialog gets warning 4.
    bool CheckLevelSuccess();
    // The warning dialog's button: counts the error and lets the player try again.
    void Quit();
    // Gives the icons, the assistant and the dialog's labels back their own, then loads level 6.
    void OnCompleteLevel() override;

protected:
    void Awake() override;
    void Update() override;

private:
    BlackScreenLaunch::Parts LaunchParts() const;
    void AddStatistics();

    // The pictures the virus replaced: every desktop icon in the desktop's order, then the
    // assistant's.
    std::vector<eng::SpritePtr> ogSpriteList;
    eng::Handle<App> virusGame;  // the installed game, for the remark over its icon
    float LaunchTime = 0.f;      // seconds since the level was created
    int ErrorCount = 0;          // failed launches the player acknowledged
    bool isOnVirus = false;      // the link has been followed
};

}  // namespace game
