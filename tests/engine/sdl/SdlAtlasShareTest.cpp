// Text, plain colours and pictures share atlas pages: a row of overlapping items, each a
// picture, a coloured bar reaching under the next item's picture and a label, takes one or two
// draw calls however long the row, and every pixel still shows what was drawn last there; the
// same with the pictures placed from a build-time pack whose page is half a page high.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AtlasPack.hpp"
#include "tests/engine/sdl/OffscreenScene.hpp"

using namespace eng;

namespace {

constexpr int kItems = 24;
constexpr float kY = 540;

float ItemX(int i) {
    return 100.f + float(i) * 70.f;
}

// A picture of its colour on the left half and dark blue on the right.
SpritePtr TwoTone(const char* name, glm::u8vec4 left) {
    auto s = Sprite::Solid(name, 16, 16, left);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) {
            uint8_t* p = &s->pixels[size_t(y * 16 + x) * 4];
            p[0] = 0, p[1] = 0, p[2] = 128;
        }
    return s;
}

struct Frame {
    std::vector<uint8_t> pixels;
    glm::ivec2 size{0};
    int batches = 0, drawCalls = 0;
    std::vector<glm::ivec2> pages;  // the atlas's page extents
    glm::ivec3 At(const Camera& camera, float wx, float wy) const {
        const glm::vec2 s = camera.WorldToScreenPoint({wx, wy, 0});
        const uint8_t* p = &pixels[(size_t(s.y) * size_t(size.x) + size_t(s.x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

// Item i: a 100-wide picture at x, a yellow bar from x + 10 to x + 70 (the next picture, from
// x + 20, covers most of it), a white label on the picture's left half. One frame of it.
Frame DrawItems(Platform& platform, const SpritePtr (&sprites)[2], const AtlasPack* pack,
                Camera** shownThrough, World& world) {
    Frame out;
    std::string why;
    auto renderer = Renderer::Create(&why);
    EXPECT_NE(renderer, nullptr) << why;
    if (!renderer) return out;
    if (pack) {
        EXPECT_TRUE(renderer->UsePack(*pack));
    }
    const offscreen::View view = offscreen::MakeView(world, {0, 0, 1, 1});
    *shownThrough = view.camera;
    auto box = [&](const std::string& name, float x, float y, float w, float h) -> GameObject& {
        return offscreen::Box(world, name, *view.layer, x, y, w, h);
    };
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i);
        const float x = ItemX(i);
        box("picture" + n, x, kY, 100, 100).AddComponent<Image>().sprite = sprites[i % 2];
        box("bar" + n, x + 40, kY - 20, 60, 30).AddComponent<Image>().color = {1, 1, 0, 1};
        auto& label = box("label" + n, x - 25, kY + 25, 40, 40).AddComponent<Label>();
        label.fontSize = 36;
        label.color = {1, 1, 1, 1};
        label.SetText("口");
    }
    offscreen::StepFrame(platform, world, [&](glm::ivec2 size) {
        out.size = size;
        renderer->Render(world, out.size);
        out.pixels = Screenshot::Read(0, 0, out.size.x, out.size.y);
    });
    out.batches = renderer->stats().batches;
    out.drawCalls = renderer->stats().drawCalls;
    for (int p = 0; p < renderer->atlas().pageCount(); ++p)
        out.pages.push_back(renderer->atlas().pageExtent(p));
    return out;
}

}  // namespace

TEST(SdlAtlasShare, OverlappingTextBarsAndPicturesDrawInFewCallsInTheirOrder) {
    std::string error;
    auto platform = offscreen::OpenWindow(1280, 720, error);
    ASSERT_NE(platform, nullptr) << error;
    ASSERT_TRUE(Fonts::LoadDefault(offscreen::kFont));
    const SpritePtr sprites[2] = {TwoTone("red", {255, 0, 0, 255}),
                                  TwoTone("green", {0, 255, 0, 255})};
    const glm::ivec3 colours[2] = {{255, 0, 0}, {0, 255, 0}};

    const GlyphAtlas& glyphs = Fonts::Atlas();
    auto pack = AtlasPack::Layout(
        {{"", "red", "red.png", 16, 16}, {"", "green", "green.png", 16, 16}},
        SpriteAtlas::kPageSize, SpriteAtlas::kPadding, {glyphs.Width(), glyphs.Height()}, error);
    ASSERT_TRUE(pack) << error;
    ASSERT_LT(pack->pageHeights.at(0), SpriteAtlas::kPageSize) << "the case needs a short page";

    Frame frames[2];
    for (int packed = 0; packed < 2; ++packed) {
        SCOPED_TRACE(packed ? "placed from the pack" : "packed at run time");
        World world;
        Camera* camera = nullptr;
        const Frame f = DrawItems(*platform, sprites, packed ? &*pack : nullptr, &camera, world);
        ASSERT_EQ(f.size, glm::ivec2(1280, 720));
        ASSERT_EQ(f.pages.size(), 1u);
        if (packed) {
            EXPECT_EQ(f.pages[0].y, pack->pageHeights[0]);
        }
        EXPECT_GE(f.batches, kItems) << "the items are many batches";
        EXPECT_LE(f.drawCalls, 2) << "text, bars and pictures share a texture";
        for (int i = 0; i + 1 < kItems; ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            const float x = ItemX(i);
            EXPECT_EQ(f.At(*camera, x + 15, kY - 20), glm::ivec3(255, 255, 0))
                << "the bar over its picture";
            EXPECT_EQ(f.At(*camera, x + 55, kY - 20), colours[(i + 1) % 2])
                << "the next picture over the bar";
            EXPECT_EQ(f.At(*camera, x - 45, kY - 40), colours[i % 2]) << "the picture's left";
            EXPECT_EQ(f.At(*camera, x + 10, kY + 40), glm::ivec3(0, 0, 128))
                << "the picture's right";
            int white = 0;
            for (float wy = kY + 5; wy < kY + 45; wy += 1.5f)
                for (float wx = x - 45; wx < x - 5; wx += 1.5f)
                    white +=
                        glm::all(glm::greaterThanEqual(f.At(*camera, wx, wy), glm::ivec3(200)));
            EXPECT_GT(white, 20) << "the label's strokes over its picture";
        }
        frames[packed] = f;
    }
    EXPECT_TRUE(frames[0].pixels == frames[1].pixels) << "the pack changes no pixel";
    platform.reset();
}
