// Text, plain colours and pictures share atlas pages: a row of overlapping items, each a
// picture, a coloured bar reaching under the next item's picture and a label, takes one or two
// draw calls however long the row, and every pixel still shows what was drawn last there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/GameLoop.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/sdl/SdlPlatform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

using namespace eng;

namespace {

const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

glm::ivec3 PixelAt(const std::vector<uint8_t>& pixels, glm::ivec2 size, const Camera& camera,
                   float wx, float wy) {
    const glm::vec2 s = camera.WorldToScreenPoint({wx, wy, 0});
    const uint8_t* p = &pixels[(size_t(s.y) * size_t(size.x) + size_t(s.x)) * 4];
    return {p[0], p[1], p[2]};
}

TEST(SdlAtlasShare, OverlappingTextBarsAndPicturesDrawInFewCallsInTheirOrder) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetEcho(false);
    std::string error;
    SdlPlatformOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    auto platform = SdlPlatform::Create(options, &error);
    ASSERT_NE(platform, nullptr) << error;
    auto renderer = Renderer::Create(&error);
    ASSERT_NE(renderer, nullptr) << error;
    ASSERT_TRUE(Fonts::LoadDefault(kFont));

    World world;
    auto& cam = world.CreateObject("Camera");
    cam.transform().SetLocalPosition({960, 540, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetBackgroundColor({0, 0, 1, 1});
    GameObject& layer = world.CreateUIObject("Canvas");
    layer.rectTransform()->SetSizeDelta({1920, 1080});
    layer.rectTransform()->SetLocalPosition({960, 540, 0});
    layer.AddComponent<Canvas>();
    auto box = [&](const std::string& name, float x, float y, float w, float h) -> GameObject& {
        auto& go = world.CreateObject(name, &layer);
        go.rectTransform()->SetSizeDelta({w, h});
        go.rectTransform()->SetPosition({x, y, 0});
        return go;
    };

    // Item i: a 100-wide picture at x, a yellow bar from x + 10 to x + 70 (the next picture,
    // from x + 20, covers most of it), a white label on the picture's left half.
    const SpritePtr sprites[2] = {Sprite::Solid("red", 16, 16, {255, 0, 0, 255}),
                                  Sprite::Solid("green", 16, 16, {0, 255, 0, 255})};
    const glm::ivec3 colours[2] = {{255, 0, 0}, {0, 255, 0}};
    constexpr int kItems = 24;
    constexpr float kY = 540;
    auto x = [](int i) { return 100.f + float(i) * 70.f; };
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i);
        box("picture" + n, x(i), kY, 100, 100).AddComponent<Image>().sprite = sprites[i % 2];
        box("bar" + n, x(i) + 40, kY - 20, 60, 30).AddComponent<Image>().color = {1, 1, 0, 1};
        auto& label = box("label" + n, x(i) - 25, kY + 25, 40, 40).AddComponent<Label>();
        label.fontSize = 36;
        label.color = {1, 1, 1, 1};
        label.SetText("口");
    }

    std::vector<uint8_t> pixels;
    glm::ivec2 size{0};
    GameLoop loop(*platform, world);
    loop.draw = [&] {
        size = platform->drawableSize();
        renderer->Render(world, size);
        pixels = Screenshot::Read(0, 0, size.x, size.y);
    };
    loop.Step(1.0 / 60.0);
    ASSERT_EQ(size, glm::ivec2(1280, 720));

    EXPECT_GE(renderer->stats().batches, kItems) << "the items are many batches";
    EXPECT_LE(renderer->stats().drawCalls, 2) << "text, bars and pictures share a texture";
    auto at = [&](float wx, float wy) { return PixelAt(pixels, size, camera, wx, wy); };
    for (int i = 0; i + 1 < kItems; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(at(x(i) + 15, kY - 20), glm::ivec3(255, 255, 0)) << "the bar over its picture";
        EXPECT_EQ(at(x(i) + 55, kY - 20), colours[(i + 1) % 2]) << "the next picture over the bar";
        EXPECT_EQ(at(x(i) - 45, kY - 40), colours[i % 2]) << "the picture itself";
        int white = 0;
        for (float wy = kY + 5; wy < kY + 45; wy += 1.5f)
            for (float wx = x(i) - 45; wx < x(i) - 5; wx += 1.5f)
                white += glm::all(glm::greaterThanEqual(at(wx, wy), glm::ivec3(200)));
        EXPECT_GT(white, 20) << "the label's strokes over its picture";
    }
    renderer.reset();
    platform.reset();
}

}  // namespace
