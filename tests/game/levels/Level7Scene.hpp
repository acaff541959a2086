#pragma once
// Level 7 in the real game scene (SiteScene started at level 7), with what its tests look at:
// the launcher, the launch overlay's parts (the game's picture, the nuclear buttons, the bomb,
// the blue screen, the reboot screen), and the player's moves made by pointer events at screen
// points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/browser/TiebaController.hpp"
#include "game/input/LaunchMenu.hpp"
#include "game/levels/Level7.hpp"
#include "tests/game/levels/SiteScene.hpp"

namespace leveltest {

struct Level7Scene : SiteScene {
    static constexpr const char* kRebootHint =
        "系统在未正常关机的情况下重新启动。<br>或需打开浏览器以联网查找解决方式。";

    Level7Scene() : SiteScene(7) {}

    game::Level7* level7() const {
        return dynamic_cast<game::Level7*>(parts.levelManager->currentLevel());
    }
    game::App* Wanderer() const { return Icon(game::Level7::kGameAppId); }
    game::LaunchMenu& Launcher() const { return *level7()->launchMenu; }
    bool LauncherShown() const { return level7() && LayerShown(Launcher()); }
    std::string ForumTitle() const {
        return parts.explorer->GetTiebaController()->titleText->text();
    }

    // ---- The launch overlay ----

    bool GameShown() const {
        return LevelLayerShown() && level7()->gameImageObj->activeInHierarchy();
    }
    size_t ButtonCount() const { return level7()->buttonCGList.size(); }
    eng::FadeGroup& ButtonGroup(size_t k) const { return *level7()->buttonCGList.at(k); }
    float ButtonAlpha(size_t k) const { return ButtonGroup(k).alpha; }
    // Every nuclear button takes clicks (or none does).
    bool ButtonsClickable() const {
        for (size_t k = 0; k < ButtonCount(); ++k)
            if (!ButtonGroup(k).blocksRaycasts) return false;
        return ButtonCount() > 0;
    }
    bool BoomShown() const { return LevelLayerShown() && level7()->boomImage->enabled(); }
    bool BlueShown() const {
        return LevelLayerShown() && level7()->systemError->activeInHierarchy();
    }
    std::string Percent() const { return level7()->CompletePercentText->text(); }
    float RebootAlpha() const { return level7()->RebootFadeGroup->alpha; }
    float BlackAlpha() const { return level7()->BlackScreenCG->alpha; }

    // ---- Playing ----

    // Waits until the game's link can be clicked, then clicks it.
    void InstallByTheLink() {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* bubble = BubbleWithLink(game::Level7::kGameLink);
                return bubble &&
                       Reachable(bubble->gameObject(), LinkPoint(*bubble, game::Level7::kGameLink));
            },
            20.0))
            << "the chat shows the game's link";
        ClickLink(game::Level7::kGameLink);
        ASSERT_NE(Wanderer(), nullptr) << "the link installs the game";
        d.Frames(1);
    }
    // Double-clicks the icon; the launch (when the click window runs out) opens the launcher.
    void OpenLauncher() {
        ASSERT_NE(Wanderer(), nullptr);
        ASSERT_TRUE(RunUntil(
            [&] {
                return Reachable(Wanderer()->gameObject(),
                                 d.ScreenPointOf(Wanderer()->gameObject()));
            },
            6.0))
            << "the icon comes free to click";
        const size_t opened = CountSound("Open");
        DoubleClick(*Wanderer());
        ASSERT_TRUE(RunUntil([&] { return CountSound("Open") > opened; }, 1.0))
            << "a double click launches the icon";
        EXPECT_TRUE(LauncherShown()) << "the icon opens the game's launcher";
        d.Frames(1);
    }
    // The launcher's 开始游戏, with the launcher open.
    void StartTheGame() { ClickOn(*Launcher().LaunchButton); }
    // From a launch with the right settings: waits until the buttons have faded in.
    void WaitForTheButtons() {
        ASSERT_TRUE(RunUntil([&] { return ButtonCount() > 0 && ButtonAlpha(0) >= 1.f; }, 2.0))
            << "the nuclear buttons come up";
    }
    // Presses nuclear button `k` where it shows.
    void PressButton(size_t k) { ClickOn(ButtonGroup(k)); }
    // From a press with the wrong downloads: the count to 100%, the click on the blue screen,
    // the reboot to its end.
    void RebootAfterTheBlueScreen() {
        ASSERT_TRUE(RunUntil([&] { return BlueShown(); }, 2.0)) << "the screen goes blue";
        ASSERT_TRUE(RunUntil([&] { return Percent() == "100%"; }, 3.5)) << "it counts to 100%";
        d.Frames(1);
        ClickOn(*level7()->systemError);
        EXPECT_FALSE(BlueShown()) << "the blue screen's button closes it";
        ASSERT_TRUE(RunUntil([&] { return !LevelLayerShown(); }, 6.0)) << "the reboot ends";
    }
};

}  // namespace leveltest
