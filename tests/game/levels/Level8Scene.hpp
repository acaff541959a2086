#pragma once
// Level 8 in the real game scene: its content file read once, and a scene started at level 8
// with what its tests look at (the loading screen, the warning, the download site) and the way
// a player installs, sets, downloads and launches the game by pointer events.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/widgets/Toggle.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/browser/TiebaController.hpp"
#include "game/browser/Title.hpp"
#include "game/browser/patchHomeController.hpp"
#include "game/input/LaunchMenu.hpp"
#include "game/levels/Level8DataLoader.hpp"
#include "game/levels/Level_8.hpp"
#include "tests/game/levels/LevelScene.hpp"

namespace leveltest {

// content/levels/level8.json, read once.
inline const game::Level8Data& Level8Content() {
    static const game::Level8Data data = [] {
        const RealContent& real = RealContent::Get();
        game::ContentAssets assets(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR);
        eng::Problems problems;
        game::Level8Data d = game::Level8DataLoader::Load(
            eng::LoadJsonFile(assets.contentDir() + "/levels/level8.json",
                              "content/levels/level8.json", problems),
            assets, real.art, problems);
        EXPECT_TRUE(problems.empty()) << problems.Report();
        return d;
    }();
    return data;
}

struct Level8Scene : LevelScene {
    Level8Scene() : LevelScene(8) {}
    explicit Level8Scene(std::vector<game::LevelData> levels) : LevelScene(std::move(levels), 8) {}

    game::Level_8* level8() const {
        return dynamic_cast<game::Level_8*>(parts.levelManager->currentLevel());
    }
    game::App* City() const { return Icon(game::Level_8::kGameAppId); }
    game::LaunchMenu& Launcher() const { return *level8()->launchMenu; }
    game::Warn& warn() const { return *level8()->warn; }
    bool LauncherShown() const { return level8() && LayerShown(Launcher()); }
    bool ScreenShown() const { return level8() && level8()->canvas->enabled(); }
    bool CityShown() const { return ScreenShown() && level8()->gameImage->enabled(); }
    bool ErrorShown() const {
        return level8() && level8()->ErrorBackGroundObj->activeInHierarchy();
    }
    bool WarnUp() const { return level8() && warn().gameObject().activeInHierarchy(); }
    float Bar() const { return level8()->LoadingBar->fillAmount; }
    std::string BarText() const { return level8()->LoadingText->text(); }
    const std::string& WarnText(int position) const {
        return level8()->warnSo->WarnDatas.at(size_t(position)).WarnText;
    }
    game::patchHomeController& Site() const { return *parts.explorer->GetPatchHomeController(); }
    game::FileObject* Row(int fileId) const {
        for (auto& row : Site().fileList)
            if (row && row->GetFileId() == fileId) return row.get();
        return nullptr;
    }
    bool AnyDownloaded() const {
        for (auto& row : Site().fileList)
            if (row && row->GetIsDownloaded()) return true;
        return false;
    }

    game::CompletePlate& plate() const { return *level8()->completePlate; }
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

    // ---- Playing by pointer events ----

