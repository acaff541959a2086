/*
 * Exercises font loading and measuring: metrics and advances at several pixel sizes, boxes for
 * present, missing and blank characters, and loads that must fail with an error naming their
 * source. The measuring tests share the one font cached by TestFont() and first assert that it is
 * not null, since a failed load would otherwise be dereferenced. The loading tests read the same
 * file as raw bytes and pass whole, cut or altered copies to Font::FromBytes. The log is shared
 * state, so the failure test clears it before searching it and turns its echo back on at the end.
 */
#include "engine/text/Font.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.hpp"
#include "tests/engine/text/TestFont.hpp"

namespace eng {
namespace {

using test::kTestFontPath;
using test::TestFont;

// A path that can't be opened gives an empty vector, not an error, so callers notice it through
// the size or the failed load.
std::vector<unsigned char> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy raw bytes; istream_iterator would skip those that look like
    // whitespace.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The font with its first table said to start far past the end of the file.
std::vector<unsigned char> BadTableOffset(std::vector<unsigned char> ttc) {
    // A font collection keeps the big-endian offset of its first face in bytes 12 to 15. The top
    // byte is widened before the shift by 24, which could overflow an int.
    const size_t face = (size_t(ttc[12]) << 24) | (ttc[13] << 16) | (ttc[14] << 8) | ttc[15];
    // A face has a 12-byte header, then table records whose offset field starts 8 bytes in. With
    // 0x7F on top the offset is at least 0x7F000000, about 2.1 billion.
    ttc.at(face + 12 + 8) = 0x7F;  // high byte of the first table record's offset
    return ttc;
}

TEST(TextFont, MetricsScaleWithTheEmSizeInPixels) {
    const Font* font = TestFont();
    ASSERT_NE(font, nullptr);
    const FontMetrics m20 = font->Metrics(20.0f);
    const FontMetrics m40 = font->Metrics(40.0f);
    EXPECT_GT(m20.ascent, 0.0f);
    EXPECT_LT(m20.descent, 0.0f);
    // The descent is negative, so subtracting it adds the depth below the baseline.
    EXPECT_FLOAT_EQ(m20.lineHeight, m20.ascent - m20.descent + m20.lineGap);
    EXPECT_FLOAT_EQ(m40.ascent, 2.0f * m20.ascent);
    EXPECT_FLOAT_EQ(m40.lineHeight, 2.0f * m20.lineHeight);
    // Point-size semantics: an ideograph fills the em square, so its advance is the pixel size
    // (sizing by ascent - descent would make it visibly smaller).
    EXPECT_NEAR(font->Advance(U'中', 20.0f), 20.0f, 0.5f);
    EXPECT_FLOAT_EQ(font->Advance(U'中', 40.0f), 2.0f * font->Advance(U'中', 20.0f));
    EXPECT_LT(font->Advance('i', 20.0f), font->Advance('W', 20.0f));
    const GlyphBox box = font->Box(U'中', 40.0f);
    EXPECT_GT(box.Width(), 20);
    EXPECT_GT(box.yMax, 20);  // stands well above the baseline (y up)
}

TEST(TextFont, MissingGlyphsGetAVisiblePlaceholderWithRealAdvance) {
    const Font* font = TestFont();
    ASSERT_NE(font, nullptr);
    struct Case {
        char32_t cp;
        bool present;
    };
    // Both missing characters are private-use code points, one inside the 16-bit range and one far
    // above it.
    const Case cases[] = {
        {U'中', true}, {'A', true}, {U'，', true}, {0x10FFFD, false}, {0xE83A, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(font->HasGlyph(c.cp), c.present) << std::hex << uint32_t(c.cp);
        EXPECT_GT(font->Advance(c.cp, 24.0f), 0.0f) << std::hex << uint32_t(c.cp);
        EXPECT_FALSE(font->Box(c.cp, 24.0f).Empty()) << std::hex << uint32_t(c.cp);
    }
    const GlyphBox missing = font->Box(0x10FFFD, 24.0f);
    const GlyphBox box = font->PlaceholderBox(24.0f);
    EXPECT_EQ(missing.xMin, box.xMin);
    EXPECT_EQ(missing.yMax, box.yMax);
    // The pen must end up past the box's right edge, or the next character would touch the
    // placeholder.
    EXPECT_GT(font->PlaceholderAdvance(24.0f), static_cast<float>(box.xMax));
    // Blanks have width but no ink; zero-width characters have neither.
    EXPECT_GT(font->Advance(' ', 24.0f), 0.0f);
    EXPECT_TRUE(font->Box(' ', 24.0f).Empty());
    EXPECT_FLOAT_EQ(font->Advance('\t', 24.0f), 4.0f * font->Advance(' ', 24.0f));
    EXPECT_EQ(font->Advance(0x200B, 24.0f), 0.0f);
    EXPECT_TRUE(font->Box(0xFE0F, 24.0f).Empty());
}

TEST(TextFont, BadFilesFailWithAnErrorNamingTheFile) {
    Log::SetEcho(false);
    Log::Clear();
    std::string error;
    EXPECT_EQ(Font::FromFile("/no/such/dir/missing-font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/no/such/dir/missing-font.ttf"), std::string::npos) << error;
    EXPECT_TRUE(Log::Contains("/no/such/dir/missing-font.ttf"));

    const std::vector<unsigned char> real = ReadFile(kTestFontPath);
    // The cuts below take up to 65536 bytes from the start, so a shorter file would send the
    // iterators past its end.
    ASSERT_GT(real.size(), 100000u);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const std::string text = "this is not a font file at all, just some words";
    const Case cases[] = {
        {"empty.ttf", {}},
        {"words.ttf", std::vector<unsigned char>(text.begin(), text.end())},
        {"cut-header.ttc", std::vector<unsigned char>(real.begin(), real.begin() + 40)},
        {"cut-tables.ttc", std::vector<unsigned char>(real.begin(), real.begin() + 65536)},
        {"cut-in-half.ttc",
         std::vector<unsigned char>(real.begin(), real.begin() + real.size() / 2)},
        {"bad-offset.ttc", BadTableOffset(real)},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_EQ(Font::FromBytes(c.bytes, c.name, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
    Log::SetEcho(true);
}

TEST(TextFont, LoadsFromBytesLikeFromFile) {
    std::string error;
    auto font = Font::FromBytes(ReadFile(kTestFontPath), "memory.ttc", &error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->Name(), "memory.ttc");
    ASSERT_NE(TestFont(), nullptr);
    // Two fonts loaded from the same data still have different ids, although they measure alike.
    EXPECT_NE(font->Id(), TestFont()->Id());
    EXPECT_FLOAT_EQ(font->Advance(U'字', 30.0f), TestFont()->Advance(U'字', 30.0f));
    EXPECT_FLOAT_EQ(font->Metrics(30.0f).ascent, TestFont()->Metrics(30.0f).ascent);
}

}  // namespace
}  // namespace eng
