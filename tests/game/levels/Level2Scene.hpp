#pragma once
// The real game started at level 2 (as `laoyeji --level 2` starts it), with what level 2's
// tests look at: its game's icon, the camera, the two layers and the way a player installs,
// sets and launches the game.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/Level2.hpp"
#include "game/levels/Level2DataLoader.hpp"
#include "tests/game/levels/LevelScene.hpp"

namespace leveltest {

// Where the camera stands and how much it shows.
struct View {
    float halfHeight = 0.f;
    glm::vec3 position{0.f};
    bool operator==(const View&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const View& v) {
    return out << "half-height " << v.halfHeight << " at (" << v.position.x << ", " << v.position.y
               << ", " << v.position.z << ")";
}

// content/levels/level2.json as the game reads it, read once.
inline const game::Level2Data& Level2Content() {
    static const game::Level2Data data = [] {
        const RealContent& real = RealContent::Get();
        game::ContentAssets assets(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR);
        eng::Problems problems;
        game::Level2Data loaded = game::Level2DataLoader::Load(
            eng::LoadJsonFile(assets.contentDir() + "/levels/level2.json",
                              "content/levels/level2.json", problems),
            assets, real.art, problems);
        EXPECT_TRUE(problems.empty()) << problems.Report();
        return loaded;
    }();
    return data;
}

struct Level2Scene : LevelScene {
    Level2Scene() : LevelScene(2) {}

    game::Level2* level2() const {
        return dynamic_cast<game::Level2*>(parts.levelManager->currentLevel());
    }
    game::App* Farm() const { return Icon(game::Level2::kGameAppId); }
    eng::Camera& camera() const { return *parts.cameraController->Camera; }
    View view() const { return {camera().orthographicSize(), camera().transform().position()}; }
    game::Warn& warn() const { return *level2()->warn; }
    bool WarnUp() const { return level2()->warn->gameObject().activeInHierarchy(); }
    bool Shown(const eng::Image* image) const { return image && image->enabled(); }
    const std::string& WarnText(int position) const {
        return level2()->warnSo->WarnDatas.at(size_t(position)).WarnText;
    }

    game::CompletePlate& plate() const { return *level2()->completePlate; }
    // The completion panel's rows, top first.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (auto* row : plate().contentRectTrans->gameObject().children())
            if (auto* content = row->GetComponent<game::CompleteContent>())
                rows.push_back(content->text->text());
        return rows;
    }
    bool PlateClickable() const {
        return plate().fadeGroup->alpha >= 1.f && plate().fadeGroup->blocksRaycasts;
    }

    // The world rectangle the camera shows: bottom-left and top-right.
    std::array<glm::vec2, 2> Visible() const {
        const glm::vec2 half = camera().viewSize() * 0.5f;
        const glm::vec2 c(camera().transform().position());
        return {c - half, c + half};
    }

    // Clicks the game's link where the chat shows it, once it can be clicked.
    void ClickTheFarmLink() {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* bubble = BubbleWithLink(game::Level2::kGameLink);
                return bubble &&
                       Reachable(bubble->gameObject(), LinkPoint(*bubble, game::Level2::kGameLink));
            },
            20.0))
            << "the chat shows the game's link";
        d.Frames(1);  // laid out
        ClickLink(game::Level2::kGameLink);
        d.Frames(1);
    }
    // Opens the game's property dialog with a triple click, sets compatibility and the box that
    // keeps full-screen optimisation out, and saves with OK.
    void SetFarmSettings(bool compatibility, bool fullScreenOptim) {
        ASSERT_NE(Farm(), nullptr);
        ASSERT_TRUE(RunUntil(
            [&] { return Reachable(Farm()->gameObject(), d.ScreenPointOf(Farm()->gameObject())); },
            4.0))
            << "the icon comes free to click";
        TripleClick(*Farm());
        ASSERT_TRUE(LayerShown(dialog())) << "a triple click opens the property dialog";
        d.Frames(1);
        if (dialog().CompToggle->isOn() != compatibility) ClickOn(*dialog().CompToggle);
        if (dialog().fullScreenOptimToggle->isOn() != fullScreenOptim)
            ClickOn(*dialog().fullScreenOptimToggle);
        EXPECT_EQ(dialog().CompToggle->isOn(), compatibility);
        EXPECT_EQ(dialog().fullScreenOptimToggle->isOn(), fullScreenOptim);
        ClickOn(*dialog().DecideButton);
        EXPECT_FALSE(LayerShown(dialog())) << "OK closes the dialog";
    }
    // Launches the game with a double click (the launch comes when the click window runs out).
    void LaunchFarm() {
        ASSERT_NE(Farm(), nullptr);
        const size_t opened = CountSound("Open");
        DoubleClick(*Farm());
        ASSERT_TRUE(RunUntil([&] { return CountSound("Open") > opened; }, 1.0))
            << "a double click launches the game";
    }
};

}  // namespace leveltest
