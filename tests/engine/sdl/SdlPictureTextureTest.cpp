// A picture larger than a fifth of an atlas page is a texture of its own, made straight from
// its pixels: drawn through the real renderer (SDL's offscreen driver), it must look as a packed
// picture does (premultiplied, so a half-transparent part blends right), let its decoded copy go
// when it came from a file, keep the pixels of one made in memory as they were, and come back
// the same after its level's pages were given back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/ImageLoader.hpp"
#include "tests/engine/sdl/OffscreenScene.hpp"

using namespace eng;

namespace {

// 1200 x 1000 (over a fifth of a 2048 page): the left half opaque red, the right half red
// at half alpha, straight (not premultiplied) as pictures are.
std::vector<uint8_t> HalfClearRed(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = 255;
            p[3] = x < w / 2 ? 255 : 128;
        }
    return px;
}

MATCHER_P(Near, expected, "") {
    const glm::ivec3 d = glm::abs(arg - expected);
    *result_listener << "got (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return d.x <= 2 && d.y <= 2 && d.z <= 2;
}

class SdlPictureTextureTest : public offscreen::OffscreenScene {
protected:
    static constexpr int kW = 1200, kH = 1000;

    void SetUp() override { Open(1280, 720, {0, 0, 1, 1}); }

    // The picture over the whole view.
    Image& Show(SpritePtr sprite) { return Picture("picture", 960, 540, 1920, 1080, sprite); }
    glm::ivec3 At(float wx, float wy) const {
        glm::vec2 s = camera->WorldToScreenPoint({wx, wy, 0});
        const uint8_t* p = &pixels[(size_t(s.y) * size_t(size.x) + size_t(s.x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Both halves as they must look over the blue background, and the picture on a texture
    // of its own, exactly its size.
    void ExpectDrawnAlone(const Sprite& sprite) {
        EXPECT_THAT(At(400, 540), Near(glm::ivec3(255, 0, 0)));
        EXPECT_THAT(At(1500, 540), Near(glm::ivec3(128, 0, 127)))
            << "half-transparent red over blue: premultiplied before the upload";
        const AtlasPlacement* p = renderer->atlas().Find(sprite);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(renderer->atlas().PageIsPicture(p->page));
        EXPECT_EQ(renderer->atlas().pageExtent(p->page), glm::ivec2(kW, kH));
    }
};

}  // namespace

TEST_F(SdlPictureTextureTest, APictureFromAFileIsItsOwnTextureAndLetsItsPixelsGo) {
    const std::string file =
        ::testing::TempDir() + "laoyeji-alone-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(Screenshot::WritePng(file, kW, kH, HalfClearRed(kW, kH)));
    std::string error;
    auto sprite = ImageLoader::Open(file, &error);
    ASSERT_NE(sprite, nullptr) << error;
    sprite->atlasGroup = "level 3";
    renderer->SetAtlasReleaseFrames(2);
    Image& image = Show(sprite);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first upload" : "after its level's pages were given back");
        Frame();
        ExpectDrawnAlone(*sprite);
        EXPECT_TRUE(sprite->pixels.empty()) << "the GPU has them; the decoded copy is gone";
        image.gameObject().SetActive(false);
        for (int i = 0; i < 4; ++i)
            Frame();
        EXPECT_EQ(renderer->atlas().Find(*sprite), nullptr) << "left undrawn: its texture went";
        image.gameObject().SetActive(true);
    }
    std::remove(file.c_str());
}

TEST_F(SdlPictureTextureTest, APictureMadeInMemoryKeepsItsOwnPixelsAsTheyWere) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "made";
    sprite->width = kW;
    sprite->height = kH;
    sprite->pixels = HalfClearRed(kW, kH);
    const std::vector<uint8_t> before = sprite->pixels;
    Show(sprite);
    Frame();
    ExpectDrawnAlone(*sprite);
    EXPECT_TRUE(sprite->pixels == before) << "nothing else can make them again";
}
