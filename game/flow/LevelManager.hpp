#pragma once
// The spine of the game: holds the shell services, puts the chat and browser icons on the
// desktop, loads levels one after another and routes reply choices and link clicks to the
// current level.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "game/flow/LevelData.hpp"

namespace game {

class BasicLevel;
class DesktopManager;
class ChatManager;
class ExplorerManager;
class CameraController;
class PetController;
class InputController;
class BackGroundController;
class Progress;

class LevelManager : public eng::Component {
public:
    std::vector<LevelData> levelTemplates;
    eng::Handle<eng::Transform> levelsTransform;
    eng::Handle<DesktopManager> deskManager;
    eng::Handle<ChatManager> chatManager;
    eng::Handle<ExplorerManager> explorerManager;
    eng::Handle<CameraController> cameraController;
    eng::Handle<PetController> petController;
    eng::Handle<InputController> inputController;
    eng::Handle<BackGroundController> backGroundController;
    int startLoadLevel = 1;
    // Told of every level loaded (it counts as reached); none: nothing is remembered.
    std::shared_ptr<Progress> progress;

    static LevelManager* instance();

    void CreateChat();
    void CreateExplorer();
    void LaunchChat();
    void LaunchExplorer();
    void LoadLevelById(int id);
    BasicLevel* CreateLevelById(int id);
    void OnChatReplyClick(int replyId);
    void OnHyperLinkClick(const std::string& link);
    // The current level, or none.
    BasicLevel* currentLevel() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Handle<BasicLevel> nowLevel;
};

}  // namespace game
