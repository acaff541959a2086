/*
 * Exercises the parser that turns marked-up text into a flat list of characters, each carrying its
 * own colour, size, link index and source offset. Tags take no place in that list, except that a
 * break tag becomes a newline character; anything that isn't a valid tag stays as literal text.
 * Link names are kept once in a separate list, which characters point into by index, with -1 for
 * none.
 */
#include "engine/text/RichText.hpp"

#include <gtest/gtest.h>

#include "engine/text/Utf.hpp"

namespace eng {
namespace {

// Line breaks are included as newline characters, so expected strings must contain them.
std::u32string Visible(const RichText& rt) {
    std::u32string s;
    for (const RichChar& c : rt.chars)
        s.push_back(c.cp);
    return s;
}

TEST(TextRichText, NestedColoursFormAStackAndAlphaIsOptional) {
    // Covers the three hex forms: six digits with alpha 1, eight digits where 80 is 128 of 255,
    // and three digits where each is doubled, so 00F means 0000FF.
    const RichText rt = RichText::Parse(
        "<color=#FF0000>a<color=#00ff0080>b<color=#00F>c</color></color>d</color>e");
    ASSERT_EQ(Visible(rt), U"abcde");
    const auto& ch = rt.chars;
    ASSERT_TRUE(ch[0].color && ch[1].color && ch[2].color && ch[3].color);
    EXPECT_EQ(*ch[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(*ch[1].color, glm::vec4(0, 1, 0, 128 / 255.0f));
    EXPECT_EQ(*ch[2].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(*ch[3].color, glm::vec4(1, 0, 0, 1));  // back to the outer colour
    EXPECT_FALSE(ch[4].color);
}

TEST(TextRichText, SizesArePercentOfTheLabelOrPixels) {
    // With a label of 20, 150% gives 30 and a bare 40 means pixels whatever the label. Tag names
    // in capitals and quoted values are accepted too.
    const RichText rt = RichText::Parse("<size=150%>a<size=40>b</size>c</size>d<SIZE=\"50%\">e");
    ASSERT_EQ(Visible(rt), U"abcde");
    const float label = 20.0f;
    EXPECT_FLOAT_EQ(rt.chars[0].PixelSize(label), 30.0f);
    EXPECT_FLOAT_EQ(rt.chars[1].PixelSize(label), 40.0f);
    EXPECT_FLOAT_EQ(rt.chars[2].PixelSize(label), 30.0f);
    EXPECT_FLOAT_EQ(rt.chars[3].PixelSize(label), 20.0f);
    EXPECT_FLOAT_EQ(rt.chars[4].PixelSize(label), 10.0f);  // an unclosed tag lasts to the end
}

TEST(TextRichText, LinksQuotedOrBareAndBreaksOfEveryKind) {
    // The four breaks are a newline, <br>, a carriage return with newline, which counts once, and
    // <br/>.
    const std::string text =
        "看<link=\"open door\">这里</link>和<link=next>那</link>。\n二<br>三\r\n四<br/>五";
    const RichText rt = RichText::Parse(text);
    ASSERT_EQ(rt.links, (std::vector<std::string>{"open door", "next"}));
    ASSERT_EQ(Visible(rt), U"看这里和那。\n二\n三\n四\n五");
    const auto& ch = rt.chars;
    EXPECT_EQ(ch[0].link, -1);
    EXPECT_EQ(rt.LinkId(ch[1]), "open door");
    EXPECT_EQ(rt.LinkId(ch[2]), "open door");
    EXPECT_EQ(rt.LinkId(ch[3]), "");
    EXPECT_EQ(rt.LinkId(ch[4]), "next");
    int breaks = 0;
    for (const RichChar& c : ch)
        breaks += c.lineBreak ? 1 : 0;
    EXPECT_EQ(breaks, 4);
    // Each character remembers where it came from in the source.
    for (const RichChar& c : ch) {
        // A break may come from a tag, so the source at its offset needn't hold the newline it
        // became.
        if (c.lineBreak) continue;
        // The offset counts bytes, not characters; Utf8Next moves the position it is given, hence
        // the copy.
        size_t pos = c.sourceOffset;
        EXPECT_EQ(Utf8Next(text, pos), c.cp);
    }
}

TEST(TextRichText, UnknownAndMalformedTagsStayLiteral) {
    struct Case {
        std::string text;
        std::string visible;
    };
    // A bad opening tag leaves its closing tag without a partner, so both stay visible. In the
    // nested brackets case only the inner <br> is a tag, which leaves one bracket on each side of
    // the newline.
    const Case cases[] = {
        {"<b>粗</b>", "<b>粗</b>"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<color=#FF0000", "<color=#FF0000"},
        {"</color>x</size></link>", "</color>x</size></link>"},
        {"<size=abc>x<size=-5>y<size=0%>z", "<size=abc>x<size=-5>y<size=0%>z"},
        {"<link=>x<link=\"y>z", "<link=>x<link=\"y>z"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<<br>>", "<\n>"},
        {"<color=red>红</color><color=#fff>白", "红白"},
        {"<col\nor=#fff>", "<col\nor=#fff>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::StripMarkup(c.text), c.visible) << c.text;
}

TEST(TextRichText, MarkupOffKeepsTagsButStillBreaksOnNewlines) {
    // With markup off, <br> is four ordinary characters and only the real newline breaks the line.
    const RichText rt = RichText::Parse("<br><color=#fff>a\nb", false);
    EXPECT_EQ(Visible(rt), U"<br><color=#fff>a\nb");
    for (const RichChar& c : rt.chars) {
        EXPECT_FALSE(c.color);
        EXPECT_EQ(c.lineBreak, c.cp == '\n');
    }
    EXPECT_TRUE(rt.links.empty());
}

}  // namespace
}  // namespace eng
