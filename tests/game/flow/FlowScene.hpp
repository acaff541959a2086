#pragma once
// The shell the level flow runs in, on top of the shared game fixture:
//
//   Desktop (layer -100)      DesktopManager, wallpaper, icon column   (DesktopLayout)
//   TaskBarLayer / menu / property dialog                              (DesktopLayout)
//   BrowserLayer              Browser: ExplorerController (a window)
//   ChatLayer                 the chat window: ChatController (a window), an empty script
//   Services                  ChatManager, ExplorerManager
//   PetLayer                  the assistant pet (AssistantLayout)
//   Levels                    parent of the level copies
//   LevelManager              levels 1..3 (TestLevel) unless a test gives its own list
//
// Catalogue: 0 chat, 1 browser, 2..5 games. Level n installs {2,3} / {4} / {5} on the link
// "install" and its panel's button loads n + 1 (there is no level 4).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "game/assistant/AssistantLayout.hpp"
#include "game/assistant/PetController.hpp"
#include "game/browser/ExplorerController.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatLayout.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"
#include "game/flow/LevelManager.hpp"
#include "tests/game/flow/TestLevel.hpp"
#include "tests/game/support/GameFixture.hpp"

namespace flowtest {

inline std::vector<game::LevelData> DefaultLevels() {
    return {
        {1, TestLevel::MakeTemplate("Level1", 1, {2, 3}, 2)},
        {2, TestLevel::MakeTemplate("Level2", 2, {4}, 3)},
        {3, TestLevel::MakeTemplate("Level3", 3, {5}, 4)},
    };
}

struct FlowScene : gametest::GameFixture {
    game::DesktopParts desktop;
    game::DesktopManager* desk = nullptr;
    game::ChatManager* chat = nullptr;
    game::ExplorerManager* explorer = nullptr;
    game::ExplorerController* browser = nullptr;
    game::PetController* pet = nullptr;
    game::LevelManager* manager = nullptr;
    eng::GameObject* levels = nullptr;

    // Builds the shell; with `firstFrame` runs the first frame (icons and start level).
    explicit FlowScene(std::vector<game::LevelData> list = DefaultLevels(),
                       bool firstFrame = true) {
        auto catalogue = std::make_shared<game::ApplicationSo>();
        for (int id = 0; id <= 5; ++id)
            catalogue->apps.emplace_back(id, "App" + std::to_string(id), nullptr);
        desktop = game::DesktopLayout::BuildDesktop(world, {}, {}, catalogue);
        desk = desktop.desk;

        auto& browserLayer = Layer("BrowserLayer");
        browser = &world.CreateUIObject("Browser", &browserLayer)
                       .AddComponent<game::ExplorerController>();

        auto& services = world.CreateObject("Services");
        chat = game::ChatLayout::BuildChatWindow(world, {}, std::make_shared<game::MessageSo>(),
                                                 &services)
                   .manager;
        explorer = &services.AddComponent<game::ExplorerManager>();
        explorer->explorerController = browser;
        pet = &game::AssistantLayout::BuildPet(world);

        levels = &world.CreateObject("Levels");
        manager = &MakeManager("LevelManager", std::move(list));
        if (firstFrame) driver.Frames(1);
    }

    game::LevelManager& MakeManager(const std::string& name, std::vector<game::LevelData> list) {
        world.BeginBuild();
        auto& go = world.CreateObject(name);
        auto& m = go.AddComponent<game::LevelManager>();
        m.levelTemplates = std::move(list);
        m.levelsTransform = &levels->transform();
        m.deskManager = desk;
        m.chatManager = chat;
        m.explorerManager = explorer;
        m.petController = pet;
        m.inputController = router;
        world.EndBuild(go);
        return m;
    }

    TestLevel* level() const { return dynamic_cast<TestLevel*>(manager->currentLevel()); }

    std::vector<int> IconIds() const {
        std::vector<int> ids;
        for (auto& a : desk->applications)
            if (a) ids.push_back(a->appId);
        return ids;
    }
    // Icon ids as the icon column holds them, top first.
    std::vector<int> ColumnIds() const {
        std::vector<int> ids;
        for (auto* child : desktop.iconArea->gameObject().children())
            if (auto* app = child->GetComponent<game::App>(); app && !child->destroyPending())
                ids.push_back(app->appId);
        return ids;
    }
    // Names of the level copies alive (not being destroyed).
    std::vector<std::string> LevelNames() const {
        std::vector<std::string> names;
        for (auto* child : levels->children())
            if (!child->destroyPending()) names.push_back(child->name());
        return names;
    }
    bool BrowserOpen() const { return browser->GetCanvas() && browser->GetCanvas()->enabled(); }
    bool ChatOpen() const {
        auto* window = chat->ChatController.get();
        return window && window->GetCanvas() && window->GetCanvas()->enabled();
    }
    bool PropertyOpen() const {
        auto* c = desktop.property->GetCanvas();
        return c && c->enabled();
    }
};

}  // namespace flowtest
