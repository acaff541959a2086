#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/SpriteAtlas.hpp"

using namespace eng;

namespace {

// A sprite whose every pixel is different: r = x, g = y (rows from the top), b = a tag.
std::shared_ptr<Sprite> Pattern(int w, int h, uint8_t tag = 7) {
    auto s = std::make_shared<Sprite>();
    s->name = "pattern" + std::to_string(w) + "x" + std::to_string(h);
    s->width = w;
    s->height = h;
    s->pixels.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &s->pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = tag;
            p[3] = 255;
        }
    return s;
}

struct Box {
    int page, x0, y0, x1, y1;  // padded, half-open
};

Box Padded(const AtlasPlacement& p, int pad) {
    return {p.page, p.x - pad, p.y - pad, p.x + p.width + pad, p.y + p.height + pad};
}

// Every placement lies inside its page and no two padded rectangles share a pixel.
void ExpectDisjointInsidePages(const SpriteAtlas& atlas,
                               const std::vector<const Sprite*>& sprites) {
    std::vector<Box> boxes;
    for (const Sprite* s : sprites) {
        const AtlasPlacement* p = atlas.Find(*s);
        ASSERT_NE(p, nullptr) << s->name;
        ASSERT_GE(p->page, 0) << s->name;
        EXPECT_EQ(p->width, s->width);
        EXPECT_EQ(p->height, s->height);
        Box b = Padded(*p, atlas.PagePadding(p->page));
        glm::ivec2 ext = atlas.pageExtent(p->page);
        EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= ext.x && b.y1 <= ext.y)
            << s->name << " leaves page " << p->page;
        boxes.push_back(b);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            bool overlap =
                a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
            EXPECT_FALSE(overlap) << sprites[i]->name << " and " << sprites[j]->name;
        }
}

}  // namespace

