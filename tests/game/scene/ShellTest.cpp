// The shell around the levels, played by pointer and keys in the whole scene: the start menu
// (继续, 选择关卡, 关于老爷机, 关机 with 取消 and 确定), the start button's override, the tray's
// volume pop-up (mouse and touch), Esc on pop-ups and dialogs, the property dialog's ×, and
// the furthest level reached as the levels load.

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/HeadlessPlatform.hpp"
#include "engine/testing/TestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/Image.hpp"
#include "engine/widgets/Button.hpp"
#include "game/assistant/PetController.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/ClickMenu.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"
#include "game/desktop/StartMenu.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/flow/BasicLevel.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/scene/GameScene.hpp"
#include "tests/game/flow/TestLevel.hpp"

using namespace eng;
using namespace game;

namespace {

// A level that takes 开始 over (as a fight pauses on it) and counts the clicks.
// The count outlives the level (the test reads it after the level is gone).
class StartTakingLevel : public flowtest::TestLevel {
public:
    // Shared so that a test can keep its own reference before it loads another level.
    std::shared_ptr<int> startClicks = std::make_shared<int>(0);
    void Init(LevelManager* manager) override {
        TestLevel::Init(manager);
        // The lambda holds a copy of the shared pointer and not the level, so a click only touches
        // the counter. With no task bar there is nothing to take over and the level still starts.
        if (auto* bar = manager->deskManager->taskBar.get())
            bar->SetStartOverride([clicks = startClicks] { ++*clicks; }, this);
    }
};

// SetUp stops short of building the scene. Each test calls Build itself, which leaves room to set
// the platform kind or the remembered sound first, and to pick the start level and the furthest
// level.
struct ShellTest : ::testing::Test {
    World world;
    TestDriver d{world, 0.02};
    HeadlessPlatform platform;
    GameSceneParts parts;
    // Held by the fixture and handed to the scene, so a test can fill it before Build and read
    // what the scene wrote to it afterwards.
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();

    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        ASSERT_TRUE(Fonts::LoadDefault("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
        Platform::SetCurrent(&platform);
    }
    // Members are destroyed in reverse order, so the platform goes before the world. Clearing the
    // current platform first means that nothing run while the world is torn down can reach a dead
    // object.
    void TearDown() override { Platform::SetCurrent(nullptr); }

    // Four test levels (the third takes 开始 over), started at `start`.
    void Build(int start = 1, int furthest = 1) {
        // Done before the scene exists, so the start level is weighed against this value: Build(2,
        // 1) begins with 1 and ends with 2.
        progress->ReachLevel(furthest);
        GameSceneSetup setup;
        auto apps = std::make_shared<ApplicationSo>();
        apps->apps = {AppData(0, "聊聊", nullptr), AppData(1, "网上冲浪", nullptr)};
        setup.apps = apps;
        setup.options.compatModes = {"甲", "乙"};
        setup.options.colorModes = {"8 位色", "16 位色"};
        setup.audio.mode = AudioDeviceOptions::Mode::Null;
        setup.progress = progress;
        setup.version = "9.9";
        for (int id = 1; id <= 4; ++id) {
            LevelData l;
            l.levelId = id;
            if (id == 3)
                l.levelTemplate = Template(
                    "Taker",
                    [](GameObject& root) { root.AddComponent<StartTakingLevel>().levelId = 3; },
                    false);
            else
                l.levelTemplate =
                    flowtest::TestLevel::MakeTemplate("Level" + std::to_string(id), id, {}, id + 1);
            setup.levels.push_back(l);
        }
        setup.startLoadLevel = start;
        parts = GameScene::Build(world, setup);
        // Icons and the start level come up in the first frame and the layout follows. Tests read
        // icon positions and the current level straight after Build, so both frames must have run.
        d.Frames(2);
    }
    StartMenu& start() { return *parts.startMenu; }
    GameObject& menu() { return *start().menu; }
    // Gives 0 when no level is loaded, which cannot be mistaken for a test level because their ids
    // start at 1.
    int levelId() {
        auto* l = parts.levelManager->currentLevel();
        return l ? l->levelId : 0;
    }
    void ClickStart() { EXPECT_TRUE(d.ClickOn(*world.Find("StartLayer/StartButton"))); }
    void ClickItem(GameObject& parent, const char* name) {
        GameObject* item = parent.Find(name);
        // A fatal check in a helper leaves only the helper. The calling test carries on, and its
        // own next check shows what the missing item led to.
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(d.ClickOn(*item)) << name;
        // Gives a list, dialog or level brought up by the item one frame to settle before the
        // caller looks at it.
        d.Frames(1);
    }
    // A null window counts as not shown, so a false alone proves little. The tests first assert
    // that the window is shown and only then that it has closed.
    bool WindowShown(const ShellWindow* w) { return w && w->GetCanvas()->enabled(); }
};

}  // namespace

TEST_F(ShellTest, StartOpensTheMenuAndAPressBesideItOrEscHidesIt) {
    Build();
    EXPECT_FALSE(menu().activeSelf());
    ClickStart();
    ASSERT_TRUE(menu().activeInHierarchy());
    EXPECT_EQ(d.Text("StartMenuLayer/StartMenu/Continue/Text"), "继续　第 1 关");
    d.Click({1000.f, 700.f});  // the empty desktop
    EXPECT_FALSE(menu().activeSelf());
    ClickStart();
    ASSERT_TRUE(menu().activeSelf());
    d.PressKey(Key::Escape);
    EXPECT_FALSE(menu().activeSelf());
    ClickStart();
    ClickStart();  // a second click on 开始 closes it again
    EXPECT_FALSE(menu().activeSelf());
    d.Click(d.ScreenPointOf(*world.Find("StartLayer/StartButton")), PointerButton::Right);
    EXPECT_TRUE(menu().activeSelf()) << "the right button opens it too";
}

TEST_F(ShellTest, ChoosingAReachedLevelLoadsItAndContinueLoadsTheFurthest) {
    // Three of the four levels are reached, so the list has to stop at level 3 although a fourth
    // exists.
    Build(1, 3);
    ClickStart();
    ClickItem(menu(), "ChooseLevel");
    GameObject& list = *start().levelList;
    ASSERT_TRUE(list.activeInHierarchy());
    EXPECT_NE(list.Find("Items/Level1"), nullptr);
    EXPECT_NE(list.Find("Items/Level3"), nullptr);
    EXPECT_EQ(list.Find("Items/Level4"), nullptr) << "level 4 is not reached yet";
    ClickItem(list, "Items/Level2");
    EXPECT_EQ(levelId(), 2);
    EXPECT_FALSE(menu().activeSelf()) << "choosing closes the menu";
    EXPECT_EQ(progress->data().furthestLevel, 3) << "going back keeps the furthest";

    // The current level is now 2 and the furthest 3. Reading the entry again shows that Continue
    // follows the furthest level and not the one being played.
    ClickStart();
    EXPECT_EQ(d.Text("StartMenuLayer/StartMenu/Continue/Text"), "继续　第 3 关");
    ClickItem(menu(), "Continue");
    EXPECT_EQ(levelId(), 3);
}

TEST_F(ShellTest, LoadingALevelCountsAsReachingIt) {
    Build(2, 1);
    EXPECT_EQ(progress->data().furthestLevel, 2) << "the start level counts";
    // Jumps from level 2 past level 3, so the furthest must become the loaded id, 4, and not
    // merely go up by one.
    parts.levelManager->LoadLevelById(4);
    d.Frames(1);
    EXPECT_EQ(progress->data().furthestLevel, 4);
}

// The pet's task-bar button brings back the current level's last hint, never one from a level
// before (level 5's garbled hint must not come back in level 9).
TEST_F(ShellTest, ANewLevelForgetsThePetsLastHint) {
    Build(2, 1);
    ASSERT_NE(parts.pet, nullptr);
    parts.pet->ShowAtWithTextThenDisappear({600.f, 400.f, 0.f}, "上一关的提示", 1.f);
    d.Frames(1);
    // The button has to be on here, or finding it off after the level change would prove nothing.
    ASSERT_TRUE(parts.pet->replayButton->activeSelf());
    parts.levelManager->LoadLevelById(3);
    d.Frames(1);
    EXPECT_FALSE(parts.pet->replayButton->activeSelf()) << "nothing of this level to bring back";
    d.Seconds(3.0);  // the old hint has faded
    // The pet must be invisible before the replay, otherwise the last check could not tell a
    // leftover of the old hint from a new showing.
    ASSERT_LT(parts.pet->fadeGroup->alpha, 0.01f);
    // Called directly, because the button is hidden by now and cannot be clicked. It must do
    // nothing even when reached another way.
    parts.pet->ReplayLastHint();
    // Leaves time for a fade-in to become visible, so a hint that did come back would raise the
    // alpha above the limit.
    d.Seconds(0.6);
    EXPECT_LT(parts.pet->fadeGroup->alpha, 0.01f) << "the pet does not come back with it";
}

TEST_F(ShellTest, AboutShowsTheGameAndClosesByItsButtonsAndEsc) {
    Build();
    // Every round opens the dialog from the menu again, so this also shows that each way of
    // closing leaves it ready to be reopened.
    for (const char* how : {"CloseButton", "OkButton", "Esc"}) {
        SCOPED_TRACE(how);
        ClickStart();
        ClickItem(menu(), "About");
        ASSERT_TRUE(WindowShown(start().about.get()));
        EXPECT_FALSE(menu().activeSelf());
        const std::string text = d.Text("AboutDialog/Window/Text");
        EXPECT_NE(text.find("版本 9.9"), std::string::npos) << text;
        EXPECT_NE(text.find("原创"), std::string::npos) << text;
        if (std::string(how) == "Esc") {
            d.PressKey(Key::Escape);
        } else {
            // The two buttons sit at different depths: "CloseButton" gives
            // AboutDialog/Window/TitleBar/CloseButton, while "OkButton" gives
            // AboutDialog/Window/OkButton.
            GameObject* b =
                world.Find(std::string("AboutDialog/Window/") +
                           (std::string(how) == "CloseButton" ? "TitleBar/" : "") + how);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(d.ClickOn(*b));
        }
        EXPECT_FALSE(WindowShown(start().about.get()));
    }
}

TEST_F(ShellTest, ShutDownAsksFirstCancelKeepsTheGameAndOkQuits) {
    Build();
    // Both entries must lead to the same question. They are looked up while the start menu is
    // still closed, so the search has to find inactive objects too.
    for (GameObject* entry : {world.Find("StartMenuLayer/StartMenu/ShutDown"),
                              world.Find("TaskBarLayer/TaskBar/QuitButton")}) {
        ASSERT_NE(entry, nullptr);
        // The menu's entry can be clicked only once the menu is open; the task bar's button needs
        // no such step.
        if (entry->name() == "ShutDown") ClickStart();
        d.Frames(1);
        EXPECT_TRUE(d.ClickOn(*entry));
        ASSERT_TRUE(WindowShown(start().shutDownAsk.get())) << entry->name();
        EXPECT_EQ(d.Text("ShutDownDialog/Window/Text"), "确定要关机吗？");
        EXPECT_FALSE(platform.quitRequested()) << "asking does not quit";
        EXPECT_TRUE(d.ClickOn(*world.Find("ShutDownDialog/Window/CancelButton")));
        EXPECT_FALSE(WindowShown(start().shutDownAsk.get()));
        EXPECT_FALSE(platform.quitRequested());
    }
    // The question was cancelled twice above, so this third opening also shows that a cancel does
    // not stop a later OK from quitting.
    EXPECT_TRUE(d.ClickOn(*world.Find("TaskBarLayer/TaskBar/QuitButton")));
    EXPECT_TRUE(d.ClickOn(*world.Find("ShutDownDialog/Window/OkButton")));
    EXPECT_TRUE(platform.quitRequested());
    EXPECT_FALSE(start().shutDownScreen->activeSelf()) << "the desktop simply closes";
}

TEST_F(ShellTest, OnTheWebShuttingDownShowsTheShutDownScreenInstead) {
    // Set before Build, so the scene sees the web platform however early it asks for the kind.
    platform.SetKind(PlatformKind::Web);
    Build();
    EXPECT_TRUE(d.ClickOn(*world.Find("TaskBarLayer/TaskBar/QuitButton")));
    EXPECT_TRUE(d.ClickOn(*world.Find("ShutDownDialog/Window/OkButton")));
    EXPECT_FALSE(platform.quitRequested());
    EXPECT_TRUE(start().shutDownScreen->activeInHierarchy());
    EXPECT_EQ(d.TopAt({960.f, 540.f}), start().shutDownScreen.get()) << "it covers everything";
}

TEST_F(ShellTest, ALevelMayTakeStartOverUntilItGoes) {
    Build(3, 3);
    auto* taker = dynamic_cast<StartTakingLevel*>(parts.levelManager->currentLevel());
    ASSERT_NE(taker, nullptr);
    // Taken while the level is alive. After LoadLevelById(4) the taker pointer must not be used
    // any more, and this copy keeps the counter readable.
    const std::shared_ptr<int> clicks = taker->startClicks;
    ClickStart();
    EXPECT_EQ(*clicks, 1);
    EXPECT_FALSE(menu().activeSelf()) << "the override runs instead of the menu";
    parts.levelManager->LoadLevelById(4);
    d.Frames(2);
    ClickStart();
    EXPECT_TRUE(menu().activeSelf()) << "the next level has 开始 back as a menu";
    // Still 1, so the second click reached the menu alone and the old override did not run beside
    // it.
    EXPECT_EQ(*clicks, 1);
}

TEST_F(ShellTest, TheVolumePopUpSetsTheLoudnessByMouseAndByTouchAndRemembersIt) {
    Build();
    // The null device plays nothing but still keeps the master volume, which lets the test check
    // loudness without sound hardware.
    auto& device = AudioSystem::Of(world)->device();
    GameObject& speaker = *world.Find("StartLayer/Speaker");
    GameObject& popup = *start().volume->popup;
    GameObject& slider = *popup.Find("Slider");
    GameObject& mute = *popup.Find("Mute");
    // Measured while the pop-up is still hidden and used for the whole test, so opening it must
    // not move or resize the slider.
    const auto corners = slider.rectTransform()->GetWorldCorners();
    // Maps 0 to 1 onto the slider from its left edge to its right, at mid height. With edges at x
    // = 100 and x = 300, along(0.25f) lies at x = 150.
    auto along = [&](float t) {
        return glm::vec2(corners[0].x + (corners[3].x - corners[0].x) * t,
                         (corners[0].y + corners[1].y) * 0.5f);
    };

    EXPECT_TRUE(d.ClickOn(speaker));
    ASSERT_TRUE(popup.activeInHierarchy());
    EXPECT_GT(along(0.25f).y, 48.f) << "above the task bar";
    d.Click(along(0.25f));
    EXPECT_EQ(progress->data().volume, 25);
    EXPECT_NEAR(device.MasterVolume(), 0.25f, 0.01f);
    EXPECT_EQ(d.Text("VolumePopupLayer/VolumePopup/Value"), "25");
    // A press at 25 carried to 80: the value has to follow the pointer to where it is let go, not
    // stay where the press began.
    d.Drag(along(0.25f), along(0.8f));
    EXPECT_EQ(progress->data().volume, 80);
    EXPECT_TRUE(d.ClickOn(mute));
    EXPECT_TRUE(progress->data().muted);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.f);
    EXPECT_TRUE(d.IsActive("StartLayer/Speaker/Muted")) << "the tray shows the mute";
    d.PressKey(Key::Escape);
    EXPECT_FALSE(popup.activeSelf());

