// Whole frames on a real GL context (SDL's offscreen driver, Mesa's llvmpipe here): the game
// loop polls SDL, runs the world's frame, the renderer collects the draw list, maps sprites
// into the atlas, fills the vertex buffer, draws into the offscreen target, copies it to the
// window and swaps. Two scenes: 300 pictures (30 different sprites) with 50 Chinese labels,
// and an empty view. Counters: draw calls and vertices per frame.
// Needs the render and sdl modules (the build defines LAOYEJI_BENCH_RENDER when it links them).

#if defined(LAOYEJI_BENCH_RENDER)

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/GameLoop.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/sdl/SdlPlatform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

namespace {

using namespace eng;

struct Desk {
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<World> world;
    std::unique_ptr<GameLoop> loop;
    GameObject* layer = nullptr;

    bool Open(benchmark::State& state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Log::SetEcho(false);
        std::string error;
        SdlPlatformOptions options;
        options.vsync = false;
        platform = SdlPlatform::Create(options, &error);
        if (platform) renderer = Renderer::Create(&error);
        if (!platform || !renderer ||
            !Fonts::LoadDefault("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
            state.SkipWithError(("no offscreen GL: " + error).c_str());
            return false;
        }
        world = std::make_unique<World>();
        auto& cam = world->CreateObject("Camera");
        cam.transform().SetLocalPosition({960, 540, -10});
        cam.AddComponent<Camera>().SetBackgroundColor({0.12f, 0.43f, 0.47f, 1});
        layer = &world->CreateUIObject("Canvas");
        layer->rectTransform()->SetSizeDelta({1920, 1080});
        layer->rectTransform()->SetLocalPosition({960, 540, 0});
        layer->AddComponent<Canvas>();
        loop = std::make_unique<GameLoop>(*platform, *world);
        loop->draw = [this] { renderer->Render(*world, platform->drawableSize()); };
        return true;
    }
    GameObject& Box(const std::string& name, float x, float y, float w, float h) {
        auto& go = world->CreateObject(name, layer);
        go.rectTransform()->SetSizeDelta({w, h});
        go.rectTransform()->SetPosition({x, y, 0});
        return go;
    }
    void Run(benchmark::State& state) {
        loop->Step(1.0 / 60.0);  // first use: atlas packing and glyph rasterising
        for (auto _ : state)
            loop->Step(1.0 / 60.0);
        state.counters["drawCalls"] = renderer->stats().drawCalls;
        state.counters["vertices"] = renderer->stats().vertices;
    }
    ~Desk() {
        loop.reset();
        world.reset();
        renderer.reset();
        platform.reset();
    }
};

std::shared_ptr<Sprite> Pattern(int i) {
    auto s = Sprite::Solid("pattern" + std::to_string(i), 64, 64, {255, 255, 255, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &s->pixels[size_t(y * 64 + x) * 4];
            p[0] = uint8_t(x * 4 + i * 8);
            p[1] = uint8_t(y * 4);
            p[2] = uint8_t(i * 37);
            p[3] = uint8_t((x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? 255 : 0);
        }
    return s;
}

void BM_RenderFrame300Pictures50Labels(benchmark::State& state) {
    Desk desk;
    if (!desk.Open(state)) return;
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 30; ++i)
        sprites.push_back(Pattern(i));
    Random& rnd = desk.world->random();
    for (int i = 0; i < 300; ++i) {
        auto& img = desk.Box("pic" + std::to_string(i), rnd.Range(60.f, 1860.f),
                             rnd.Range(60.f, 1020.f), 96, 96)
                        .AddComponent<Image>();
        img.sprite = sprites[size_t(i % 30)];
    }
    for (int i = 0; i < 50; ++i) {
        auto& label = desk.Box("label" + std::to_string(i), 200.f + float(i % 5) * 380.f,
                               60.f + float(i / 5) * 100.f, 360, 90)
                          .AddComponent<Label>();
        label.fontSize = 26;
        label.SetText("第" + std::to_string(i) +
                      "条：这台<color=#FFD040>老爷机</color>还能开机吗？");
    }
    desk.Run(state);
}
BENCHMARK(BM_RenderFrame300Pictures50Labels)->Unit(benchmark::kMillisecond);

void BM_RenderFrameEmpty(benchmark::State& state) {
    Desk desk;
    if (!desk.Open(state)) return;
    desk.Run(state);
}
BENCHMARK(BM_RenderFrameEmpty)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
