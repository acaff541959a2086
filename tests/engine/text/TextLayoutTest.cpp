/*
 * Exercises the layout that turns a string and its settings into placed glyphs, lines and link
 * rects: wrapping, ellipsis, alignment, line heights, preferred size, underlines and link hits.
 * Each layout is built afresh from settings and text, and lines refer to their glyphs by index
 * range. Expected widths are measured with the same layout code, wrapping off, instead of being
 * written as numbers, so the cases hold whatever the exact advances of the font are. The y axis
 * points up, so a line's top is greater than its baseline and later lines have smaller values.
 */
#include "engine/text/TextLayout.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/RichText.hpp"
#include "engine/text/Utf.hpp"
#include "tests/engine/text/TestFont.hpp"

namespace eng {
namespace {

// An ideograph is about as wide as the font size, so roughly 20 units here.
constexpr float kSize = 20.0f;

// The framework makes a new fixture for each test, so a test may change settings_ without
// affecting the next.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = test::TestFont();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use font_
        // unchecked.
        ASSERT_NE(font_, nullptr);
        settings_.font = font_;
        settings_.fontSize = kSize;
        settings_.rect = {0.0f, 0.0f, 1000.0f, 500.0f};
    }
    // Works on a copy, so only this one layout sees the width and the other settings stay as the
    // test left them.
    TextLayout Build(const std::string& text, float width) {
        TextSettings s = settings_;
        s.rect.width = width;
        return TextLayout::Build(text, s);
    }
    // Width of `text` on one line, as the layout measures it.
    float Width(const std::string& text) {
        // Only wrapping is switched off; the copy keeps the font size and other settings in force
        // when it is called, so call it after changing them.
        TextSettings s = settings_;
        s.wordWrap = false;
        return TextLayout::Build(text, s).preferredWidth;
    }
    // The glyph range is half-open, so an empty line has firstGlyph equal to endGlyph and gives an
    // empty string.
    static std::string LineText(const TextLayout& layout, size_t line) {
        std::string out;
        const LayoutLine& l = layout.lines.at(line);
        for (int i = l.firstGlyph; i < l.endGlyph; ++i)
            Utf8Append(out, layout.glyphs[i].cp);
        return out;
    }
    static std::vector<std::string> Lines(const TextLayout& layout) {
        std::vector<std::string> out;
        for (size_t i = 0; i < layout.lines.size(); ++i)
            out.push_back(LineText(layout, i));
        return out;
    }
    // Centre of the glyph drawn for the `nth` occurrence of `cp`.
    static glm::vec2 GlyphCentre(const TextLayout& layout, char32_t cp, int nth = 0) {
        // The count goes down only when the character matches, as && skips the decrement
        // otherwise; nth 0 is the first occurrence. The point uses the advance and the line height
        // rather than the ink, so it lies within the line even for a small mark.
        for (const LayoutGlyph& g : layout.glyphs) {
            if (g.cp == cp && nth-- == 0) {
                const LayoutLine& l = layout.lines[g.line];
                return {g.pen.x + g.advance * 0.5f, l.top - l.height * 0.5f};
            }
        }
        ADD_FAILURE() << "no glyph U+" << std::hex << uint32_t(cp);
        // The test is already marked as failed here; the origin is returned only so that it can go
        // on.
        return {};
    }

    const Font* font_ = nullptr;
    TextSettings settings_;
};

