// The browser's menu bar and address field, played by pointer and keys: the working entries
// (关闭, 刷新, 关于网际蜗牛) and the greyed ones, typing an address (a known one comes on view, any
// other shows "无法显示网页"), and each forum thread's own address.

#include <gtest/gtest.h>

#include "engine/widgets/Button.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "game/browser/BrowserBar.hpp"
#include "tests/game/browser/BrowserScene.hpp"

using browsertest::BrowserScene;

namespace {

eng::GameObject& Under(game::ExplorerController& b, const std::string& path) {
    eng::GameObject* o = b.gameObject().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

}  // namespace

TEST(BrowserBar, MenusOpenDropDownsWhoseWorkingEntriesWorkAndTheRestAreGreyed) {
    BrowserScene s;
    auto& b = *s.browser;
    s.explorer->ShowTiebaById(13);  // a long thread, to scroll
    s.driver.Frames(2);
    struct Case {
        int menu;
        const char* entry;
        bool works;
    };
    const Case cases[] = {
        {0, "关闭", true},       {0, "打印…", false},       {1, "复制", false},
        {2, "刷新", true},       {2, "源文件", false},      {3, "添加到收藏夹…", false},
        {4, "上网选项…", false}, {5, "关于网际蜗牛", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        s.explorer->ShowExplorer();
        s.driver.Frames(1);
        eng::GameObject& title = Under(b, "MenuBar/Menu" + std::to_string(c.menu));
        eng::GameObject& drop = Under(b, "MenuDrop" + std::to_string(c.menu));
        EXPECT_TRUE(s.driver.ClickOn(title));
        ASSERT_TRUE(drop.activeInHierarchy());
        eng::GameObject& entry = *drop.Find(c.entry);
        EXPECT_EQ(entry.GetComponent<eng::Button>()->IsInteractable(), c.works);
        if (!c.works) {
            EXPECT_TRUE(s.driver.ClickOn(title)) << "a second click folds it away";
            EXPECT_FALSE(drop.activeSelf());
            continue;
        }
        auto scrolls = b.nowShowPage->contentObject->GetComponentsInChildren<eng::ScrollView>();
        if (std::string(c.entry) == "刷新") {
            // Read down first, then 刷新 brings the page back to its top.
            ASSERT_FALSE(scrolls.empty());
            EXPECT_TRUE(s.driver.ClickOn(title));  // fold it to scroll the page
            s.driver.Wheel(s.PagePoint(), -20.f);
            ASSERT_LT(scrolls[0]->verticalNormalizedPosition(), 0.99f);
            EXPECT_TRUE(s.driver.ClickOn(title));
            EXPECT_TRUE(s.driver.ClickOn(*drop.Find(c.entry)));
            s.driver.Frames(1);
            EXPECT_GT(scrolls[0]->verticalNormalizedPosition(), 0.99f);
        } else {
            EXPECT_TRUE(s.driver.ClickOn(entry));
        }
        EXPECT_FALSE(drop.activeSelf()) << "an entry closes its menu";
        if (std::string(c.entry) == "关闭") {
            EXPECT_FALSE(b.GetCanvas()->enabled());
        }
        if (std::string(c.entry) == "关于网际蜗牛") {
            eng::GameObject& about = Under(b, "AboutBox");
            EXPECT_TRUE(about.activeInHierarchy());
            s.driver.PressKey(eng::Key::Escape);
            EXPECT_FALSE(about.activeSelf());
        }
    }
}

TEST(BrowserBar, EachForumThreadShowsItsOwnAddress) {
    BrowserScene s;
    s.explorer->ShowTiebaById(10);
    s.driver.Frames(1);
    EXPECT_EQ(s.Url(), "http://forum.test/1011.html");
    s.explorer->ShowTiebaById(12);
    s.driver.Frames(1);
    EXPECT_EQ(s.Url(), "http://forum.test/1013.html");
}

TEST(BrowserBar, TypingAnAddressGoesThereOrShowsThePageCannotBeShown) {
    BrowserScene s;
    auto& b = *s.browser;
    s.explorer->ShowTiebaById(10);
    s.explorer->AddPageById(2);
    s.driver.Frames(1);
    ASSERT_EQ(b.nowShowPage->pageId, 2);
    eng::GameObject& field = Under(b, "AddressBar/Field");
    eng::GameObject& error = Under(b, "Page/CannotShow");
    // The click selects the whole address: what is typed replaces it.
    auto type = [&](const std::string& address) {
        EXPECT_TRUE(s.driver.ClickOn(field));
        s.driver.Type(address);
    };

    type("forum.test/1011.htmlx");  // without the scheme, as people type
    s.driver.PressKey(eng::Key::Backspace);
    EXPECT_EQ(s.Url().rfind("forum.test/1011.html", 0), 0u) << s.Url();
    s.driver.PressKey(eng::Key::Enter);
    EXPECT_EQ(b.nowShowPage->pageId, 0) << "the open forum page comes on view";
    EXPECT_FALSE(error.activeSelf());

    type("http://nowhere.test/老页面老");
    s.driver.PressKey(eng::Key::Backspace);  // a whole character, not a byte of it
    s.driver.PressKey(eng::Key::Enter);
    EXPECT_TRUE(error.activeInHierarchy());
    EXPECT_EQ(s.driver.Text("BrowserLayer/Window/Page/CannotShow/Heading"), "无法显示网页");
    EXPECT_EQ(s.Url(), "http://nowhere.test/老页面");
    EXPECT_FALSE(s.browser->gameObject().GetComponent<game::BrowserBar>()->typing());

    // Esc while typing gives the old address back; a tab brings a page back over the error.
    type("http://half");
    s.driver.PressKey(eng::Key::Escape);
    EXPECT_EQ(s.Url(), "http://nowhere.test/老页面");
    s.driver.Click(s.TabPoint(*b.FindPageById(2)));
    EXPECT_EQ(b.nowShowPage->pageId, 2);
    EXPECT_EQ(s.Url(), "http://page.test/");
}
