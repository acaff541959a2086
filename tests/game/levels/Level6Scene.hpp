#pragma once
// Level 6 in the real game scene (LevelScene started at level 6), with what its tests look at:
// the launch overlay's parts, the download site's rows, and the player's moves in the chat, the
// browser and on the launch screen, made by pointer events at screen points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/browser/ExplorerManager.hpp"
#include "game/browser/Title.hpp"
#include "game/browser/patchHomeController.hpp"
#include "game/browser/控制器_下载弹窗.hpp"
#include "game/levels/Level6.hpp"
#include "tests/game/levels/LevelScene.hpp"

namespace leveltest {

struct Level6Scene : LevelScene {
    static constexpr const char* kRebootHint =
        "系统在未正常关机的情况下重新启动。<br>或需打开浏览器以联网查找解决方式。";

    Level6Scene() : LevelScene(6) {}

    game::Level6* level6() const {
        return dynamic_cast<game::Level6*>(parts.levelManager->currentLevel());
    }
    game::App* Assassin() const { return Icon(game::Level6::kGameAppId); }
    game::ExplorerManager& explorer() const { return *parts.levelManager->explorerManager; }
    game::patchHomeController* Site() const {
        auto page = explorer().GetPage(1);
        return page && page->contentObject
                   ? page->contentObject->GetComponent<game::patchHomeController>()
                   : nullptr;
    }
    game::FileObject* Row(int fileId) const {
        if (game::patchHomeController* site = Site())
            for (auto& row : site->fileList)
                if (row && row->GetFileId() == fileId) return row.get();
        return nullptr;
    }
    bool Downloaded(int fileId) const { return Site() && Site()->CheckIfDownload(fileId); }
    bool PopupActive() const {
        return Site() && Site()->downloadReminder && Site()->downloadReminder->GetActive();
    }

    // LevelScene's views of the level, for level 6 (LevelScene's own read level 1).
    bool LevelLayerShown() const {
        return level6() && level6()->canvas && level6()->canvas->enabled();
    }
    game::CompletePlate* Panel() const {
        return level6() ? level6()->completePlate.get() : nullptr;
    }
    std::vector<std::string> PanelRows() const {
        std::vector<std::string> rows;
        if (auto* plate = Panel())
            for (auto* row : plate->contentRectTrans->gameObject().children())
                if (auto* content = row->GetComponent<game::CompleteContent>())
                    rows.push_back(content->text->text());
        return rows;
    }
    bool PanelClickable() const {
        auto* plate = Panel();
        return plate && plate->fadeGroup->alpha >= 1.f && plate->fadeGroup->blocksRaycasts;
    }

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
    void OpenTheBrowser() {
        if (LayerShown(*parts.browser)) return;
        DoubleClick(*Icon(1));
        ASSERT_TRUE(RunUntil([&] { return LayerShown(*parts.browser); }, 1.0))
            << "a double click opens the browser";
    }
    void CloseTheBrowser() {
        eng::GameObject* close = parts.browser->gameObject().FindDeep("CloseButton");
        ASSERT_NE(close, nullptr);
        ClickOn(*close);
        EXPECT_FALSE(LayerShown(*parts.browser));
    }
    // Clicks the tab of open page `pageId`.
    void ShowPage(int pageId) {
        auto page = explorer().GetPage(pageId);
        ASSERT_TRUE(page && page->title) << "page " << pageId << " is open";
        ClickOn(*page->title);
        ASSERT_EQ(parts.browser->nowShowPage, page) << "its tab puts page " << pageId << " on view";
    }
    // In the open browser: the download site's tab, the wheel until the file's row shows its
    // button, the button, and the wait until the pop-up has gone.
    void Download(int fileId) {
        ShowPage(1);
        game::FileObject* row = Row(fileId);
        ASSERT_NE(row, nullptr) << "the site lists file " << fileId;
        eng::GameObject& button = row->下载按钮->gameObject();
        const glm::vec2 page = d.ScreenPointOf(parts.browser->WebPageTransform->gameObject());
        for (int notch = 0; notch < 30; ++notch)  // back to the top of the list
            d.Wheel(page, 1.f);
        d.Frames(1);
        for (int notch = 0; notch < 30 && !Reachable(button, d.ScreenPointOf(button)); ++notch) {
            d.Wheel(page, -1.f);
            d.Frames(1);
        }
        ASSERT_TRUE(Reachable(button, d.ScreenPointOf(button))) << "file " << fileId << " in view";
        ClickOn(button);
        ASSERT_TRUE(RunUntil([&] { return Downloaded(fileId); }, 3.5))
            << "file " << fileId << " counts as downloaded when the pop-up reports it";
        ASSERT_TRUE(RunUntil([&] { return !PopupActive(); }, 1.0)) << "the pop-up fades away";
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