TEST_F(TextLayoutTest, WrapsMixedChineseAndLatinInANarrowRect) {
    const std::string text =
        "今天天气很好，我们去公园散步吧。<br>Hello world，这是一个测试。Wonderful!";
    // Five ideographs, about 100 units, which is narrow enough to force wraps in both scripts.
    const float width = 5.0f * font_->Advance(U'中', kSize);
    const TextLayout layout = Build(text, width);
    const std::vector<std::string> lines = Lines(layout);
    ASSERT_GE(lines.size(), 6u);
    const std::u32string closers = U"，。！？、；：）」』》】…—,.!?;:)]}";
    int helloLine = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_FALSE(lines[i].empty()) << i;
        const char32_t first = Utf8Decode(lines[i]).front();
        EXPECT_EQ(closers.find(first), std::u32string::npos) << "line " << i << ": " << lines[i];
        EXPECT_NE(first, U' ') << "line " << i << ": " << lines[i];
        // Only closing punctuation may overhang the edge.
        std::u32string inside = Utf8Decode(lines[i]);
        // Strips closing marks from the end before measuring: a line of five ideographs and a full
        // stop passes, because only the five must fit.
        while (!inside.empty() && closers.find(inside.back()) != std::u32string::npos) {
            inside.pop_back();
        }
        EXPECT_LE(Width(Utf8Encode(inside)), width + 0.01f) << lines[i];
        if (lines[i].rfind("Hello", 0) == 0) helloLine = static_cast<int>(i);
        // Latin words are never cut.
        for (const char* word : {"Hello", "world", "Wonderful"}) {
            const std::string w(word);
            for (size_t n = 1; n < w.size(); ++n) {
                // Tries each cut of the word: for "Hello" and n = 2 it looks for a line ending in
                // "He" followed by one starting with "llo".
                const bool endsWithPrefix =
                    lines[i].size() >= n && lines[i].compare(lines[i].size() - n, n, w, 0, n) == 0;
                const bool nextStartsWithRest =
                    i + 1 < lines.size() && lines[i + 1].rfind(w.substr(n), 0) == 0;
                EXPECT_FALSE(endsWithPrefix && nextStartsWithRest) << word << " split at " << n;
            }
        }
    }
    // <br> starts "Hello" on a new line, and no visible character is lost.
    ASSERT_GT(helloLine, 0);
    // The full stop 。 takes three bytes in UTF-8, hence the last three bytes of the line.
    EXPECT_EQ(lines[helloLine - 1].substr(lines[helloLine - 1].size() - 3), "。");
    std::string joined;
    for (const auto& l : lines)
        joined += l;
    // Spaces at a wrap are dropped and breaks leave no glyph, so spaces are removed from both
    // sides and newlines from the expected text before comparing.
    std::string expected = RichText::StripMarkup(text);
    std::erase(expected, '\n');
    std::erase(expected, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, expected);
}

TEST_F(TextLayoutTest, LineBreakingRules) {
    struct Case {
        const char* why;
        std::string text;
        std::string fits;  // the rect is exactly as wide as this text
        std::vector<std::string> lines;
    };
    // In "no closer at line start", 一二三四 fits, but the comma would then open the next line, so 四
    // moves down with it. With room for only 一 there is no earlier place to break, so the comma
    // overhangs instead. A short title in 《》 moves to the next line whole if it fits there, and is
    // split if it is wider than a line.
    const std::vector<Case> cases = {
        {"CJK breaks anywhere", "一二三四五六七", "一二三", {"一二三", "四五六", "七"}},
        {"no closer at line start", "一二三四，五", "一二三四", {"一二三", "四，五"}},
        {"no double closer at line start", "一二三四。」五", "一二三四", {"一二三", "四。」五"}},
        {"no opener at line end", "一二三（四五", "一二三（", {"一二三", "（四五"}},
        {"closer hangs when nothing else fits", "一，二", "一", {"一，", "二"}},
        {"a fitting word is not split for a closer", "ab Word!", "Word", {"ab", "Word!"}},
        {"opener leaves a long word's line", "aaaa(bbbb", "aaaaa", {"aaaa", "(bbbb"}},
        {"Latin word moves whole", "我们说Hello吧", "我们说He", {"我们说", "Hello吧"}},
        {"spaces at a wrap are dropped", "aaa bbb   ccc", "aaa bbb", {"aaa bbb", "ccc"}},
        {"leading spaces of a paragraph stay", "  ab<br>cd", "    ab", {"  ab", "cd"}},
        {"long word broken anywhere", "aaaaaaaaaaaa", "aaaaa", {"aaaaa", "aaaaa", "aa"}},
        {"ASCII punctuation stays with its word", "ab cd, efgh", "ab cd", {"ab", "cd,", "efgh"}},
        {"hard breaks always break", "一<br><br>二\n三", "一二三四五六", {"一", "", "二", "三"}},
        {"exact fit does not wrap", "一二三 abc", "一二三 abc", {"一二三 abc"}},
        {"short title moves whole",
         "我们去玩「《沙滩登陆战》」",
         "我们去玩「《沙滩登",
         {"我们去玩", "「《沙滩登陆战》」"}},
        {"title with a middle dot moves whole",
         "我装了《农庄帝国·黄金版》。",
         "我装了《农庄帝国·黄金版",
         {"我装了", "《农庄帝国·黄金版》。"}},
        {"text after a title still breaks",
         "《一二》三四五六",
         "《一二》三四",
         {"《一二》三四", "五六"}},
        {"title longer than a line is split",
         "《一二三四五六》",
         "《一二三",
         {"《一二三", "四五六》"}},
        {"title past the short limit breaks inside",
         "看《一二三四五六七八九十甲乙丙》",
         "看《一二三四五",
         {"看《一二三四五", "六七八九十甲乙", "丙》"}},
        {"unclosed 《 breaks as usual", "一《二三四五", "一《二三", {"一《二三", "四五"}},
    };
    for (const Case& c : cases) {
        // The width is exactly that of the sample text, so each case sits on the edge where one
        // more character must wrap.
        const TextLayout layout = Build(c.text, Width(c.fits));
        EXPECT_EQ(Lines(layout), c.lines) << c.why;
    }
}

