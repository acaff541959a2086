/*
 * Exercises the atlas that packs glyph bitmaps into one coverage image, one byte per pixel, and
 * hands out a rect for each font, size and character. A repeated request is answered from the
 * cache; a new glyph is drawn in and widens the dirty rect, which tells what must be uploaded.
 * When a glyph finds no room the atlas is wiped and its generation goes up, so rects handed out
 * earlier no longer hold. The tests therefore check the generation before they compare rects from
 * several calls.
 */
#include "engine/text/GlyphAtlas.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/Utf.hpp"
#include "tests/engine/text/TestFont.hpp"

namespace eng {
namespace {

// Edges are half-open, so rects that only touch don't overlap: with x 0 and width 10 against x 10,
// the test 10 < 10 fails.
bool Overlap(const AtlasRect& a, const AtlasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Counts the pixels with any coverage at all, not how strong it is, so a faint edge pixel weighs
// as much as a solid one.
int Ink(const GlyphAtlas& atlas, const AtlasRect& r) {
    int sum = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x)
            sum += atlas.Pixels()[y * atlas.Width() + x] > 0;
    }
    return sum;
}

TEST(TextGlyphAtlas, HandsOutDistinctNonOverlappingRectsWithTheGlyphsDrawnIn) {
    const Font* font = test::TestFont();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas(512, 512);
    const std::u32string chars = Utf8Decode("老爷机的桌面上有许多图标和窗口ABCxyz123，。！");
    std::vector<AtlasGlyph> got;
    for (float px : {16.0f, 24.0f, 37.5f}) {
        for (char32_t cp : chars)
            got.push_back(atlas.Get(*font, px, cp));
    }
    // A wipe partway would let later glyphs reuse earlier places, and the overlap checks below
    // would compare stale rects.
    EXPECT_EQ(atlas.Generation(), 0u);
    // No character repeats in the string, so each pair of size and character must have made its
    // own entry.
    EXPECT_EQ(atlas.GlyphCount(), got.size());
    const AtlasRect dirty = atlas.DirtyRect();
    for (size_t i = 0; i < got.size(); ++i) {
        const AtlasRect& r = got[i].rect;
        ASSERT_FALSE(r.Empty()) << i;
        EXPECT_FALSE(got[i].placeholder);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, atlas.Width());
        EXPECT_LE(r.y + r.height, atlas.Height());
        EXPECT_GT(Ink(atlas, r), 0) << i;
        // A glyph outside the dirty rect would be in memory but never reach the texture.
        EXPECT_TRUE(dirty.x <= r.x && dirty.y <= r.y && r.x + r.width <= dirty.x + dirty.width &&
                    r.y + r.height <= dirty.y + dirty.height);
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(r, got[j].rect)) << i << " vs " << j;
    }

    // The same key comes back from the cache without touching the pixels again.
    atlas.ClearDirty();
    EXPECT_FALSE(atlas.IsDirty());
    const AtlasGlyph again = atlas.Get(*font, 24.0f, chars[0]);
    // Sizes are the outer loop above, so the first character at 24 px comes right after the whole
    // 16 px run, at index chars.size().
    EXPECT_EQ(again.rect.x, got[chars.size()].rect.x);
    EXPECT_EQ(again.rect.y, got[chars.size()].rect.y);
    EXPECT_FALSE(atlas.IsDirty());
}

// Plain colours draw from the atlas's solid block: fully covered, never shared with a glyph,
// and there again after a wipe.
TEST(TextGlyphAtlas, KeepsASolidBlockApartFromTheGlyphs) {
    const Font* font = test::TestFont();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas(128, 128);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new atlas" : "after a wipe");
        // Asked for again in each round, because a wipe clears the pixels and the block has to be
        // put back.
        const AtlasRect solid = atlas.Solid();
        ASSERT_FALSE(solid.Empty());
        EXPECT_EQ(Ink(atlas, solid), solid.width * solid.height);
        for (char32_t cp : Utf8Decode("老爷机AB1"))
            EXPECT_FALSE(Overlap(atlas.Get(*font, 14.0f, cp).rect, solid));
        atlas.Clear();
    }
}

