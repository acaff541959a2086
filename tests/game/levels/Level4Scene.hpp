#pragma once
// The real game started at level 4 (as `laoyeji --level 4` starts it), with what level 4's
// tests look at: the stranger's chat and its link, the computer change, the game's icon, the
// tampered property dialog, the camera and the completion panel, and the way a player plays it
// by pointer events.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/browser/ExplorerManager.hpp"
#include "game/browser/TiebaController.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/levels/Level4.hpp"
#include "game/levels/Level4DataLoader.hpp"
#include "tests/game/levels/Level2Scene.hpp"
#include "tests/game/levels/LevelScene.hpp"

namespace leveltest {

// The stranger who sends the virus.
constexpr int kStrangerId = 40;

// content/levels/level4.json as the game reads it, read once.
inline const game::Level4Data& Level4Content() {
    static const game::Level4Data data = [] {
        const RealContent& real = RealContent::Get();
        game::ContentAssets assets(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR);
        eng::Problems problems;
        game::Level4Data loaded = game::Level4DataLoader::Load(
            eng::LoadJsonFile(assets.contentDir() + "/levels/level4.json",
                              "content/levels/level4.json", problems),
            assets, real.art, problems);
        EXPECT_TRUE(problems.empty()) << problems.Report();
        return loaded;
    }();
    return data;
}

struct Level4Scene : LevelScene {
    std::vector<std::pair<int, double>> segmentEnds;  // segment ids as they end, with the time

    Level4Scene() : LevelScene(4) {
        parts.chat->AddOnMessageSegmentEnd(
            game::MessageDelegate([this](int id) { segmentEnds.emplace_back(id, world.time()); }));
    }

    game::Level4* level4() const {
        return dynamic_cast<game::Level4*>(parts.levelManager->currentLevel());
    }
    game::App* Farm() const { return Icon(game::Level4::kGameAppId); }
    eng::Camera& camera() const { return *parts.cameraController->Camera; }
    View view() const { return {camera().orthographicSize(), camera().transform().position()}; }
    game::Warn& warn() const { return *level4()->warn; }
    bool WarnUp() const { return level4()->warn->gameObject().activeInHierarchy(); }
    bool Shown(const eng::Image* image) const { return image && image->enabled(); }
    // The screen is black: the black picture on an enabled layer.
    bool ScreenBlack() const {
        const game::Level4* level = level4();
        return level && Shown(level->BlackScreenImage.get()) &&
               level->BlackScreenImage->gameObject().activeInHierarchy() &&
               level->blackBackGroundCanvas->enabled();
    }
    const std::string& WarnText(int position) const {
        return level4()->warnSo->WarnDatas.at(size_t(position)).WarnText;
    }
    // When segment `id` ended (the first time), or -1.
    double SegmentEnd(int id) const {
        for (const auto& [segment, t] : segmentEnds)
            if (segment == id) return t;
        return -1.0;
    }
    int SegmentEndCount(int id) const {
        int n = 0;
        for (const auto& e : segmentEnds)
            n += e.first == id;
        return n;
    }
    // How many bubbles of `friendId`'s conversation show message `messageId`.
    int BubblesOf(int messageId, int friendId) const {
        int n = 0;
        if (auto* entry = parts.chatWindow->FindFriendObjectById(friendId))
            for (auto& bubble : entry->MessageList)
                n += bubble && bubble->messageData && bubble->messageData->messageId == messageId;
        return n;
    }
    std::vector<std::string> LabelTexts() const {
        std::vector<std::string> texts;
        for (auto& label : dialog().textList)
            texts.push_back(label->text());
        return texts;
    }

    game::CompletePlate& plate() const { return *level4()->completePlate; }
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

    // ---- Playing ----

    // Answers the opening segment with reply `choice`, then waits for the stranger's link.
    void ChatUntilTheVirusLink(size_t choice = 0) {
        ASSERT_TRUE(RunUntil([&] { return !Replies().empty(); }, 15.0))
            << "the opening segment offers its replies";
        ASSERT_GT(Replies().size(), choice);
        ClickOn(*Replies()[choice]);
        ASSERT_TRUE(RunUntil(
            [&] { return BubbleWithLink(game::Level4::kVirusLink, kStrangerId) != nullptr; }, 20.0))
            << "the stranger sends the link";
        d.Frames(1);  // laid out
    }
    // Waits until the link can be clicked (the pet's warning lies over it for a while), then
    // clicks where it is shown.
    void ClickTheVirusLink() {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* bubble = BubbleWithLink(game::Level4::kVirusLink, kStrangerId);
                return bubble && Reachable(bubble->gameObject(),
                                           LinkPoint(*bubble, game::Level4::kVirusLink));
            },
            10.0))
            << "the link comes free to click";
        auto* bubble = BubbleWithLink(game::Level4::kVirusLink, kStrangerId);
        d.Click(LinkPoint(*bubble, game::Level4::kVirusLink));
        d.Frames(1);
    }
    // Waits for the virus's segment and the computer change to end: the game is installed and
    // the screen is clear again.
    void WaitForTheChange() {
        ASSERT_TRUE(RunUntil([&] { return Farm() != nullptr; }, 20.0))
            << "the computer change installs the game";
        ASSERT_TRUE(RunUntil([&] { return !ScreenBlack(); }, 2.0)) << "the screen clears";
        d.Frames(1);
    }
    // Opens the game's property dialog with a triple click.
    void OpenFarmDialog() {
        ASSERT_NE(Farm(), nullptr);
        ASSERT_TRUE(RunUntil(
            [&] { return Reachable(Farm()->gameObject(), d.ScreenPointOf(Farm()->gameObject())); },
            4.0))
            << "the icon comes free to click";
        TripleClick(*Farm());
        ASSERT_TRUE(LayerShown(dialog())) << "a triple click opens the property dialog";
        d.Frames(1);
    }
    void SetToggle(eng::Toggle& toggle, bool on) {
        if (toggle.isOn() != on) ClickOn(toggle);
        EXPECT_EQ(toggle.isOn(), on);
    }
    void Choose(eng::Dropdown& list, int option) {
        ClickOn(list);
        ASSERT_TRUE(list.IsExpanded()) << "a click opens the list";
        d.Frames(1);
        eng::GameObject* item = list.item(option);
        ASSERT_NE(item, nullptr);
        ClickOn(*item);
        EXPECT_EQ(list.value(), option);
    }
    // Launches the game with a double click (the launch comes when the click window runs out).
    void LaunchFarm() {
        ASSERT_NE(Farm(), nullptr);
        const size_t opened = CountSound("Open");
        DoubleClick(*Farm());
        ASSERT_TRUE(RunUntil([&] { return CountSound("Open") > opened; }, 1.0))
            << "a double click launches the game";
    }
    // Straight to the changed computer, by the level's own handlers (for the rule tests).
    void ChangeTheComputerNow() {
        level4()->OnHyperLinkClick(game::Level4::kVirusLink);
        WaitForTheChange();
    }
};

}  // namespace leveltest