    // By finger: open, unmute, slide to the left end.
    d.Tap(d.ScreenPointOf(speaker));
    ASSERT_TRUE(popup.activeInHierarchy());
    d.Tap(d.ScreenPointOf(mute));
    EXPECT_FALSE(progress->data().muted);
    EXPECT_FALSE(d.IsActive("StartLayer/Speaker/Muted"));
    d.TouchPress(along(0.5f));
    // The steps go 0.4, 0.3 and so on down to -0.1, so the finger passes the left end before it
    // lifts at 0. The volume must stop at 0 and not go below.
    for (int i = 1; i <= 6; ++i)
        d.TouchMove(along(0.5f - 0.1f * float(i)));
    d.TouchRelease(along(0.f));
    EXPECT_EQ(progress->data().volume, 0);
    // The mute was taken off above, so this silence comes from the volume itself.
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.f);
    // The menu's 声音 opens the same pop-up.
    d.Click({1000.f, 700.f});
    EXPECT_FALSE(popup.activeSelf());
    ClickStart();
    ClickItem(menu(), "Sound");
    EXPECT_TRUE(popup.activeInHierarchy());
}

TEST_F(ShellTest, EscClosesTheTopmostPopUpFirstAndThePropertyDialogAsCancel) {
    Build();
    // The level list over the menu: Esc folds the list, then the menu.
    ClickStart();
    ClickItem(menu(), "ChooseLevel");
    ASSERT_TRUE(start().levelList->activeInHierarchy());
    // One press closes one layer. If Esc reached both at once, the menu would be gone already at
    // the check two lines down.
    d.PressKey(Key::Escape);
    EXPECT_FALSE(start().levelList->activeSelf());
    EXPECT_TRUE(menu().activeSelf());
    d.PressKey(Key::Escape);
    EXPECT_FALSE(menu().activeSelf());

    // The icon menu, then the property dialog it opens.
    App* icon = parts.desktop.desk->GetApplicationById(0);
    ASSERT_NE(icon, nullptr);
    d.Click(d.ScreenPointOf(icon->gameObject()), PointerButton::Right);
    GameObject& iconMenu = parts.desktop.menu->gameObject();
    ASSERT_TRUE(iconMenu.activeInHierarchy());
    d.PressKey(Key::Escape);
    EXPECT_FALSE(iconMenu.activeSelf());

    Property& dialog = *parts.desktop.property;
    // Only "Esc" is compared below; the other text just labels the round, which then clicks the
    // close button.
    for (const char* how : {"Esc", "×"}) {
        SCOPED_TRACE(how);
        const glm::vec2 p = d.ScreenPointOf(icon->gameObject());
        d.Click(p);
        d.Click(p);
        d.Click(p);
        ASSERT_TRUE(dialog.GetCanvas()->enabled());
        d.Frames(1);
        // Read before the toggle is flipped. In the second round it also shows that the dialog
        // reopened with the saved value: had the cancelled tick stayed in the dialog, it would
        // differ from the icon's setting at the end.
        const bool before = dialog.RunByAdminToggle->isOn();
        // Makes the dialog differ from what is saved. Without this change, closing would pass the
        // check below even if it did save.
        EXPECT_TRUE(d.ClickOn(dialog.RunByAdminToggle->gameObject()));
        if (std::string(how) == "Esc")
            d.PressKey(Key::Escape);
        else
            EXPECT_TRUE(d.ClickOn(*dialog.CloseButton->gameObject().parent()->Find("CloseButton")));
        EXPECT_FALSE(dialog.GetCanvas()->enabled());
        EXPECT_EQ(icon->proertySetting->IsRunByAdmin, before) << "closed as 取消: nothing saved";
        // Keeps the next round's three clicks from being counted together with this round's.
        d.Seconds(0.6);  // past the double-click window
    }
    d.PressKey(Key::Escape);  // nothing open: nothing happens, nothing breaks
    EXPECT_FALSE(dialog.GetCanvas()->enabled());
}

