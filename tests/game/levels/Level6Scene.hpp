#pragma once
// Level 6 in the real game scene (SiteScene started at level 6), with what its tests look at:
// the launch overlay's parts, and the player's moves in the chat and on the launch screen, made
// by pointer events at screen points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/Level6.hpp"
#include "tests/game/levels/SiteScene.hpp"

namespace leveltest {

struct Level6Scene : SiteScene {
    static constexpr const char* kRebootHint =
        "系统在未正常关机的情况下重新启动。<br>或需打开浏览器以联网查找解决方式。";

    Level6Scene() : SiteScene(6) {}

    game::Level6* level6() const {
        return dynamic_cast<game::Level6*>(parts.levelManager->currentLevel());
    }
    game::App* Assassin() const { return Icon(game::Level6::kGameAppId); }

    // ---- The launch overlay ----

    size_t PanelCount() const { return level6()->panelFadeGroups.size(); }
    float PanelAlpha(size_t k) const { return level6()->panelFadeGroups.at(k)->alpha; }
    bool ErrorShown() const {
        return level6()->systemError && level6()->systemError->activeInHierarchy();
    }
    std::string Percent() const { return level6()->CompletePercentText->text(); }
    float RebootAlpha() const { return level6()->RebootFadeGroup->alpha; }
    bool SuccessShown() const { return LevelLayerShown() && level6()->successImage->enabled(); }
    // Where a player clicks on the launch screen: its middle, over the playing panel.
    glm::vec2 ScreenMiddle() const { return {960.f, 540.f}; }
    void ClickTheLaunchScreen() {
        EXPECT_TRUE(Reachable(level6()->BlackScreenButton->gameObject(), ScreenMiddle()))
            << "the launch screen's button takes the click";
        d.Click(ScreenMiddle());
    }

    // ---- Playing ----

    // Segment 11 up to its link, answered with reply `choice`, then the link clicked.
    void InstallByTheLink(size_t choice = 0) {
        ASSERT_TRUE(RunUntil([&] { return !Replies().empty(); }, 20.0))
            << "segment 11 offers its replies";
        ASSERT_GT(Replies().size(), choice);
        ClickOn(*Replies()[choice]);
        d.Frames(1);
        ClickLink(game::Level6::kGameLink);
        ASSERT_NE(Assassin(), nullptr) << "the link installs 暗夜刺客";
        d.Frames(1);
    }
    // Launches the game with a double click on its icon.
    void LaunchTheGame() {
        ASSERT_NE(Assassin(), nullptr);
        ASSERT_TRUE(RunUntil(
            [&] {
                return Reachable(Assassin()->gameObject(),
                                 d.ScreenPointOf(Assassin()->gameObject()));
            },
            6.0))
            << "the icon comes free to click";
        const size_t opened = CountSound("Open");
        DoubleClick(*Assassin());
        ASSERT_TRUE(RunUntil([&] { return CountSound("Open") > opened; }, 1.0))
            << "a double click launches the game";
    }
    // From a failed launch: the count to 100%, the box's button, the reboot to its end.
    void RebootAfterTheError() {
        ASSERT_TRUE(RunUntil([&] { return ErrorShown(); }, 12.0)) << "the system error comes";
        ASSERT_TRUE(RunUntil([&] { return Percent() == "100%"; }, 3.5)) << "it counts to 100%";
        d.Frames(1);
        ClickOn(*level6()->systemError);
        EXPECT_FALSE(ErrorShown()) << "the box's button closes it";
        ASSERT_TRUE(RunUntil([&] { return !LevelLayerShown(); }, 6.0)) << "the reboot ends";
    }
};

}  // namespace leveltest
