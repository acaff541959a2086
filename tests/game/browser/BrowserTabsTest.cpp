// Tabs and pages: what a level's set-up leaves in the browser, switching pages by pressing tabs,
// and the browser emptied when a level goes.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/browser/BrowserScene.hpp"

using browsertest::BrowserScene;

namespace {

bool Hits(const BrowserScene& s, glm::vec2 point, const std::string& name) {
    auto names = s.driver.HitNames(point);
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST(BrowserTabs, PressingTabsPutsTheirPagesOnViewAndTheOthersKeepTheirState) {
    game::BrowserContent content = browsertest::TestContent();
    // A tab picture whose left 12 columns are see-through.
    auto tab = eng::Sprite::Solid("tab", 168, 30, {255, 255, 255, 255});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 12; ++x)
            tab->pixels[size_t(y * 168 + x) * 4 + 3] = 0;
    content.sprites.tab = tab;
    BrowserScene s(content);

    // A late level's set-up: its thread, the download site, its own page.
    s.explorer->ShowTiebaById(10);
    auto site = s.explorer->AddPatchHomeController();
    auto own = s.explorer->AddPageById(2);
    s.driver.Frames(1);
    auto forum = s.explorer->GetPage(0);
    ASSERT_TRUE(forum && site && own);
    EXPECT_EQ(s.TabCaptions(), (std::vector<std::string>{"论坛", "下载站", "文章"}));
    EXPECT_EQ(s.browser->nowShowPage, own);
    EXPECT_EQ(s.Url(), "http://page.test/");

    const struct {
        std::shared_ptr<game::WebPage> page;
        const char* url;
        const char* content;
    } presses[] = {
        {forum, "http://forum.test/1011.html", "ForumPage(Clone)"},  // thread 10's address
        {site, "http://files.test/", "DownloadSite(Clone)"},
        {forum, "http://forum.test/1011.html", "ForumPage(Clone)"},
        {own, "http://page.test/", "Article(Clone)"},
    };
    for (const auto& press : presses) {
        s.driver.Click(s.TabPoint(*press.page));
        SCOPED_TRACE(press.url);
        EXPECT_EQ(s.browser->nowShowPage, press.page);
        EXPECT_EQ(s.Url(), press.url);
        for (const auto& page : {forum, site, own}) {
            EXPECT_EQ(BrowserScene::OnView(*page), page == press.page) << page->url;
            EXPECT_EQ(page->title->BackImage->color, page == press.page
                                                         ? page->title->ShowTitleColor
                                                         : page->title->UnShowTitleColor);
            EXPECT_EQ(page->title->hiddenImage->color, page->title->BackImage->color);
        }
        // Only the page on view can be seen and pressed.
        for (const char* name : {"ForumPage(Clone)", "DownloadSite(Clone)", "Article(Clone)"})
            EXPECT_EQ(Hits(s, s.PagePoint(), name), std::string(name) == press.content) << name;
    }
    // The pages off view kept what they showed.
    auto* thread = s.explorer->GetTiebaController();
    EXPECT_EQ(thread->titleText->text(), "帖子10");
    EXPECT_EQ(thread->replyList.size(), 5u);
    EXPECT_EQ(s.explorer->GetPatchHomeController()->fileList.size(), 10u);

    // The see-through edge of a tab does not take the press.
    const eng::Rect forumTab = [&] {
        auto corners = forum->title->gameObject().rectTransform()->GetWorldCorners();
        return eng::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                         corners[2].y - corners[0].y};
    }();
    s.driver.Click(glm::vec2(forumTab.x + 4.f, forumTab.center().y));
    EXPECT_EQ(s.browser->nowShowPage, own);
    s.driver.Click(glm::vec2(forumTab.x + 20.f, forumTab.center().y));
    EXPECT_EQ(s.browser->nowShowPage, forum);

    // An id outside the catalogue opens nothing.
    for (int id : {3, 5, -1}) {
        EXPECT_EQ(s.explorer->AddPageById(id), nullptr) << id;
        EXPECT_EQ(s.browser->existWebpages.size(), 3u);
        EXPECT_EQ(s.browser->nowShowPage, forum);
    }
}

TEST(BrowserTabs, ALevelChangeLeavesOnlyTheNewLevelsPages) {
    BrowserScene s(browsertest::TestContent(),
                   {{1, browsertest::BrowserTestLevel::MakeTemplate("One", 1, 13, true)},
                    {2, browsertest::BrowserTestLevel::MakeTemplate("Two", 2, 11, false)},
                    {3, browsertest::BrowserTestLevel::MakeTemplate("Three", 3, 12, true)}});
    ASSERT_NE(s.manager->currentLevel(), nullptr);
    EXPECT_EQ(s.TabCaptions(), (std::vector<std::string>{"论坛", "下载站", "文章"}));
    eng::Handle<eng::GameObject> oldForum = s.explorer->GetPage(0)->contentObject;
    s.driver.Frames(1);
    ASSERT_EQ(s.explorer->GetPatchHomeController()->fileList.size(), 10u);

    s.manager->LoadLevelById(2);
    EXPECT_EQ(s.TabCaptions(), (std::vector<std::string>{"论坛"}));
    EXPECT_EQ(s.Url(), "http://forum.test/1012.html") << "the address of the thread shown (11)";
    s.driver.Frames(1);
    EXPECT_FALSE(oldForum) << "the old level's pages are gone";
    EXPECT_EQ(s.PageObjects().size(), 1u);
    EXPECT_EQ(s.browser->titleLayoutTransform->gameObject().childCount(), 1u);
    // The new forum page starts without rows: it has exactly what its thread needs.
    EXPECT_EQ(s.explorer->GetTiebaController()->replyList.size(), 2u);

    s.manager->LoadLevelById(3);
    s.driver.Frames(1);
    EXPECT_EQ(s.TabCaptions(), (std::vector<std::string>{"论坛", "下载站", "文章"}));
    EXPECT_EQ(s.PageObjects().size(), 3u);
    EXPECT_EQ(s.Url(), "http://page.test/");
    for (const auto& row : s.explorer->GetPatchHomeController()->fileList)
        EXPECT_FALSE(row->GetIsDownloaded());

    // Emptied with nothing opened after it: no page, no tab, no address.
    s.browser->ClearExplorer();
    EXPECT_TRUE(s.browser->existWebpages.empty());
    EXPECT_EQ(s.browser->nowShowPage, nullptr);
    EXPECT_EQ(s.Url(), "");
    EXPECT_TRUE(s.TabCaptions().empty());
    s.driver.Frames(1);
    EXPECT_TRUE(s.PageObjects().empty());
}
