/*
 * Builds the running scene in one call and returns pointers to the parts that other code needs.
 * Missing world systems are added first, then the objects are made between BeginBuild and
 * EndBuild. The desktop comes before the windows, and the level manager and start menu follow,
 * since each step is wired with pointers from earlier ones. Links to something made later, such as
 * the desktop's chat manager or the quit button's click, are filled in once their target exists.
 */
#include "game/scene/GameScene.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/widgets/LayoutSystem.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/assistant/PetController.hpp"
#include "game/browser/BrowserLayout.hpp"
#include "game/browser/ExplorerController.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/chat/ChatLayout.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/desktop/BackGroundController.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/StartMenu.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/input/CameraController.hpp"
#include "game/input/Frame.hpp"
#include "game/input/InputController.hpp"
#include "game/input/PointerLook.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

// "关机" at the right end of the task bar, left of its tray: asks first, as the menu's does.
eng::Button& BuildQuitButton(TaskBar& taskBar, const DesktopSprites& sprites) {
    auto& go = Child(taskBar.gameObject(), "QuitButton");
    auto* rt = go.rectTransform();
    // Anchor and pivot both sit on the right edge, so the button keeps its distance from that end
    // whatever the bar's width. It covers the stretch from 208 to 124 units left of the edge.
    rt->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
    rt->SetPivot({1.f, 0.5f});
    rt->SetSizeDelta({84.f, 34.f});
    rt->SetAnchoredPosition({-124.f, -1.f});
    Fill(go, sprites.button, kGrey);
    Bevel(go, true, sprites.button);
    auto& text = Child(go, "Text");
    Inset(text, 0.f, 0.f, 0.f, 0.f);
    Text(text, "关机", kTextSize, kBlack, eng::TextAlignH::Center);
    return go.AddComponent<eng::Button>();
}

}  // namespace

GameSceneParts GameScene::Build(eng::World& world, const GameSceneSetup& setup) {
    GameSceneParts parts;
    // Each system is added only if the world lacks it. A world that already has an audio system
    // keeps it, and `setup.audio` is then not used.
    if (!eng::EventSystem::Of(world)) world.AddSystem<eng::EventSystem>(world);
    if (!world.GetSystem<eng::LayoutSystem>()) world.AddSystem<eng::LayoutSystem>();
    if (!eng::AudioSystem::Of(world)) world.AddSystem<eng::AudioSystem>(setup.audio);
    // The final level's fight moves bodies and reports their contacts.
    if (!world.GetSystem<eng::PhysicsWorld>()) world.AddSystem<eng::PhysicsWorld>();

    world.BeginBuild();

    auto& cameraObject = world.CreateObject("Main Camera");
    // Half-height 540 at 16:9 gives half-width 960, so with this centre the view spans (0, 0) to
    // (1920, 1080) and one world unit matches one pixel of the rect below.
    cameraObject.transform().SetLocalPosition({960.f, 540.f, -10.f});
    auto& camera = cameraObject.AddComponent<eng::Camera>();
    camera.SetOrthographicSize(540.f);
    camera.SetAspect(16.f / 9.f);
    camera.SetPixelRect({0.f, 0.f, 1920.f, 1080.f});
    auto& cameraController = cameraObject.AddComponent<CameraController>();
    cameraController.Camera = &camera;
    cameraObject.AddComponent<Frame>();
    parts.cameraController = &cameraController;

    auto& audio = world.CreateObject("AudioManager").AddComponent<AudioManager>();
    audio.audioSO = setup.sounds;
    auto& router = world.CreateObject("InputController").AddComponent<InputController>();
    world.CreateObject("PointerLook").AddComponent<PointerLook>();

    parts.desktop = DesktopLayout::BuildDesktop(world, setup.sprites, setup.options, setup.apps);
    // The builder must have returned a desk and a task bar: both are dereferenced from here on.
    DesktopManager& desk = *parts.desktop.desk;
    desk.ApplicationTemplate = DesktopLayout::IconTemplate(setup.sprites, setup.firstSetting);
    desk.doubleClickTime = setup.doubleClickTime;
    router.DesktopManager = &desk;
    // Only the look is built here. The click is connected at the end, because the start menu that
    // answers it does not exist yet.
    auto& quitButton = BuildQuitButton(*parts.desktop.taskBar, setup.sprites);

    auto& services = world.CreateObject("Services");
    auto browser = BrowserLayout::BuildBrowser(world, setup.sprites, setup.browser, &services);
    parts.browser = browser.window;
    parts.explorer = browser.manager;
    // The picture of application 0 goes to the chat window, so `setup.apps` must not be null.
    ChatWindowSprites chatSprites{setup.sprites.panel, setup.sprites.titleBar, setup.sprites.button,
                                  setup.apps->GetAppDataById(0).AppSprite};
    auto chatWindow = ChatLayout::BuildChatWindow(world, chatSprites, setup.chat, &services);
    parts.chat = chatWindow.manager;
    parts.chatWindow = chatWindow.controller;
    parts.pet = &AssistantLayout::BuildPet(world, setup.assistant);
    // The desktop was built before these two managers, so it gets them now.
    desk.chatManager = parts.chat;
    desk.explorerManager = parts.explorer;

    auto& levels = world.CreateObject("Levels");
    auto& managerObject = world.CreateObject("LevelManager");
    auto& manager = managerObject.AddComponent<LevelManager>();
    manager.levelTemplates = setup.levels;
    manager.startLoadLevel = setup.startLoadLevel;
    manager.levelsTransform = &levels.transform();
    manager.deskManager = &desk;
    manager.chatManager = parts.chat;
    manager.explorerManager = parts.explorer;
    manager.cameraController = &cameraController;
    manager.petController = parts.pet;
    manager.inputController = &router;
    manager.backGroundController = parts.desktop.background;
    parts.levelManager = &manager;
    // The level manager, the start menu and the returned parts share this one object, so progress
    // written through one is seen by the others.
    parts.progress = setup.progress ? setup.progress : std::make_shared<Progress>();
    manager.progress = parts.progress;

    StartMenu::Setup start;
    start.sprites = &setup.sprites;
    start.taskBar = parts.desktop.taskBar;
    start.progress = parts.progress;
    // The ids keep the order of `setup.levels`, the same list the level manager received.
    for (const auto& l : setup.levels)
        start.levelIds.push_back(l.levelId);
    start.version = setup.version;
    start.wallpaper = parts.desktop.background;
    start.iconArea = parts.desktop.iconArea;
    parts.startMenu = &StartMenu::Build(world, start);
    parts.startMenu->levelManager = &manager;
    quitButton.onClick.AddListener(eng::Delegate<>(parts.startMenu, &StartMenu::AskShutDown));

    // Set-up runs once everything is wired: the camera first, so that the layers can fit it.
    world.EndBuild(cameraObject);
    // The raw pointers in `parts` refer to objects living in `world` and must not be used after
    // those are destroyed.
    return parts;
}

}  // namespace game