TEST(TextGlyphAtlas, EntriesMatchTheFontsBoxAndBitmap) {
    const Font* font = test::TestFont();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas(256, 256);
    for (char32_t cp : std::u32string(U"字gQ")) {
        const float px = 30.0f;
        const AtlasGlyph g = atlas.Get(*font, px, cp);
        const GlyphBox box = font->Box(cp, px);
        EXPECT_EQ(g.bearingX, box.xMin);
        EXPECT_EQ(g.bearingY, box.yMax);
        EXPECT_EQ(g.rect.width, box.Width());
        EXPECT_EQ(g.rect.height, box.Height());
        // The direct bitmap has no row padding, so its stride is the box width, while rows in the
        // atlas are atlas.Width() apart.
        std::vector<unsigned char> direct(box.Width() * box.Height(), 0);
        font->Rasterize(cp, px, direct.data(), box.Width(), box.Height(), box.Width());
        for (int y = 0; y < box.Height(); ++y) {
            for (int x = 0; x < box.Width(); ++x) {
                // ASSERT stops at the first wrong pixel instead of reporting every one in the
                // glyph.
                ASSERT_EQ(atlas.Pixels()[(g.rect.y + y) * atlas.Width() + g.rect.x + x],
                          direct[y * box.Width() + x]);
            }
        }
    }
    // Blanks take no atlas room.
    const AtlasGlyph space = atlas.Get(*font, 30.0f, ' ');
    // An empty rect alone doesn't mean a missing glyph: a blank has no rect and isn't a
    // placeholder either.
    EXPECT_TRUE(space.rect.Empty());
    EXPECT_FALSE(space.placeholder);
}

TEST(TextGlyphAtlas, MissingGlyphsShareAHollowBox) {
    const Font* font = test::TestFont();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas(128, 128);
    const AtlasGlyph a = atlas.Get(*font, 32.0f, 0x10FFFD);
    const AtlasGlyph b = atlas.Get(*font, 32.0f, 0x10FFFC);
    ASSERT_TRUE(a.placeholder);
    ASSERT_FALSE(a.rect.Empty());
    // Two different missing characters of one size get the same place, so text full of them can't
    // fill the atlas with identical boxes.
    EXPECT_EQ(a.rect.x, b.rect.x);
    EXPECT_EQ(a.rect.y, b.rect.y);
    const auto px = [&](int x, int y) {
        return atlas.Pixels()[(a.rect.y + y) * atlas.Width() + a.rect.x + x];
    };
    const int w = a.rect.width, h = a.rect.height;
    EXPECT_EQ(px(0, 0), 255);
    EXPECT_EQ(px(w - 1, h - 1), 255);
    EXPECT_EQ(px(w / 2, 0), 255);
    EXPECT_EQ(px(0, h / 2), 255);
    EXPECT_EQ(px(w / 2, h / 2), 0);  // hollow
}

TEST(TextGlyphAtlas, StartsOverWithANewGenerationWhenFull) {
    const Font* font = test::TestFont();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas(128, 128);
    // Fourteen characters of nominally 40 x 40 pixels ask for 22400, more than the 16384 of the
    // atlas, though flat ones such as 一 take less.
    const std::u32string chars = Utf8Decode("一二三四五六七八九十百千万亿");
    size_t added = 0;
    AtlasGlyph last;
    for (char32_t cp : chars) {
        last = atlas.Get(*font, 40.0f, cp);
        ++added;
        // Stops at the first wipe, so that last is the glyph that caused it and its rect belongs
        // to the new generation.
        if (atlas.Generation() != 0) break;
    }
    ASSERT_EQ(atlas.Generation(), 1u) << "128x128 should not hold " << added << " 40px glyphs";
    EXPECT_GT(added, 4u);
    // Only the glyph that did not fit is in the fresh atlas, and everything must be re-uploaded.
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    EXPECT_FALSE(last.rect.Empty());
    EXPECT_GT(Ink(atlas, last.rect), 0);
    // The wipe changed pixels everywhere, so a dirty rect around the new glyph alone would leave
    // old glyphs in the texture.
    const AtlasRect dirty = atlas.DirtyRect();
    EXPECT_EQ(dirty.width, 128);
    EXPECT_EQ(dirty.height, 128);

    // A glyph bigger than the whole atlas is refused without looping or crashing.
    Log::SetEcho(false);
    Log::Clear();
    // An ideograph at 400 px is about three times as wide as the atlas, so no wipe could make room
    // for it.
    const AtlasGlyph huge = atlas.Get(*font, 400.0f, U'大');
    EXPECT_TRUE(huge.rect.Empty());
    EXPECT_TRUE(Log::Contains("larger than"));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace eng
