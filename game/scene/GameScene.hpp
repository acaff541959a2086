#pragma once
// The running game's scene, built in one place: camera, sound, click router, the desktop shell,
// the windows, the services the levels use and the level manager, with every reference wired.
//
//   Main Camera          Camera (half-height 540 at (960, 540)), CameraController, Frame
//   AudioManager         the sound catalogue on the world's players
//   InputController      the click router
//   Desktop              layer -100: wallpaper, icon column, DesktopManager
//   TaskBarLayer         layer 900: task bar, quit button
//   StartLayer           layer 901: 开始 and the tray speaker; the start menu, its windows and
//                        the volume pop-up on layers of their own
//   ClickMenuLayer       layer 1000: the icon menu (a pop-up)
//   PropertyLayer        the property dialog (a window)
//   ChatLayer            the chat window
//   BrowserLayer         the browser window
//   PetLayer             layer 950: the assistant pet's pop-up
//   PetButtonLayer       layer 901: the pet's button on the task bar (its last hint)
//   Services             ChatManager, ExplorerManager
//   Levels               parent of the current level's copy
//   LevelManager         the level list; loads the start level on its first frame

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AssistantLayout.hpp"
#include "game/assistant/AudioSo.hpp"
#include "game/browser/BrowserContent.hpp"
#include "game/chat/MessageSo.hpp"
#include "game/desktop/ApplicationSo.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/Progress.hpp"

namespace game {

class CameraController;
class ChatController;
class ChatManager;
class ExplorerController;
class ExplorerManager;
class LevelManager;
class PetController;
class StartMenu;

struct GameSceneSetup {
    std::shared_ptr<const ApplicationSo> apps = std::make_shared<ApplicationSo>();
    std::shared_ptr<AudioSo> sounds = std::make_shared<AudioSo>();
    DesktopSprites sprites;
    AssistantSprites assistant;
    std::shared_ptr<const MessageSo> chat = std::make_shared<MessageSo>();
    BrowserContent browser;
    PropertyOptions options;
    PropertySetting firstSetting;  // the icon template's first record
    float doubleClickTime = 0.5f;
    std::vector<LevelData> levels;
    int startLoadLevel = 1;
    eng::AudioDeviceOptions audio;  // tests ask for a silent device
    // What is remembered between runs; a fresh one (kept nowhere) when not given.
    std::shared_ptr<Progress> progress;
    std::string version = "1.0";  // shown by 关于老爷机
};

struct GameSceneParts {
    DesktopParts desktop;
    LevelManager* levelManager = nullptr;
    ChatManager* chat = nullptr;
    ChatController* chatWindow = nullptr;
    ExplorerManager* explorer = nullptr;
    ExplorerController* browser = nullptr;
    PetController* pet = nullptr;
    CameraController* cameraController = nullptr;
    StartMenu* startMenu = nullptr;
    std::shared_ptr<Progress> progress;
};

class GameScene {
public:
    // Adds the world's systems (events, layout, sound, physics) and builds the scene. The level
    // manager starts the game on the first frame.
    static GameSceneParts Build(eng::World& world, const GameSceneSetup& setup);
};

}  // namespace game