TEST_F(ShellTest, TheChatWindowsTitleButtonsHideItItsIconBringsItBackAndItStaysAboveTheTaskBar) {
    Build();
    auto* chat = world.Find("ChatLayer/ChatWindow");
    ASSERT_NE(chat, nullptr);
    // The canvas belongs to the layer around the window. The title buttons hide the chat by
    // switching this canvas off, so that is what the checks read.
    auto* canvas = world.Find("ChatLayer")->GetComponent<Canvas>();
    App* icon = parts.desktop.desk->GetApplicationById(0);
    for (const char* button : {"MinimiseButton", "CloseButton"}) {
        SCOPED_TRACE(button);
        // Launches straight away, without the double click and the wait for its window to run out.
        icon->OnLaunchInvoke();
        d.Frames(1);
        ASSERT_TRUE(canvas->enabled());
        EXPECT_TRUE(d.ClickOn(*chat->Find(std::string("TitleBar/") + button)));
        EXPECT_FALSE(canvas->enabled());
    }
    icon->OnLaunchInvoke();
    d.Frames(1);
    ASSERT_TRUE(canvas->enabled());
    // Dragged down by its title bar onto the task bar: it comes back with its buttons clear.
    GameObject& bar = *chat->Find("TitleBar");
    // Screen y counts up from the bottom, so y = 10 lies within the task bar. A window left there
    // would have its title buttons behind the bar.
    d.Drag(d.ScreenPointOf(bar), {700.f, 10.f});
    d.Frames(1);
    const auto corners = chat->Find("TitleBar/CloseButton")->rectTransform()->GetWorldCorners();
    // Corner 0 is the bottom-left, so the whole button, not just its centre, must be above the
    // bar.
    EXPECT_GE(corners[0].y, DesktopLayout::kTaskBarHeight);
    EXPECT_TRUE(d.ClickOn(*chat->Find("TitleBar/CloseButton"))) << "and it can be clicked";
    EXPECT_FALSE(canvas->enabled());
}