TEST_F(TextLayoutTest, OneLineEllipsisCutsAtACharacter) {
    struct Case {
        const char* why;
        std::string text;
        std::string fits;  // the rect is exactly as wide as this text
        std::string line;
    };
    // With room for 一二三, the line 一二三四五 must give up 三 as well to make place for the ellipsis,
    // which leaves 一二…. A space just before the cut goes too, so the ellipsis follows a visible
    // character.
    const std::vector<Case> cases = {
        {"fits: unchanged", "一二三", "一二三", "一二三"},
        {"overflow ends with …", "一二三四五", "一二三", "一二…"},
        {"room for exactly the ellipsis", "一二三四五", "一二…", "一二…"},
        {"blank before the cut is dropped", "一二 三四五六", "一二 三", "一二…"},
        {"markup does not count", "<color=#FF0000>一二三四五</color>", "一二三", "一二…"},
        {"narrower than the ellipsis", "一二三", "", "…"},
    };
    settings_.wordWrap = false;
    settings_.ellipsis = true;
    for (const Case& c : cases) {
        // An empty sample stands for a rect of 1 unit, too narrow even for the ellipsis, which is
        // still shown and overhangs. That is why the width check is skipped for it.
        const float width = c.fits.empty() ? 1.0f : Width(c.fits);
        const TextLayout layout = Build(c.text, width);
        ASSERT_EQ(layout.lines.size(), 1u) << c.why;
        EXPECT_EQ(LineText(layout, 0), c.line) << c.why;
        if (c.fits.empty()) continue;
        EXPECT_LE(layout.lines[0].width, width + 0.01f) << c.why;
        // The ellipsis must be a real glyph of the font, not the box drawn for missing characters.
        for (const LayoutGlyph& g : layout.glyphs)
            EXPECT_FALSE(g.placeholder) << c.why;
    }
    // Without the flag the line stays whole and overhangs.
    settings_.ellipsis = false;
    EXPECT_EQ(LineText(Build("一二三四五", Width("一二三")), 0), "一二三四五");
}