TEST(RenderSpriteAtlas, PacksDistinctNonOverlappingRectsAcrossPages) {
    struct Case {
        const char* what;
        int pageSize, padding;
        std::vector<glm::ivec2> sizes;
        bool oneByOne;
        int expectedPages;
    };
    const std::vector<Case> cases = {
        {"mixed sizes at once",
         256,
         2,
         {{64, 64}, {10, 100}, {120, 7}, {1, 1}, {33, 47}, {64, 64}},
         false,
         1},
        {"mixed sizes one by one",
         256,
         2,
         {{64, 64}, {10, 100}, {120, 7}, {1, 1}, {33, 47}, {64, 64}},
         true,
         1},
        // 14 + 2 x 1 padding = 16: sixteen fit a 64 page, forty need three pages.
        {"overflow to new pages", 64, 1, std::vector<glm::ivec2>(40, {14, 14}), false, 3},
        {"overflow one by one", 64, 1, std::vector<glm::ivec2>(40, {14, 14}), true, 3},
        {"no padding, exact fit", 64, 0, std::vector<glm::ivec2>(16, {16, 16}), false, 1},
        // Bigger than a page, or than a fifth of one: a page of its own, exactly its size.
        {"oversized", 64, 2, {{100, 20}, {8, 8}}, false, 2},
        {"a fifth of a page and more", 64, 2, {{40, 30}, {8, 8}, {20, 24}}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteAtlas atlas(c.pageSize, c.padding);
        std::vector<std::shared_ptr<Sprite>> owned;
        std::vector<const Sprite*> sprites;
        for (auto s : c.sizes) {
            owned.push_back(Pattern(s.x, s.y));
            sprites.push_back(owned.back().get());
        }
        if (c.oneByOne)
            for (const Sprite* s : sprites)
                atlas.Place(*s);
        else
            EXPECT_EQ(atlas.Place(sprites).size(), sprites.size());
        EXPECT_EQ(atlas.pageCount(), c.expectedPages);
        ExpectDisjointInsidePages(atlas, sprites);
        for (const Sprite* s : sprites) {
            const AtlasPlacement* p = atlas.Find(*s);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(s->texture, p->page) << "the sprite carries its page";
            const bool alone = s->width + 2 * c.padding > c.pageSize ||
                               5 * s->width * s->height > c.pageSize * c.pageSize;
            EXPECT_EQ(atlas.PageIsPicture(p->page), alone) << s->name;
            if (alone) {
                EXPECT_EQ(atlas.pageExtent(p->page), glm::ivec2(s->width, s->height));
                EXPECT_EQ(glm::ivec2(p->x, p->y), glm::ivec2(0));
                EXPECT_EQ(s->uv, glm::vec4(0.f, 0.f, 1.f, 1.f)) << "the whole texture";
            }
        }
        // Placing again changes nothing.
        EXPECT_TRUE(atlas.Place(sprites).empty());
        EXPECT_EQ(atlas.spriteCount(), sprites.size());
    }
}

// The reserved corner (where the renderer keeps the glyphs) stays free on every packing page;
// a sprite that cannot sit beside it gets a page of its own instead of new empty pages forever.
TEST(RenderSpriteAtlas, KeepsTheReservedCornerFreeOnEveryPackingPage) {
    struct Case {
        const char* what;
        glm::ivec2 reserve;
        std::vector<glm::ivec2> sizes;
        int expectedPages;
    };
    // Pages of 128, padding 2: beside a 128 x 64 corner the rest is 128 x 64.
    const std::vector<Case> cases = {
        {"strip across the top", {128, 64}, std::vector<glm::ivec2>(10, {28, 28}), 2},
        {"corner, tall sprite beside it", {64, 64}, {{20, 124}, {20, 20}}, 1},
        {"too tall to sit under the strip", {128, 64}, {{20, 100}, {8, 8}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteAtlas atlas(128, 2);
        ASSERT_TRUE(atlas.Reserve(c.reserve.x, c.reserve.y));
        std::vector<std::shared_ptr<Sprite>> owned;
        std::vector<const Sprite*> sprites;
        for (auto s : c.sizes) {
            owned.push_back(Pattern(s.x, s.y));
            sprites.push_back(owned.back().get());
        }
        EXPECT_EQ(atlas.Place(sprites).size(), sprites.size());
        EXPECT_EQ(atlas.pageCount(), c.expectedPages);
        ExpectDisjointInsidePages(atlas, sprites);
        for (const Sprite* s : sprites) {
            const AtlasPlacement* p = atlas.Find(*s);
            ASSERT_NE(p, nullptr);
            if (!atlas.PageKeepsReserve(p->page)) {
                EXPECT_TRUE(atlas.PageIsPicture(p->page));
                EXPECT_EQ(atlas.pageExtent(p->page), glm::ivec2(s->width, s->height));
                continue;
            }
            const Box b = Padded(*p, atlas.padding());
            EXPECT_TRUE(b.x0 >= c.reserve.x || b.y0 >= c.reserve.y)
                << s->name << " at " << p->x << "," << p->y << " is in the reserved corner";
        }
    }
    // A corner that leaves no room is refused, and nothing is kept.
    SpriteAtlas atlas(128, 2);
    EXPECT_FALSE(atlas.Reserve(128, 128));
    EXPECT_EQ(atlas.reserved(), glm::ivec2(0));
}

// Copies each sprite's padded pixels into CPU pages the way the renderer uploads them, then
// samples the pages through MapUv at every sprite texel centre.
TEST(RenderSpriteAtlas, UvsMapSpriteTexelsOntoTheirPagePixels) {
    const int pageSize = 128, pad = 2;
    SpriteAtlas atlas(pageSize, pad);
    std::vector<std::shared_ptr<Sprite>> owned = {Pattern(17, 9, 1), Pattern(40, 33, 2),
                                                  Pattern(5, 60, 3)};
    std::vector<const Sprite*> sprites;
    for (auto& s : owned)
        sprites.push_back(s.get());
    atlas.Place(sprites);
    ASSERT_EQ(atlas.pageCount(), 1);
    std::vector<uint8_t> page(size_t(pageSize) * pageSize * 4, 0);
    for (const Sprite* s : sprites) {
        const AtlasPlacement& p = *atlas.Find(*s);
        std::vector<uint8_t> padded = SpriteAtlas::PaddedPixels(*s, pad);
        const int pw = s->width + 2 * pad;
        for (int y = 0; y < s->height + 2 * pad; ++y)
            std::copy_n(&padded[size_t(y) * pw * 4], pw * 4,
                        &page[(size_t(p.y - pad + y) * pageSize + size_t(p.x - pad)) * 4]);
    }
    auto pageAt = [&](glm::vec2 t) {
        int x = int(t.x * pageSize), y = int(t.y * pageSize);  // nearest texel
        const uint8_t* q = &page[(size_t(y) * pageSize + size_t(x)) * 4];
        return glm::ivec4(q[0], q[1], q[2], q[3]);
    };
    for (const Sprite* s : sprites) {
        SCOPED_TRACE(s->name);
        const AtlasPlacement& p = *atlas.Find(*s);
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) {
                // Sprite uvs run from the bottom edge up; pixel rows from the top down.
                glm::vec2 uv{(x + 0.5f) / s->width, 1.f - (y + 0.5f) / s->height};
                ASSERT_EQ(pageAt(SpriteAtlas::MapUv(p, uv)), glm::ivec4(x, y, s->pixels[2], 255))
                    << "texel " << x << "," << y;
            }
        // The padding repeats the edge, so filtering at the border stays inside the sprite.
        for (int k = 1; k <= pad; ++k) {
            auto at = [&](int px, int py) {
                const uint8_t* q = &page[(size_t(py) * pageSize + size_t(px)) * 4];
                return glm::ivec4(q[0], q[1], q[2], q[3]);
            };
            EXPECT_EQ(at(p.x - k, p.y - k), glm::ivec4(0, 0, s->pixels[2], 255));
            EXPECT_EQ(at(p.x + p.width - 1 + k, p.y + p.height - 1 + k),
                      glm::ivec4(s->width - 1, s->height - 1, s->pixels[2], 255));
        }
    }
}

TEST(RenderSpriteAtlas, RefusesUnusableSpritesAndReplacesStaleEntries) {
    Log::SetEcho(false);
    Log::Clear();
    SpriteAtlas atlas(64, 1);
    Sprite broken;
    broken.name = "half-loaded";
    broken.width = 8;
    broken.height = 8;
    broken.pixels.resize(10);
    EXPECT_EQ(atlas.Place(broken).page, -1);
    EXPECT_TRUE(Log::Contains("half-loaded")) << "the error names the sprite";
    EXPECT_EQ(atlas.pageCount(), 0);

    auto s = Pattern(20, 20);
    atlas.Place(*s);
    ASSERT_NE(atlas.Find(*s), nullptr);
    // A new sprite built at a freed sprite's address carries no placement of its own: it is
    // placed (and so uploaded) again instead of showing the old sprite's pixels.
    s->texture = -1;
    EXPECT_EQ(atlas.Find(*s), nullptr);
    EXPECT_EQ(atlas.Place(std::vector<const Sprite*>{s.get()}),
              std::vector<const Sprite*>{s.get()});
    EXPECT_NE(atlas.Find(*s), nullptr);
}