TEST_F(ShellTest, ARightClickOnTheEmptyDesktopOpensItsMenuWhereRefreshRelaysTheIcons) {
    Build();
    GameObject& popup = *world.Find("DesktopMenuLayer/DesktopMenu");
    d.Click({1000.f, 700.f}, PointerButton::Right);
    ASSERT_TRUE(popup.activeInHierarchy());
    const auto corners = popup.rectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, 1000.f, 1.f) << "its top-left corner at the pointer";
    EXPECT_NEAR(corners[1].y, 700.f, 1.f);
    auto* props = popup.Find("Properties")->GetComponent<Button>();
    EXPECT_FALSE(props->IsInteractable()) << "属性 is greyed";

    App* icon = parts.desktop.desk->GetApplicationById(1);
    // Saved after Build has laid the icons out. This is the place Refresh has to bring the icon
    // back to, within half a pixel.
    const glm::vec3 laid = icon->transform().position();
    icon->transform().SetPosition(laid + glm::vec3(500.f, -300.f, 0.f));  // knocked out of line
    EXPECT_TRUE(d.ClickOn(*popup.Find("Refresh")));
    EXPECT_FALSE(popup.activeSelf());
    d.Frames(1);
    EXPECT_NEAR(icon->transform().position().x, laid.x, 0.5f);
    EXPECT_NEAR(icon->transform().position().y, laid.y, 0.5f);
    // Opened a second time, since choosing Refresh closed it, to check that Esc closes it without
    // an entry being chosen.
    d.Click({1000.f, 700.f}, PointerButton::Right);
    d.PressKey(Key::Escape);
    EXPECT_FALSE(popup.activeSelf());
}

