#pragma once
// Base of every level: the interface the level manager drives it through, the list of icons it
// put on the desktop (removed again when it goes), and a few shared services.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/flow/ContentIcon.hpp"

namespace game {

class App;
class CameraController;
class ChatManager;
class CompletePlate;
class LevelManager;
class PetController;
class Property;

class BasicLevel : public eng::Component {
public:
    int levelId = 0;
    eng::Handle<eng::Canvas> canvas;
    std::vector<int> ApplistId;
    eng::Handle<CompletePlate> completePlate;
    std::vector<ContentIcon> contentIcons;

    // Virtual operations, in this order: (when created = Awake), Init, AddApps, OnCompleteLevel,
    // DestroyLevel, OnHyperLinkClick, OnChatReplyClick, DeleteAllApps.
    virtual void Init(LevelManager* manger);
    virtual void AddApps();
    virtual void OnCompleteLevel() {}
    virtual void DestroyLevel();
    virtual void OnHyperLinkClick(const std::string& link) { (void)link; }
    virtual void OnChatReplyClick(int replyId) { (void)replyId; }
    virtual void DeleteAllApps();

    void AddApp(App* app);
    App* GetFirstApp() const;
    App* GetAppById(int id) const;
    bool CheckIfAppExist(int id) const;
    App* AddFirstApp();
    LevelManager* GetLevelManager() const;
    // Waits, then shows the assistant pet at `position` with `str` for `appearTime` seconds,
    // moved to a place clear of what the player must read or press (see ShowPet).
    eng::Routine WaitAndShowPet(float waitTime, float appearTime, glm::vec3 position,
                                std::string str);
    // The same beside the desktop icon `icon`, as a hint about it: a zoomed view shows the icon
    // with the hint.
    eng::Routine WaitAndShowPetBeside(float waitTime, float appearTime, eng::Handle<App> icon,
                                      std::string str);
    // "1分钟15秒" for 75.9; minutes are never turned into hours.
    static std::string GetTimeStrByFloat(float time);

protected:
    void Awake() override;

    // The services of the level manager the level was started by; none before Init.
    ChatManager* Chat() const;
    PetController* Pet() const;
    Property* PropertyDialog() const;
    CameraController* CameraControl() const;
    // The pet's remark on what a chat message brought: 0.5 s from now, for 3 s, up and left of
    // the chat window. Nothing without a chat window.
    void HintBesideChat(const std::string& text);
    // Shows a timed hint of the pet that keeps clear of the chat's reply buttons and the messages
    // that hold links, every warning and the property dialog on view, and the desktop's icons.
    void ShowPet(glm::vec3 position, const std::string& text, float seconds) const;
    // Where a hint about a desktop icon is asked: the pet's corner at the icon's bottom right,
    // so that it stands right beside it.
    static glm::vec3 BesideIcon(const App& icon);

    bool IsLaunched = false;
    eng::Handle<LevelManager> levelManager;

private:
    std::vector<eng::Handle<App>> appList;
};

}  // namespace game