TEST_F(TextLayoutTest, UnderlineSitsBelowEveryGlyphOfItsLink) {
    // The names mix underscores and letters with descenders, the shapes that reach lowest and
    // would be the first to touch the underline.
    const std::string text = "<link=f>农庄帝国_典藏版.zip</link>和<link=g>gjpq_</link>";
    for (float size : {14.0f, 20.0f, 32.0f}) {
        settings_.fontSize = size;
        const TextLayout layout = Build(text, 1000.0f);
        const std::vector<TextRect> rects = UnderlineRects(layout);
        ASSERT_EQ(rects.size(), 2u) << size;
        for (const LayoutGlyph& g : layout.glyphs) {
            // Glyphs outside links have no underline, and those without ink have no bottom edge to
            // compare.
            if (g.link < 0 || g.quad.height <= 0.0f) continue;
            // Indexing by link works because the rect is wide enough to keep each link on one
            // line, which gives one underline per link in order.
            const TextRect& r = rects[g.link];
            EXPECT_LT(r.YMax(), g.quad.yMin)
                << "U+" << std::hex << uint32_t(g.cp) << " at " << size;
            EXPECT_LE(r.xMin, g.pen.x + 0.01f);
            EXPECT_GE(r.XMax(), g.pen.x + g.advance - 0.01f);
        }
        EXPECT_GT(rects[0].height, 0.0f);
    }
}

TEST_F(TextLayoutTest, AlignmentOffsetsFollowTheRect) {
    struct Case {
        TextAlignH h;
        TextAlignV v;
        float xFraction;  // share of the free width left of the line
        float yFraction;  // share of the free height above the text
    };
    const Case cases[] = {
        {TextAlignH::Left, TextAlignV::Top, 0.0f, 0.0f},
        {TextAlignH::Center, TextAlignV::Middle, 0.5f, 0.5f},
        {TextAlignH::Right, TextAlignV::Bottom, 1.0f, 1.0f},
        {TextAlignH::Center, TextAlignV::Top, 0.5f, 0.0f},
    };
    const std::string text = "左右<br>上下居中对齐";
    for (const Case& c : cases) {
        TextSettings s = settings_;
        // The rect spans x from 100 to 400 and y from -50 to 150, away from the origin so that a
        // forgotten offset shows.
        s.rect = {100.0f, -50.0f, 300.0f, 200.0f};
        s.alignH = c.h;
        s.alignV = c.v;
        const TextLayout layout = TextLayout::Build(text, s);
        ASSERT_EQ(layout.lines.size(), 2u);
        for (const LayoutLine& line : layout.lines) {
            EXPECT_NEAR(line.x, 100.0f + (300.0f - line.width) * c.xFraction, 1e-3f);
            EXPECT_NEAR(layout.glyphs[line.firstGlyph].pen.x, line.x, 1e-3f);
        }
        // The top edge is -50 + 200 = 150; a block 50 high in the middle starts at 150 - 150 * 0.5
        // = 75.
        EXPECT_NEAR(layout.lines[0].top, 150.0f - (200.0f - layout.preferredHeight) * c.yFraction,
                    1e-3f);
        const LayoutLine& last = layout.lines.back();
        // The lines must stack without gaps, so the bottom of the last one lies exactly the
        // preferred height below the first top.
        EXPECT_NEAR(last.top - last.height, layout.lines[0].top - layout.preferredHeight, 1e-3f);
    }
}

TEST_F(TextLayoutTest, LineHeightFollowsTheLargestGlyph) {
    // Against a label of 20, the 200% character is 40 px and the other tagged one 30 px; the last
    // line has only the plain size and must not inherit a taller one.
    const TextLayout layout =
        Build("小<size=200%>大</size>小<br>小<size=30>中</size><br>小", 1000.0f);
    ASSERT_EQ(layout.lines.size(), 3u);
    const FontMetrics m20 = font_->Metrics(20.0f), m30 = font_->Metrics(30.0f),
                      m40 = font_->Metrics(40.0f);
    EXPECT_FLOAT_EQ(layout.lines[0].height, m40.lineHeight);
    EXPECT_FLOAT_EQ(layout.lines[1].height, m30.lineHeight);
    EXPECT_FLOAT_EQ(layout.lines[2].height, m20.lineHeight);
    EXPECT_FLOAT_EQ(layout.glyphs[1].pixelSize, 40.0f);
    // All glyphs of a line share its baseline, which sits below the line top by its ascent.
    for (const LayoutLine& line : layout.lines) {
        // Height left over after ascent and descent is split, half of it above the text: with
        // height 30, ascent 20 and descent 4 the baseline is 20 + 3 = 23 below the top.
        EXPECT_NEAR(line.top - line.baseline,
                    line.ascent + (line.height - line.ascent - line.descent) / 2, 1e-3f);
        for (int i = line.firstGlyph; i < line.endGlyph; ++i) {
            EXPECT_FLOAT_EQ(layout.glyphs[i].pen.y, line.baseline);
        }
    }
    // The big glyph's quad really is about twice as tall as its small neighbour's.
    EXPECT_GT(layout.glyphs[1].quad.height, 1.7f * layout.glyphs[0].quad.height);

    TextSettings spaced = settings_;
    spaced.lineSpacing = 1.5f;
    const float single = TextLayout::Build("一<br>二", settings_).preferredHeight;
    // The factor applies to every line, the last included: two lines at 1.5 take three single
    // heights, not two and a half.
    EXPECT_FLOAT_EQ(TextLayout::Build("一<br>二", spaced).preferredHeight, 1.5f * single);
}

