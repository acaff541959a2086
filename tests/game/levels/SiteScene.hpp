#pragma once
// A level that opens the download site (levels 6 to 8) in the real game scene (LevelScene
// started at that level): the site's rows, the current level's screen and completion panel, and
// the player's moves in the browser, made by pointer events at screen points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/browser/ExplorerManager.hpp"
#include "game/browser/Title.hpp"
#include "game/browser/patchHomeController.hpp"
#include "game/browser/控制器_下载弹窗.hpp"
#include "tests/game/levels/LevelScene.hpp"

namespace leveltest {

struct SiteScene : LevelScene {
    explicit SiteScene(int startLevel) : LevelScene(startLevel) {}

    game::BasicLevel* current() const { return parts.levelManager->currentLevel(); }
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

    // LevelScene's views of the level, for the current one (LevelScene's own read level 1).
    bool LevelLayerShown() const {
        return current() && current()->canvas && current()->canvas->enabled();
    }
    game::CompletePlate* Panel() const {
        return current() ? current()->completePlate.get() : nullptr;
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

    // ---- Playing ----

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
};

}  // namespace leveltest