TEST_F(ShellTest, ThePointerIsAHandOverWhatTakesAClickAndBusyFromALaunchUntilItsOutcome) {
    Build();
    // Asks the platform anew at each call, so every check sees the cursor set by the latest frame.
    auto shown = [&] { return platform.cursor(); };
    d.Move({1000.f, 700.f});  // the empty desktop
    EXPECT_EQ(shown(), CursorShape::Arrow);
    d.Move(d.ScreenPointOf(*world.Find("StartLayer/StartButton")));
    EXPECT_EQ(shown(), CursorShape::Hand);
    App* chat = parts.desktop.desk->GetApplicationById(0);
    d.Move(d.ScreenPointOf(chat->gameObject()));
    EXPECT_EQ(shown(), CursorShape::Hand) << "icons take clicks";
    d.Click({1000.f, 700.f}, PointerButton::Right);
    d.Move(d.ScreenPointOf(*world.Find("DesktopMenuLayer/DesktopMenu/Properties")));
    EXPECT_EQ(shown(), CursorShape::Arrow) << "no hand over a greyed entry";
    d.PressKey(Key::Escape);

    // Opening the chat is not a launch; a game's is, until its outcome covers the view.
    chat->OnLaunchInvoke();
    d.Frames(1);
    EXPECT_NE(shown(), CursorShape::Busy);
    // Adds an icon that is not in the catalogue, with id 2 because 0 and 1 are taken, so that
    // there is something to launch other than the chat and the browser.
    App* game = parts.desktop.desk->CreateAnApplication(AppData(2, "老游戏", nullptr));
    ASSERT_NE(game, nullptr);
    d.Frames(1);
    game->OnLaunchInvoke();
    d.Seconds(1.0);
    EXPECT_EQ(shown(), CursorShape::Busy);
    world.BeginBuild();
    auto& layer = DesktopLayout::BuildLayer(world, "Outcome", 920);
    // Stretched over its layer and fully opaque, this image hides the view, which is the sign that
    // the launch has come to something.
    auto& black = world.CreateUIObject("BlackScreen", &layer);
    black.rectTransform()->StretchToParent();
    black.AddComponent<Image>().color = {0.f, 0.f, 0.f, 1.f};
    world.EndBuild(layer);
    d.Frames(2);
    EXPECT_EQ(shown(), CursorShape::Arrow) << "the black screen is the outcome";

    // Without any outcome, busy ends after a while all the same.
    world.Destroy(&layer);
    // The black layer is destroyed first, so nothing covers the view and only the passing of time
    // can end busy.
    game->OnLaunchInvoke();
    d.Seconds(1.0);
    EXPECT_EQ(shown(), CursorShape::Busy);
    // Ten seconds after the launch in all. Busy must still show after 1 s and be gone by 10 s, so
    // its limit has to lie between the two.
    d.Seconds(9.0);
    EXPECT_NE(shown(), CursorShape::Busy);
}

TEST_F(ShellTest, TheRememberedVolumeAndMuteApplyFromTheStart) {
    // Stored before the scene is built, so the device and the tray must pick it up by themselves,
    // with no click on the pop-up.
    progress->SetSound(40, true);
    Build();
    auto& device = AudioSystem::Of(world)->device();
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.f);
    EXPECT_TRUE(d.IsActive("StartLayer/Speaker/Muted"));
    EXPECT_TRUE(d.ClickOn(*world.Find("StartLayer/Speaker")));
    // The pop-up shows the remembered 40 even while muted, so the mute silences the device without
    // overwriting the volume.
    EXPECT_EQ(d.Text("VolumePopupLayer/VolumePopup/Value"), "40");
    EXPECT_TRUE(d.ClickOn(*world.Find("VolumePopupLayer/VolumePopup/Mute")));
    // Unmuting returns to the remembered value: 40 of 100 gives a master volume of 0.4.
    EXPECT_NEAR(device.MasterVolume(), 0.4f, 0.001f);
}