TEST_F(TextLayoutTest, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight) {
    const std::string text = "短<br>长长长长长长 word";
    // The widest paragraph sets the preferred width; the short one before the break doesn't add to
    // it.
    const float longest = Width("长长长长长长 word");
    const TextLayout wide = Build(text, 1000.0f);
    EXPECT_FLOAT_EQ(wide.preferredWidth, longest);
    EXPECT_GT(longest, Width("短"));
    ASSERT_EQ(wide.lines.size(), 2u);
    EXPECT_FLOAT_EQ(wide.preferredHeight, 2.0f * font_->Metrics(kSize).lineHeight);

    // Given exactly its preferred width, the text keeps its lines.
    const TextLayout exact = Build(text, wide.preferredWidth);
    EXPECT_EQ(exact.lines.size(), 2u);
    // Narrower: more lines, taller, same preferred width.
    const TextLayout narrow = Build(text, longest / 2.0f);
    EXPECT_GT(narrow.lines.size(), 2u);
    // The preferred width ignores wrapping, so it doesn't shrink with the rect, while the
    // preferred height follows the lines really made.
    EXPECT_FLOAT_EQ(narrow.preferredWidth, longest);
    float sum = 0.0f;
    for (const LayoutLine& l : narrow.lines)
        sum += l.height;
    EXPECT_FLOAT_EQ(narrow.preferredHeight, sum);
    EXPECT_GT(narrow.preferredHeight, wide.preferredHeight);
    // Trailing spaces do not count.
    EXPECT_FLOAT_EQ(Width("word   "), Width("word"));
}

