/*
 * Checks conversion between UTF-8 and code points in both directions, and the counting of UTF-16
 * units straight from UTF-8. Broken input must never fail: it turns into U+FFFD, and the valid
 * text around it survives.
 */
#include "engine/text/Utf.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(TextUtf, DecodesValidTextAndReplacesBrokenBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // Bytes that can't start a character are replaced one by one, so FF FE gives two U+FFFD, while
    // a cut, overlong, surrogate or too large sequence gives one for the whole. The last case
    // passes its length, as a plain literal would stop at the NUL.
    const Case cases[] = {
        {"ascii", "Ab", U"Ab"},
        {"chinese", "中文", U"中文"},
        {"emoji", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"invalid lead", "a\xFF\xFEz", U"a\uFFFD\uFFFDz"},
        {"truncated at end", "\xE4\xB8", U"\uFFFD"},
        {"truncated before ascii",
         "\xE4\xB8"
         "A",
         U"\uFFFDA"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"nul kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8Decode(c.bytes), c.expected) << c.name;
}

TEST(TextUtf, EncodeRoundTripsEveryLengthAndReplacesInvalidCodePoints) {
    // Takes both sides of each change in encoded length, such as 0x7FF (two bytes) and 0x800
    // (three), and both edges of the surrogate gap.
    const std::u32string boundaries = {0x1,    0x7F,   0x80,    0x7FF,  0x800,   0xD7FF,  0xE000,
                                       0xFFFD, 0xFFFF, 0x10000, 0x4E2D, 0x1F600, 0x10FFFF};
    const std::string encoded = Utf8Encode(boundaries);
    EXPECT_EQ(Utf8Decode(encoded), boundaries);
    EXPECT_EQ(Utf8Encode(U"中a"), "中a");
    EXPECT_EQ(Utf8Encode(std::u32string{0xD800, 'x', 0x110000}), "\uFFFDx\uFFFD");
}

TEST(TextUtf, Utf16LengthCountsSupplementaryCharactersTwiceAndMarkupToo) {
    struct Case {
        std::string utf8;
        std::u16string_view utf16;  // the same text; its size is the expected length
    };
    const Case cases[] = {
        {"", u""},
        {"Hello 世界", u"Hello 世界"},
        {"😀", u"😀"},
        {"<color=#FF0000>红色</color>与<b>bold</b>😀👍",
         u"<color=#FF0000>红色</color>与<b>bold</b>😀👍"},
        {"<link=\"a\">点这里</link><br>𠀀", u"<link=\"a\">点这里</link><br>𠀀"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size()) << c.utf8;
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(Utf16Length("a\xFF"
                          "b"),
              3u);  // a broken byte counts as one U+FFFD
}

}  // namespace
}  // namespace eng
