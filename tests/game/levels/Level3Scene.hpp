#pragma once
// Level 3 in the real game scene: its content file read once, and a scene started at level 3
// with helpers to play it by pointer events (the link, the property dialog, the launcher).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/browser/ExplorerManager.hpp"
#include "game/browser/TiebaController.hpp"
#include "game/input/LaunchMenu.hpp"
#include "game/levels/Level3.hpp"
#include "game/levels/Level3DataLoader.hpp"
#include "tests/game/levels/LevelScene.hpp"

namespace leveltest {

// content/levels/level3.json, read once.
inline const game::Level3Data& Level3Content() {
    static const game::Level3Data data = [] {
        const RealContent& real = RealContent::Get();
        game::ContentAssets assets(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR);
        eng::Problems problems;
        game::Level3Data d = game::Level3DataLoader::Load(
            eng::LoadJsonFile(assets.contentDir() + "/levels/level3.json",
                              "content/levels/level3.json", problems),
            assets, real.art, problems);
        EXPECT_TRUE(problems.empty()) << problems.Report();
        return d;
    }();
    return data;
}

struct Level3Scene : LevelScene {
    std::vector<std::pair<std::string, double>> timedSounds;  // effects with the game time

    Level3Scene() : LevelScene(3) {
        game::AudioManager::Instance()->OnSfxRequested += eng::Delegate<const std::string&>(
            [this](const std::string& name) { timedSounds.emplace_back(name, world.time()); });
    }

    game::Level3* level3() const {
        return dynamic_cast<game::Level3*>(parts.levelManager->currentLevel());
    }
    game::App* Game3() const { return Icon(game::Level3::kGameAppId); }
    game::LaunchMenu& Launcher() const { return *level3()->launchMenu; }
    bool LauncherShown() const { return level3() && LayerShown(Launcher()); }
    bool ScreenShown() const { return level3() && level3()->canvas->enabled(); }
    bool GameShown() const { return ScreenShown() && level3()->gameImage->enabled(); }
    // The title of the thread on the browser's forum page.
    std::string ForumTitle() const {
        return parts.explorer->GetTiebaController()->titleText->text();
    }
    game::CompletePlate* Panel3() const {
        return level3() ? level3()->completePlate.get() : nullptr;
    }
    // The completion panel's rows, top first.
    std::vector<std::string> PanelRows3() const {
        std::vector<std::string> rows;
        if (auto* plate = Panel3())
            for (auto* row : plate->contentRectTrans->gameObject().children())
                if (auto* content = row->GetComponent<game::CompleteContent>())
                    rows.push_back(content->text->text());
        return rows;
    }
    bool PanelClickable3() const {
        auto* plate = Panel3();
        return plate && plate->fadeGroup->alpha >= 1.f && plate->fadeGroup->blocksRaycasts;
    }
    // When effect `name` was asked for the first time, or -1.
    double SoundTime(const std::string& name) const {
        for (const auto& [n, t] : timedSounds)
            if (n == name) return t;
        return -1.0;
    }

    // Waits until the game's link can be clicked, then clicks it.
    void InstallTheGame3() {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* bubble = BubbleWithLink(game::Level3::kGameLink);
                return bubble &&
                       Reachable(bubble->gameObject(), LinkPoint(*bubble, game::Level3::kGameLink));
            },
            20.0))
            << "the chat shows the game's link";
        ClickLink(game::Level3::kGameLink);
        ASSERT_NE(Game3(), nullptr) << "the link installs the game";
        d.Frames(1);
    }
    // Opens the game's property dialog (triple click), sets compatibility, its mode and
    // run-as-administrator with clicks in the dialog, and saves with OK.
    void SetSettings(bool on, game::CompatibilityMode mode, bool admin) {
        ASSERT_NE(Game3(), nullptr);
        SetCompatAndAdmin(*Game3(), on, mode, admin);
    }
    // Double-clicks the icon; the launch (when the click window runs out) opens the launcher.
    void OpenLauncher() {
        ASSERT_NE(Game3(), nullptr);
        ASSERT_TRUE(RunUntil(
            [&] {
                return Reachable(Game3()->gameObject(), d.ScreenPointOf(Game3()->gameObject()));
            },
            4.0))
            << "the icon comes free to click";
        const size_t opened = CountSound("Open");
        DoubleClick(*Game3());
        ASSERT_TRUE(RunUntil([&] { return CountSound("Open") > opened; }, 1.0))
            << "a double click launches the icon";
        EXPECT_TRUE(LauncherShown()) << "the icon opens the game's launcher";
    }
};

}  // namespace leveltest
