// A picture larger than a fifth of an atlas page is a texture of its own, made straight from
// its pixels: drawn through the real renderer (SDL's offscreen driver), it must look as a packed
// picture does (premultiplied, so a half-transparent part blends right), let its decoded copy go
// when it came from a file, keep the pixels of one made in memory as they were, and come back
// the same after its level's pages were given back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/GameLoop.hpp"
#include "engine/render/ImageLoader.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/sdl/SdlPlatform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/Image.hpp"

using namespace eng;

namespace {

const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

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

class SdlPictureTextureTest : public ::testing::Test {
protected:
    static constexpr int kW = 1200, kH = 1000;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Log::SetEcho(false);
        std::string error;
        SdlPlatformOptions options;
        options.width = 1280;
        options.height = 720;
        options.vsync = false;
        platform = SdlPlatform::Create(options, &error);
        ASSERT_NE(platform, nullptr) << "offscreen GL must work on this machine: " << error;
        renderer = Renderer::Create(&error);
        ASSERT_NE(renderer, nullptr) << error;
        ASSERT_TRUE(Fonts::LoadDefault(kFont));
        auto& cam = world.CreateObject("Camera");
        cam.transform().SetLocalPosition({960, 540, -10});
        camera = &cam.AddComponent<Camera>();
        camera->SetBackgroundColor({0, 0, 1, 1});
        layer = &world.CreateUIObject("Canvas");
        layer->rectTransform()->SetSizeDelta({1920, 1080});
        layer->rectTransform()->SetLocalPosition({960, 540, 0});
        layer->AddComponent<Canvas>();
    }
    void TearDown() override {
        renderer.reset();
        platform.reset();
    }

    // The picture over the whole view.
    Image& Show(SpritePtr sprite) {
        auto& go = world.CreateObject("picture", layer);
        go.rectTransform()->SetSizeDelta({1920, 1080});
        go.rectTransform()->SetPosition({960, 540, 0});
        auto& img = go.AddComponent<Image>();
        img.sprite = std::move(sprite);
        return img;
    }
    void Frame() {
        GameLoop loop(*platform, world);
        loop.draw = [&] {
            size = platform->drawableSize();
            renderer->Render(world, size);
            pixels = Screenshot::Read(0, 0, size.x, size.y);
        };
        loop.Step(1.0 / 60.0);
    }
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
    static testing::Matcher<glm::ivec3> Near(glm::ivec3 expected) {
        return testing::Truly([expected](glm::ivec3 got) {
            const glm::ivec3 d = glm::abs(got - expected);
            return d.x <= 2 && d.y <= 2 && d.z <= 2;
        });
    }

    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Renderer> renderer;
    World world;
    Camera* camera = nullptr;
    GameObject* layer = nullptr;
    glm::ivec2 size{0};
    std::vector<uint8_t> pixels;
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
