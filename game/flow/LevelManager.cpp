#include "game/flow/LevelManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/PetController.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/flow/BasicLevel.hpp"
#include "game/flow/Progress.hpp"

namespace game {

namespace {
eng::Handle<LevelManager> instance_;
}

LevelManager* LevelManager::instance() {
    return instance_.get();
}

BasicLevel* LevelManager::currentLevel() const {
    // A level that is tearing down (it goes at the end of the frame) is current no more.
    BasicLevel* level = nowLevel.get();
    return level && !level->gameObject().destroyPending() ? level : nullptr;
}

void LevelManager::Awake() {
    if (instance_ && instance_.get() != this) {
        // A second manager takes no part: no icons, no level.
        world().Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void LevelManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void LevelManager::Start() {
    CreateChat();
    CreateExplorer();
    LoadLevelById(startLoadLevel);
}

void LevelManager::CreateChat() {
    if (!deskManager) {
        eng::Log::Error("LevelManager: no desktop set, the chat icon is not created");
        return;
    }
    if (App* app = deskManager->CreateAnApplication(0))
        app->LaunchAddListener(BasicDelegate(this, &LevelManager::LaunchChat));
}

void LevelManager::CreateExplorer() {
    if (!deskManager) {
        eng::Log::Error("LevelManager: no desktop set, the browser icon is not created");
        return;
    }
    if (App* app = deskManager->CreateAnApplication(1))
        app->LaunchAddListener(BasicDelegate(this, &LevelManager::LaunchExplorer));
}

void LevelManager::LaunchChat() {
    if (auto* chat = chatManager.get()) chat->ShowChat();
}

void LevelManager::LaunchExplorer() {
    if (auto* explorer = explorerManager.get()) explorer->ShowExplorer();
}

void LevelManager::LoadLevelById(int id) {
    // The old level's object goes at the end of the frame; from here on it is not current.
    if (BasicLevel* old = nowLevel.get()) {
        nowLevel.reset();
        old->DestroyLevel();
    }
    // Whatever the old level did with 开始 goes with it.
    if (auto* desk = deskManager.get())
        if (auto* bar = desk->taskBar.get()) bar->ClearStartOverride();
    if (auto* explorer = explorerManager.get()) explorer->UnShowExplorer();
    if (auto* desk = deskManager.get())
        if (auto* property = desk->property.get()) property->UnShow();
    // The links and the reply choices of the levels before lead nowhere now: the links read as
    // plain text, the choices go.
    if (auto* chat = chatManager.get())
        if (auto* window = chat->ChatController.get()) {
            window->RetireLinks();
            window->UnshowAllReply();
        }
    // The pet's last hint was about the level that went.
    if (auto* pet = petController.get()) pet->ForgetLastHint();
    nowLevel = CreateLevelById(id);
    if (BasicLevel* level = nowLevel.get()) {
        if (progress) progress->ReachLevel(id);
        level->Init(this);
    }
}

BasicLevel* LevelManager::CreateLevelById(int id) {
    for (const LevelData& entry : levelTemplates) {
        if (entry.levelId != id) continue;
        eng::GameObject* parent = levelsTransform ? &levelsTransform->gameObject() : nullptr;
        eng::GameObject& root = entry.levelTemplate.Instantiate(world(), parent);
        auto* level = root.GetComponent<BasicLevel>();
        if (!level) {
            eng::Log::Error("LevelManager: the template '" + entry.levelTemplate.name() +
                            "' of level " + std::to_string(id) +
                            " has no BasicLevel on its root; nothing is loaded");
            world().Destroy(&root);
        }
        return level;  // the first entry with the id wins
    }
    eng::Log::Warning("没有下一关！");
    return nullptr;
}

void LevelManager::OnChatReplyClick(int replyId) {
    if (BasicLevel* level = currentLevel()) level->OnChatReplyClick(replyId);
}

void LevelManager::OnHyperLinkClick(const std::string& link) {
    if (BasicLevel* level = currentLevel()) level->OnHyperLinkClick(link);
}

}  // namespace game