    // Waits until the game's link can be clicked, then clicks it.
    void InstallTheCity() {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* bubble = BubbleWithLink(game::Level_8::kGameLink);
                return bubble && Reachable(bubble->gameObject(),
                                           LinkPoint(*bubble, game::Level_8::kGameLink));
            },
            20.0))
            << "the chat shows the game's link";
        ClickLink(game::Level_8::kGameLink);
        ASSERT_NE(City(), nullptr) << "the link installs the game";
        d.Frames(1);
    }
    void WaitForTheIcon() {
        ASSERT_TRUE(RunUntil(
            [&] { return Reachable(City()->gameObject(), d.ScreenPointOf(City()->gameObject())); },
            4.0))
            << "the icon comes free to click";
    }
    // Opens the game's property dialog (triple click), sets compatibility, its system and the
    // low resolution with clicks in the dialog, and saves with OK.
    void SetSettings(bool on, game::CompatibilityMode mode, bool lowResolution) {
        ASSERT_NE(City(), nullptr);
        WaitForTheIcon();
        TripleClick(*City());
        ASSERT_TRUE(LayerShown(dialog())) << "a triple click opens the property dialog";
        d.Frames(1);
        if (dialog().CompToggle->isOn() != on) ClickOn(*dialog().CompToggle);
        ClickOn(*dialog().ComDropDown);
        ASSERT_TRUE(dialog().ComDropDown->IsExpanded()) << "a click opens the list of systems";
        d.Frames(1);
        eng::GameObject* option = dialog().ComDropDown->item(static_cast<int>(mode));
        ASSERT_NE(option, nullptr);
        ClickOn(*option);
        if (dialog().lowResolutionToggle->isOn() != lowResolution)
            ClickOn(*dialog().lowResolutionToggle);
        EXPECT_EQ(dialog().CompToggle->isOn(), on);
        EXPECT_EQ(dialog().ComDropDown->value(), static_cast<int>(mode));
        EXPECT_EQ(dialog().lowResolutionToggle->isOn(), lowResolution);
        ClickOn(*dialog().DecideButton);
        EXPECT_FALSE(LayerShown(dialog())) << "OK closes the dialog";
    }
    // Double-clicks the icon; the launch (when the click window runs out) opens the launcher.
    void OpenLauncher() {
        ASSERT_NE(City(), nullptr);
        WaitForTheIcon();
        const size_t opened = CountSound("Open");
        DoubleClick(*City());
        ASSERT_TRUE(RunUntil([&] { return CountSound("Open") > opened; }, 1.0))
            << "a double click launches the icon";
        EXPECT_TRUE(LauncherShown()) << "the icon opens the game's launcher";
    }
    // Opens the browser if it is closed (double click on its icon) and brings page `pageId` on
    // view by clicking its tab.
    void OpenBrowserPage(int pageId) {
        if (!LayerShown(*parts.browser)) {
            DoubleClick(*Icon(1));
            ASSERT_TRUE(RunUntil([&] { return LayerShown(*parts.browser); }, 1.0))
                << "the browser opens";
        }
        auto page = parts.explorer->GetPage(pageId);
        ASSERT_TRUE(page && page->title) << "page " << pageId << " has a tab";
        ClickOn(*page->title);
        d.Frames(1);
        ASSERT_EQ(parts.browser->nowShowPage.get(), page.get()) << "its tab puts it on view";
    }
    // On the download site (on view): scrolls with the wheel until file `fileId`'s download
    // button can be clicked, clicks it and waits until the file counts as downloaded.
    void Download(int fileId) {
        game::FileObject* row = Row(fileId);
        ASSERT_NE(row, nullptr) << "the site lists file " << fileId;
        const eng::GameObject& button = row->下载按钮->gameObject();
        const glm::vec2 middle = d.ScreenPointOf(Site().gameObject());
        for (int notch = 0; notch < 20 && !Reachable(button, d.ScreenPointOf(button)); ++notch) {
            d.Wheel(middle, -1.f);
            d.Frames(1);
        }
        ClickOn(button);
        ASSERT_TRUE(RunUntil([&] { return Site().CheckIfDownload(fileId); }, 4.0))
            << "file " << fileId << " downloads";
    }
    void CloseBrowser() {
        ClickOn(*parts.browser->gameObject().FindDeep("CloseButton"));
        EXPECT_FALSE(LayerShown(*parts.browser));
    }
};

// The completion panel's button asked for level 9, the final level, and it is loaded.
inline void ExpectTheNinthLevelAskedFor(const LevelScene& s) {
    EXPECT_FALSE(eng::Log::Contains("没有下一关！"));
    const game::BasicLevel* next = s.parts.levelManager->currentLevel();
    ASSERT_NE(next, nullptr) << "the button loads level 9";
    EXPECT_EQ(next->levelId, 9);
}

}  // namespace leveltest
