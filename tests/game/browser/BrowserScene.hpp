#pragma once
// The browser on top of the shared game fixture, built as the game builds it
// (BrowserLayout::BuildBrowser), with catalogues of its own:
//
//   pages   0 forum "论坛" http://forum.test/   1 download site "下载站" http://files.test/
//           2 article "文章" http://page.test/
//   forum   thread 10: five replies, 11: two, 12: three with the middle one missing, 13: seven
//   files   twelve files; the file at position i has id 20 + i and the name "文件i"
//
// With levels, a desktop and a level manager are added (levels from BrowserTestLevel); the
// first frame then loads the first of them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "game/browser/BrowserLayout.hpp"
#include "game/browser/ExplorerController.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/browser/TiebaController.hpp"
#include "game/browser/Title.hpp"
#include "game/browser/patchHomeController.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/flow/LevelManager.hpp"
#include "tests/game/browser/BrowserTestLevel.hpp"
#include "tests/game/support/GameFixture.hpp"

namespace browsertest {

inline std::string ReplyText(int post, int i) {
    return "帖" + std::to_string(post) + "回复" + std::to_string(i);
}

inline game::BrowserContent TestContent() {
    game::BrowserContent content;
    content.pages = {
        {0, "http://forum.test/", "论坛", game::BrowserPageKind::Forum, "", ""},
        {1, "http://files.test/", "下载站", game::BrowserPageKind::Download, "", ""},
        {2, "http://page.test/", "文章", game::BrowserPageKind::Article, "标题", "正文"},
    };
    auto forum = std::make_shared<game::TiebaData>();
    for (auto [id, count] : {std::pair{10, 5}, {11, 2}, {12, 3}, {13, 7}}) {
        game::PostData post;
        post.postId = id;
        post.MainTitleText = "帖子" + std::to_string(id);
        for (int i = 0; i < count; ++i)
            post.replyList.push_back(game::TiebaReplyData{nullptr, ReplyText(id, i)});
        forum->postData.push_back(post);
    }
    forum->postData[2].replyList[1].reset();
    content.forum = forum;
    auto files = std::make_shared<game::FileSo>();
    for (int i = 0; i < 12; ++i)
        files->fileDataList.push_back({20 + i, nullptr, "文件" + std::to_string(i), "1 MB"});
    content.files = files;
    return content;
}

struct BrowserScene : gametest::GameFixture {
    game::BrowserParts parts;
    game::ExplorerController* browser = nullptr;
    game::ExplorerManager* explorer = nullptr;
    game::DesktopParts desktop;
    game::LevelManager* manager = nullptr;

    explicit BrowserScene(game::BrowserContent content = TestContent(),
                          std::vector<game::LevelData> levels = {}) {
        if (!levels.empty()) {
            auto apps = std::make_shared<game::ApplicationSo>();
            apps->apps.emplace_back(0, "聊天", nullptr);
            apps->apps.emplace_back(1, "浏览器", nullptr);
            desktop = game::DesktopLayout::BuildDesktop(world, {}, {}, apps);
        }
        parts = game::BrowserLayout::BuildBrowser(world, {}, content);
        browser = parts.window;
        explorer = parts.manager;
        if (!levels.empty()) {
            world.BeginBuild();
            auto& go = world.CreateObject("LevelManager");
            manager = &go.AddComponent<game::LevelManager>();
            manager->levelTemplates = std::move(levels);
            manager->levelsTransform = &world.CreateObject("Levels").transform();
            manager->deskManager = desktop.desk;
            manager->explorerManager = explorer;
            manager->inputController = router;
            world.EndBuild(go);
        }
        driver.Frames(1);
        explorer->ShowExplorer();
    }

    // Captions of the tabs in the row, left to right (tabs on their way out left aside).
    std::vector<std::string> TabCaptions() const {
        std::vector<std::string> out;
        for (auto* child : browser->titleLayoutTransform->gameObject().children())
            if (auto* tab = child->GetComponent<game::Title>();
                tab && child->activeInHierarchy() && !child->destroyPending())
                out.push_back(tab->titleText->text());
        return out;
    }
    // Page contents under the page area, in opening order (pages on their way out left aside).
    std::vector<eng::GameObject*> PageObjects() const {
        std::vector<eng::GameObject*> out;
        for (auto* child : browser->WebPageTransform->gameObject().children())
            if (!child->destroyPending()) out.push_back(child);
        return out;
    }
    static bool OnView(const game::WebPage& page) {
        auto* group = page.pageFadeGroup.get();
        auto* tab = page.title.get();
        return group && group->alpha == 1.f && group->blocksRaycasts && tab && tab->IsShow;
    }
    std::string Url() const { return browser->urlText->text(); }
    // Where a player aims to press a tab: its caption.
    glm::vec2 TabPoint(const game::WebPage& page) const {
        return driver.ScreenPointOf(page.title->titleText->gameObject());
    }
    // A point well inside the page area.
    glm::vec2 PagePoint() const {
        return driver.ScreenPointOf(browser->WebPageTransform->gameObject()) +
               glm::vec2(0.f, -150.f);
    }
};

}  // namespace browsertest