TEST_F(TextLayoutTest, LinkHitTestCoversExactlyTheLinkGlyphs) {
    const TextLayout layout =
        Build("点击<link=\"open\">这里</link>打开<br><link=tail>尾巴</link>", 1000.0f);
    ASSERT_EQ(layout.links.size(), 2u);
    struct Case {
        const char* where;
        glm::vec2 point;
        std::string id;
    };
    // Half of the last glyph's advance is about 10 units, so moving 20 from its centre lands about
    // 10 past the end of the link, still on its line.
    const glm::vec2 tailEnd = GlyphCentre(layout, U'巴') + glm::vec2(kSize, 0.0f);
    // An empty id means no link was hit. The points cover both ends of a link, its plain
    // neighbours and blank space beside and above the text.
    const Case cases[] = {
        {"first link glyph", GlyphCentre(layout, U'这'), "open"},
        {"last link glyph", GlyphCentre(layout, U'里'), "open"},
        {"plain glyph before", GlyphCentre(layout, U'击'), ""},
        {"plain glyph after", GlyphCentre(layout, U'开'), ""},
        {"link on second line", GlyphCentre(layout, U'尾'), "tail"},
        {"empty space after the link", tailEnd, ""},
        {"far right of the first line", GlyphCentre(layout, U'开') + glm::vec2(200.0f, 0.0f), ""},
        {"above the text", GlyphCentre(layout, U'这') + glm::vec2(0.0f, 100.0f), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkAt(layout, c.point), c.id) << c.where;
}

TEST_F(TextLayoutTest, LinkWrappingOverLinesHasOneRectPerLine) {
    const std::string text = "前面<link=long>一二三四五六</link>后";
    // Four ideographs fit, so the link starts after 前面, fills the rest of that line with 一二 and
    // goes on with 三四五六 on the next.
    const TextLayout layout = Build(text, Width("前面一二"));
    ASSERT_EQ(layout.links.size(), 1u);
    const LayoutLink& link = layout.links[0];
    int linesWithLink = 0;
    for (const LayoutLine& line : layout.lines) {
        bool has = false;
        // The text has a single link, so its index is 0; a line counts once however many of its
        // glyphs belong to it.
        for (int i = line.firstGlyph; i < line.endGlyph; ++i)
            has = has || layout.glyphs[i].link == 0;
        linesWithLink += has ? 1 : 0;
    }
    // One rect around both lines would also cover 前面, which must not react, as checked below.
    EXPECT_EQ(static_cast<int>(link.rects.size()), linesWithLink);
    EXPECT_GE(link.rects.size(), 2u);
    for (char32_t cp : std::u32string(U"一二三四五六")) {
        EXPECT_EQ(LinkAt(layout, GlyphCentre(layout, cp)), "long");
    }
    EXPECT_EQ(LinkAt(layout, GlyphCentre(layout, U'面')), "");
    EXPECT_EQ(LinkAt(layout, GlyphCentre(layout, U'后')), "");
}

TEST_F(TextLayoutTest, MissingGlyphTakesRoomAndShowsAPlaceholder) {
    const TextLayout layout = Build("a\U0010FFFDb", 1000.0f);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    const LayoutGlyph& missing = layout.glyphs[1];
    EXPECT_TRUE(missing.placeholder);
    EXPECT_FALSE(layout.glyphs[0].placeholder);
    // At least 6 units at this size, so a missing character can't collapse to nothing.
    EXPECT_GT(missing.advance, kSize * 0.3f);
    EXPECT_GT(missing.quad.width, 0.0f);
    EXPECT_GT(missing.quad.height, 0.0f);
    // The next glyph may start at most 2 units before the placeholder's advance ends.
    EXPECT_GE(layout.glyphs[2].pen.x, missing.pen.x + missing.advance - 2.0f);
    // The box stays between its own pen position and the end of its advance, so it can't cover its
    // neighbours.
    EXPECT_GE(missing.quad.xMin, missing.pen.x);
    EXPECT_LE(missing.quad.XMax(), missing.pen.x + missing.advance);
}

TEST_F(TextLayoutTest, ColoursAndRichTextSwitch) {
    settings_.color = {0.2f, 0.4f, 0.6f, 0.5f};
    const std::string text = "a<color=#FF0000>b</color>";
    const TextLayout rich = Build(text, 1000.0f);
    ASSERT_EQ(rich.glyphs.size(), 2u);
    EXPECT_EQ(rich.glyphs[0].color, settings_.color);
    // The tag replaces red, green and blue, but its alpha of 1 is multiplied by the label's 0.5.
    EXPECT_EQ(rich.glyphs[1].color,
              glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));  // label alpha still fades it

    settings_.richText = false;
    const TextLayout plain = Build(text, 1000.0f);
    // With rich text off the tags are laid out as ordinary characters, in the label's colour.
    EXPECT_EQ(Lines(plain), std::vector<std::string>{text});
    for (const LayoutGlyph& g : plain.glyphs)
        EXPECT_EQ(g.color, settings_.color);
}

TEST_F(TextLayoutTest, NoFontGivesAnEmptyLayoutAndAWarning) {
    Log::SetEcho(false);
    Log::Clear();
    // A null font is allowed: the result has no glyphs and no lines, and the log says why. The
    // echo is off meanwhile, so the expected warning doesn't clutter the test output.
    settings_.font = nullptr;
    const TextLayout layout = Build("字", 100.0f);
    EXPECT_TRUE(layout.glyphs.empty());
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_TRUE(Log::Contains("no font"));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace eng
