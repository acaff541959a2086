#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/platform/ScreenView.hpp"
#include "engine/render/GlobalLight.hpp"
#include "engine/render/ImageLoader.hpp"
#include "engine/ui/RectMask.hpp"
#include "tests/engine/sdl/OffscreenScene.hpp"

using namespace eng;

namespace {

// The whole pipeline from the game loop to the pixels read back before the frame is presented.
// The window is 1280 x 800, so the 16:9 view is 1280 x 720 with 40-pixel bars above and below.
class SdlRenderTest : public offscreen::OffscreenScene {
protected:
    void SetUp() override { Open(1280, 800, {0, 0, 1, 1}); }

    glm::ivec3 Pixel(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * size_t(size.x) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // The pixel under a world point.
    glm::ivec3 At(float wx, float wy) const {
        glm::vec2 s = camera->WorldToScreenPoint({wx, wy, 0});
        return Pixel(int(s.x), int(s.y));
    }
};

MATCHER_P2(Near, expected, tolerance, "") {
    glm::ivec3 d = glm::abs(arg - expected);
    *result_listener << "got (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

const glm::ivec3 kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255},
    kBlack{0, 0, 0};

}  // namespace

TEST_F(SdlRenderTest, DrawsPicturesTextClipsLightAndFlashInsideTheLetterbox) {
    Picture("red", 400, 800, 200, 200, Sprite::Solid("red", 64, 64, {255, 0, 0, 255}));
    Picture("half", 1500, 800, 200, 200, nullptr).color = {1, 0, 0, 0.5f};
    // A green bar 600 wide under a 200-wide mask.
    auto& mask = Box("mask", *layer, 400, 300, 200, 200);
    mask.AddComponent<RectMask>();
    Box("bar", mask, 400, 300, 600, 100).AddComponent<Image>().color = {0, 1, 0, 1};
    // Lit white under an orange light; a flashing picture whose right half is transparent.
    auto& light = world.CreateObject("light").AddComponent<GlobalLight>();
    light.color = {1.f, 0.5f, 0.25f};
    light.intensity = 0.8f;
    Picture("lit", 1500, 300, 200, 200, Sprite::Solid("white", 8, 8, {255, 255, 255, 255}))
        .material.lit = true;
    auto halfSprite = Sprite::Solid("halfRed", 8, 8, {255, 0, 0, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            halfSprite->pixels[size_t(y * 8 + x) * 4 + 3] = 0;
    Picture("flash", 960, 800, 200, 200, halfSprite).material.flash = 1;
    // Magnified two-texel picture: opaque red beside a transparent green. Filtering between
    // them must fade the red out, never show the hidden green.
    auto fringe = Sprite::Solid("fringe", 2, 1, {255, 0, 0, 255});
    fringe->pixels[4] = 0, fringe->pixels[5] = 255, fringe->pixels[6] = 0, fringe->pixels[7] = 0;
    Picture("fringe", 960, 150, 400, 100, fringe);
    auto& label = Box("label", *layer, 960, 450, 900, 140).AddComponent<Label>();
    label.fontSize = 100;
    label.color = {1, 1, 1, 1};
    label.SetText("老爷机开机");

    Frame();
    ASSERT_EQ(size, glm::ivec2(1280, 800));
    EXPECT_THAT(At(400, 800), Near(kRed, 0)) << "inside the red picture";
    EXPECT_THAT(At(560, 800), Near(kBlue, 0)) << "beside it: the clear colour";
    EXPECT_THAT(At(1500, 800), Near(glm::ivec3(128, 0, 127), 2)) << "half red over blue";
    EXPECT_THAT(At(400, 300), Near(kGreen, 0)) << "the bar inside its mask";
    EXPECT_THAT(At(560, 300), Near(kBlue, 0)) << "the bar beyond the mask is clipped";
    EXPECT_THAT(At(240, 300), Near(kBlue, 0)) << "clipped on the other side";
    EXPECT_THAT(At(1500, 300), Near(glm::ivec3(204, 102, 51), 2)) << "white x light x intensity";
    EXPECT_THAT(At(910, 800), Near(kWhite, 0)) << "the flash draws the shape white";
    EXPECT_THAT(At(1010, 800), Near(kBlue, 0)) << "transparent pixels stay transparent";
    int greenest = 0;
    for (float x = 760; x < 1160; x += 2)
        greenest = std::max(greenest, At(x, 150).y);
    EXPECT_LE(greenest, 2) << "no colour bleeds in from transparent pixels";
    EXPECT_THAT(At(800, 150), Near(kRed, 0));
    EXPECT_THAT(At(1120, 150), Near(kBlue, 0));
    // Letterbox: black bars outside the camera's pixel rect.
    EXPECT_THAT(Pixel(5, 5), Near(kBlack, 0));
    EXPECT_THAT(Pixel(1270, 795), Near(kBlack, 0));
    EXPECT_THAT(Pixel(5, 45), Near(kBlue, 0));
    EXPECT_THAT(Pixel(1270, 755), Near(kBlue, 0));
    // The text: glyph pixels inside the label's box, none far below it.
    int inked = 0, white = 0;
    for (int y = 0; y < 140; y += 2)
        for (int x = 0; x < 900; x += 2) {
            glm::ivec3 p = At(510.f + x, 380.f + y);
            if (p != kBlue) ++inked;
            if (p == kWhite) ++white;
        }
    EXPECT_GT(inked, 1000) << "five 100-px glyphs leave ink";
    EXPECT_GT(white, 300) << "solid glyph strokes are the label's colour";
    EXPECT_LT(inked, 900 * 140 / 4 * 6 / 10) << "but the label's box is not filled";
    EXPECT_GE(renderer->stats().drawCalls, 1);
}

TEST_F(SdlRenderTest, ClearNothingKeepsThePreviousFramesPixels) {
    camera->SetClearMode(ClearMode::Nothing);
    auto& img = Picture("red", 400, 800, 200, 200, Sprite::Solid("red", 4, 4, {255, 0, 0, 255}));
    Frame();
    EXPECT_THAT(At(400, 800), Near(kRed, 0));
    EXPECT_THAT(At(1400, 300), Near(kBlue, 0)) << "the new target starts in the background colour";

    img.gameObject().transform().SetPosition({1400, 300, 0});
    Frame();
    EXPECT_THAT(At(400, 800), Near(kRed, 0)) << "last frame's picture is still there";
    EXPECT_THAT(At(1400, 300), Near(kRed, 0));
    EXPECT_THAT(Pixel(5, 5), Near(kBlack, 0)) << "bars stay black";

    camera->SetClearMode(ClearMode::SolidColor);
    camera->SetBackgroundColor({0, 1, 0, 1});
    Frame();
    EXPECT_THAT(At(400, 800), Near(kGreen, 0)) << "a solid-colour camera clears again";
    EXPECT_THAT(At(1400, 300), Near(kRed, 0));
}

// A picture opened from its file is decoded for its upload only: drawn, it holds no pixels on
// the CPU; after the atlas is dropped it is decoded again and drawn the same.
TEST_F(SdlRenderTest, PicturesFromFilesLetTheirPixelsGoOnceUploaded) {
    const std::string file =
        ::testing::TempDir() + "laoyeji-lazy-" + std::to_string(getpid()) + ".png";
    std::vector<uint8_t> green(16 * 16 * 4);
    for (size_t i = 0; i < green.size(); i += 4)
        green[i + 1] = green[i + 3] = 255;
    ASSERT_TRUE(Screenshot::WritePng(file, 16, 16, green));
    std::string error;
    auto sprite = ImageLoader::Open(file, &error);
    ASSERT_NE(sprite, nullptr) << error;
    Picture("opened", 400, 800, 200, 200, sprite);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first upload" : "after the atlas was dropped");
        Frame();
        EXPECT_THAT(At(400, 800), Near(kGreen, 0));
        EXPECT_TRUE(sprite->pixels.empty()) << "the GPU has them; the CPU copy is gone";
        renderer->ClearSpriteAtlas();
    }
    std::remove(file.c_str());
}

// A level's pictures give their atlas pages back once none of them has been drawn for the
// set number of frames, while the shared pictures stay; shown again, they come back right.
TEST_F(SdlRenderTest, AGroupNotDrawnForAWhileGivesItsPagesBack) {
    renderer->SetAtlasReleaseFrames(3);
    auto shared = Sprite::Solid("shared", 8, 8, {255, 0, 0, 255});
    auto level = Sprite::Solid("level", 8, 8, {0, 255, 0, 255});
    level->atlasGroup = "level 4";
    Picture("shared", 400, 800, 200, 200, shared);
    auto& levelImage = Picture("level", 1400, 300, 200, 200, level);
    Frame();
    EXPECT_THAT(At(1400, 300), Near(kGreen, 0));
    levelImage.gameObject().SetActive(false);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_NE(renderer->atlas().Find(*level), nullptr) << "kept while within the frames";
    Frame();
    EXPECT_EQ(renderer->atlas().Find(*level), nullptr) << "left undrawn: its pages went";
    EXPECT_NE(renderer->atlas().Find(*shared), nullptr);
    EXPECT_THAT(At(400, 800), Near(kRed, 0));
    levelImage.gameObject().SetActive(true);
    Frame();
    EXPECT_THAT(At(1400, 300), Near(kGreen, 0)) << "packed and uploaded again";
    EXPECT_THAT(At(400, 800), Near(kRed, 0));
}

TEST_F(SdlRenderTest, AZoomedViewDrawsItsPartOfThePictureOverTheWholeWindow) {
    auto& view = world.AddSystem<ScreenView>();
    view.minPoints = 30.f;  // large text wanted: this 720-pixel letterbox may zoom to 2.8
    // A red square at a quarter across and three quarters up, and beside it a green bar half
    // hidden by a mask.
    Picture("red", 480, 810, 100, 100, Sprite::Solid("red", 4, 4, {255, 0, 0, 255}));
    auto& mask = Box("mask", *layer, 700, 810, 100, 100);
    mask.AddComponent<RectMask>();
    Box("bar", mask, 700, 810, 300, 40).AddComponent<Image>().color = {0, 1, 0, 1};
    Frame();
    view.Set(2.f, {0.25f, 0.75f});
    Frame();
    ASSERT_EQ(size, glm::ivec2(1280, 800));
    // The letterbox is 1280 x 720 at y 40; zoomed twice about the red square's centre, one
    // world unit is 4/3 pixels and the square's centre is the window's.
    const float ppu = 2.f * 720.f / 1080.f;  // pixels per world unit
    EXPECT_THAT(Pixel(640, 400), Near(kRed, 0)) << "the square in the middle";
    EXPECT_THAT(Pixel(640 + int(45 * ppu), 400), Near(kRed, 0)) << "it is twice as large";
    EXPECT_THAT(Pixel(640 + int(55 * ppu), 400), Near(kBlue, 0));
    EXPECT_THAT(Pixel(640 + int(220 * ppu), 400), Near(kGreen, 0)) << "the bar in its mask";
    EXPECT_THAT(Pixel(640 + int(290 * ppu), 400), Near(kBlue, 0)) << "clipped by the mask";
    EXPECT_THAT(Pixel(5, 5), Near(kBlue, 0)) << "no bar below: the picture goes on down there";
    EXPECT_THAT(Pixel(1275, 755), Near(kBlue, 0));
    EXPECT_THAT(Pixel(1275, 765), Near(kBlack, 0)) << "the screen's top edge is in view: the bar";
}
