// Message bubbles in the real chat window: at every line count the bubble holds all of its
// text's ink inside its border, with room to spare at each edge, on both sides of the chat.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/levels/LevelScene.hpp"

using leveltest::LevelScene;

TEST(ChatBubbleFit, TheBubbleHoldsItsTextWithAMarginAtEveryLineCount) {
    LevelScene s;
    // The contact's entry is not there from the start; messages can only be added once it exists.
    ASSERT_TRUE(s.RunUntil([&] { return s.parts.chatWindow->FindFriendObjectById(0); }, 10.0));
    game::ChatController& window = *s.parts.chatWindow;
    game::FriendObject* entry = window.FindFriendObjectById(0);
    // Holds 32 characters without a space, so the longer cases have to wrap inside the text: 65
    // characters for three lines, 96 for four.
    const std::string line = "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥";
    struct Case {
        const char* why;
        std::string text;
        bool send;
    };
    const Case cases[] = {
        {"one short line", "好", false},
        {"two lines by a break", "第一行<br>第二行", false},
        {"three wrapped lines", line + line + "。", false},
        {"four wrapped lines", line + line + line, false},
        {"a link on the last of three lines",
         line + "<br>" + line + "<link=\"x\">文件_甲.zip</link>", false},
        {"three lines sent", line + line + "！", true},
    };
    for (const Case& c : cases) {
        game::MessageData data{9000, c.send, c.text};
        game::MessageObject* bubble = window.AddMessage(&data, entry);
        ASSERT_NE(bubble, nullptr) << c.why;
        // The bubble and its text get two frames to take their size before either is measured.
        s.d.Frames(2);
        const eng::Label& text = *bubble->text;
        // The label's parent is the bubble's own box, here in world units like the ink measured
        // below.
        const game::WorldBox box = LevelScene::BoxOf(*text.gameObject().parent());
        const eng::TextLayout& lay = text.layout();
        ASSERT_FALSE(lay.lines.empty()) << c.why;
        // Each bound starts far on the wrong side, so the first glyph replaces all four.
        float inkTop = -1e9f, inkBottom = 1e9f, inkLeft = 1e9f, inkRight = -1e9f;
        for (const eng::LayoutGlyph& g : lay.glyphs) {
            // A glyph without height draws nothing and would stretch the bounds with empty space.
            if (g.quad.height <= 0.f) continue;
            const glm::vec3 a = text.transform().TransformPoint({g.quad.xMin, g.quad.yMin, 0.f});
            const glm::vec3 b =
                text.transform().TransformPoint({g.quad.XMax(), g.quad.YMax(), 0.f});
            inkLeft = std::min(inkLeft, a.x), inkBottom = std::min(inkBottom, a.y);
            inkRight = std::max(inkRight, b.x), inkTop = std::max(inkTop, b.y);
        }
        // A link's underline can lie below its glyphs, so it may push the bottom edge further
        // down; the other three bounds come from glyphs alone.
        for (const eng::TextRect& u : eng::UnderlineRects(lay))
            inkBottom = std::min(inkBottom, text.transform().TransformPoint({0.f, u.yMin, 0.f}).y);
        constexpr float kMargin = 3.f;
        // The distances are signed, with y pointing up: ink that crosses the border gives a
        // negative value and fails just like ink that sits too close.
        EXPECT_GE(inkLeft - box.min.x, kMargin) << c.why;
        EXPECT_GE(box.max.x - inkRight, kMargin) << c.why;
        EXPECT_GE(box.max.y - inkTop, kMargin) << c.why;
        EXPECT_GE(inkBottom - box.min.y, kMargin) << c.why << " (" << lay.lines.size() << " lines)";
    }
}
