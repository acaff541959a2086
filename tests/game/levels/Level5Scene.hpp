#pragma once
// The real game started at level 5 (as `laoyeji --level 5` starts it), with what level 5's
// tests look at: the fake 阿青's chat and its link, the virus's spreading, the pictures of the
// icons and the assistant, the property dialog, the warning dialog and the completion panel,
// and the way a player plays it by pointer events.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/browser/ExplorerManager.hpp"
#include "game/browser/TiebaController.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/levels/Level5.hpp"
#include "game/levels/Level5DataLoader.hpp"
#include "tests/game/levels/LevelScene.hpp"

namespace leveltest {

// The contact that sends the virus.
constexpr int kFakeFriendId = 50;

// content/levels/level5.json as the game reads it, read once.
inline const game::Level5Data& Level5Content() {
    static const game::Level5Data data = [] {
        const RealContent& real = RealContent::Get();
        game::ContentAssets assets(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR);
        eng::Problems problems;
        game::Level5Data loaded = game::Level5DataLoader::Load(
            eng::LoadJsonFile(assets.contentDir() + "/levels/level5.json",
                              "content/levels/level5.json", problems),
            assets, real.art, problems);
        EXPECT_TRUE(problems.empty()) << problems.Report();
        return loaded;
    }();
    return data;
}

struct Level5Scene : LevelScene {
    std::vector<std::pair<int, double>> segmentEnds;  // segment ids as they end, with the time
    std::vector<std::pair<std::string, double>> timedSounds;  // effects with the game time

    Level5Scene() : LevelScene(5) {
        parts.chat->AddOnMessageSegmentEnd(
            game::MessageDelegate([this](int id) { segmentEnds.emplace_back(id, world.time()); }));
        game::AudioManager::Instance()->OnSfxRequested += eng::Delegate<const std::string&>(
            [this](const std::string& name) { timedSounds.emplace_back(name, world.time()); });
    }

    game::Level5* level5() const {
        return dynamic_cast<game::Level5*>(parts.levelManager->currentLevel());
    }
    game::App* Beach() const { return Icon(game::Level5::kGameAppId); }
    game::Warn& warn() const { return *level5()->warn; }
    bool WarnUp() const { return level5()->warn->gameObject().activeInHierarchy(); }
    bool Shown(const eng::Image* image) const { return image && image->enabled(); }
    bool ScreenBlack() const {
        return level5() && level5()->canvas->enabled() && Shown(level5()->BlackScreenImage.get());
    }
    const game::WarnData& Warning(int position) const {
        return level5()->warnSo->WarnDatas.at(size_t(position));
    }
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
    double SoundTime(const std::string& name) const {
        for (const auto& [n, t] : timedSounds)
            if (n == name) return t;
        return -1.0;
    }
    // The pictures on the desktop's icons, in the desktop's order, then the assistant's.
    std::vector<eng::SpritePtr> Pictures() const {
        std::vector<eng::SpritePtr> pictures;
        for (const auto& app : desk().applications)
            pictures.push_back(app && app->iconImage ? app->iconImage->sprite : nullptr);
        pictures.push_back(pet().petImage->sprite);
        return pictures;
    }
    std::vector<std::string> LabelTexts() const {
        std::vector<std::string> texts;
        for (auto& label : dialog().textList)
            texts.push_back(label->text());
        return texts;
    }
    std::string ForumTitle() const {
        return parts.explorer->GetTiebaController()->titleText->text();
    }
    static std::string PostTitle(int id) {
        for (const auto& post : RealContent::Get().game->browser.forum->postData)
            if (post.postId == id) return post.MainTitleText;
        return {};
    }

    game::CompletePlate& plate() const { return *level5()->completePlate; }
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

    // Waits until the link can be clicked (the pet's warning lies over it for a while), then
    // clicks where it is shown.
    void ClickTheVirusLink() {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* bubble = BubbleWithLink(game::Level5::kVirusLink, kFakeFriendId);
                return bubble && Reachable(bubble->gameObject(),
                                           LinkPoint(*bubble, game::Level5::kVirusLink));
            },
            20.0))
            << "the link comes free to click";
        auto* bubble = BubbleWithLink(game::Level5::kVirusLink, kFakeFriendId);
        d.Click(LinkPoint(*bubble, game::Level5::kVirusLink));
        d.Frames(1);
    }
    // Waits for the virus's segment and the spreading to end: the game is installed and the
    // screen is clear again.
    void WaitForTheVirus() {
        ASSERT_TRUE(RunUntil([&] { return Beach() != nullptr; }, 20.0))
            << "the virus installs the game";
        ASSERT_TRUE(RunUntil([&] { return !ScreenBlack(); }, 3.0)) << "the screen clears";
        d.Frames(1);
    }
    // Straight to the infected computer, by the level's own handlers.
    void SpreadTheVirusNow() {
        level5()->OnHyperLinkClick(game::Level5::kVirusLink);
        WaitForTheVirus();
    }
    // Opens the game's property dialog (triple click), sets compatibility and its mode with
    // clicks, and saves with OK.
    void SetCompatibility(bool on, game::CompatibilityMode mode) {
        ASSERT_NE(Beach(), nullptr);
        ASSERT_TRUE(RunUntil(
            [&] {
                return Reachable(Beach()->gameObject(), d.ScreenPointOf(Beach()->gameObject()));
            },
            4.0))
            << "the icon comes free to click";
        TripleClick(*Beach());
        ASSERT_TRUE(LayerShown(dialog())) << "a triple click opens the property dialog";
        d.Frames(1);
        if (dialog().CompToggle->isOn() != on) ClickOn(*dialog().CompToggle);
        EXPECT_EQ(dialog().CompToggle->isOn(), on);
        ClickOn(*dialog().ComDropDown);
        ASSERT_TRUE(dialog().ComDropDown->IsExpanded()) << "a click opens the list of systems";
        d.Frames(1);
        eng::GameObject* option = dialog().ComDropDown->item(static_cast<int>(mode));
        ASSERT_NE(option, nullptr);
        ClickOn(*option);
        EXPECT_EQ(dialog().ComDropDown->value(), static_cast<int>(mode));
        ClickOn(*dialog().DecideButton);
        EXPECT_FALSE(LayerShown(dialog())) << "OK closes the dialog";
    }
    void LaunchBeach() {
        ASSERT_NE(Beach(), nullptr);
        const size_t opened = CountSound("Open");
        DoubleClick(*Beach());
        ASSERT_TRUE(RunUntil([&] { return CountSound("Open") > opened; }, 1.0))
            << "a double click launches the game";
    }
};

}  // namespace leveltest
