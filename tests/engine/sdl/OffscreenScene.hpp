#pragma once
// Real frames through SDL's offscreen video driver (EGL, no X server): a window, a renderer, a
// camera over the 1920 x 1080 design view and one UI layer across it, and the frame read back
// before it is presented. The tests of the renderer build their scenes on this.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/GameLoop.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/sdl/SdlPlatform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

namespace eng::offscreen {

inline const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A window of `width` x `height` pixels on the offscreen driver, no vsync.
inline std::unique_ptr<SdlPlatform> OpenWindow(int width, int height, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetEcho(false);
    SdlPlatformOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    return SdlPlatform::Create(options, &error);
}

struct View {
    Camera* camera = nullptr;
    GameObject* layer = nullptr;
};

// A camera on the middle of the design view, clearing to `background`, and a UI layer the
// size of the view.
inline View MakeView(World& world, glm::vec4 background) {
    View v;
    auto& cam = world.CreateObject("Camera");
    cam.transform().SetLocalPosition({960, 540, -10});
    v.camera = &cam.AddComponent<Camera>();
    v.camera->SetBackgroundColor(background);
    v.layer = &world.CreateUIObject("Canvas");
    v.layer->rectTransform()->SetSizeDelta({1920, 1080});
    v.layer->rectTransform()->SetLocalPosition({960, 540, 0});
    v.layer->AddComponent<Canvas>();
    return v;
}

// A rectangle centred at (x, y) world units.
inline GameObject& Box(World& world, const std::string& name, GameObject& parent, float x, float y,
                       float w, float h) {
    auto& go = world.CreateObject(name, &parent);
    go.rectTransform()->SetSizeDelta({w, h});
    go.rectTransform()->SetPosition({x, y, 0});
    return go;
}

// One frame of the game loop; `draw` gets the drawable's size and runs before Present.
inline void StepFrame(Platform& platform, World& world,
                      const std::function<void(glm::ivec2 size)>& draw) {
    GameLoop loop(platform, world);
    loop.draw = [&] { draw(platform.drawableSize()); };
    loop.Step(1.0 / 60.0);
}

// Pixels (RGB) that differ between two read-backs of one size; -1 when the sizes differ.
inline int CountDiffering(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

// The fixture: SetUp calls Open with the window's size and the clear colour.
class OffscreenScene : public ::testing::Test {
protected:
    void Open(int width, int height, glm::vec4 background) {
        std::string error;
        platform = OpenWindow(width, height, error);
        ASSERT_NE(platform, nullptr) << "offscreen GL must work on this machine: " << error;
        renderer = Renderer::Create(&error);
        ASSERT_NE(renderer, nullptr) << error;
        ASSERT_TRUE(Fonts::LoadDefault(kFont));
        const View v = MakeView(world, background);
        camera = v.camera;
        layer = v.layer;
    }
    void TearDown() override {
        renderer.reset();
        platform.reset();
    }

    GameObject& Box(const char* name, GameObject& parent, float x, float y, float w, float h) {
        return offscreen::Box(world, name, parent, x, y, w, h);
    }
    GameObject& Box(const char* name, float x, float y, float w, float h) {
        return Box(name, *layer, x, y, w, h);
    }
    Image& Picture(const char* name, float x, float y, float w, float h, SpritePtr sprite) {
        auto& img = Box(name, x, y, w, h).AddComponent<Image>();
        img.sprite = std::move(sprite);
        return img;
    }
    // A white picture tinted `color`.
    Image& Picture(const char* name, float x, float y, float w, float h, glm::vec4 color) {
        auto& img = Picture(name, x, y, w, h, Sprite::Solid(name, 16, 16, {255, 255, 255, 255}));
        img.color = color;
        return img;
    }
    // A white label, 40 pixels high.
    Label& Text(const char* name, float x, float y, float w, float h, const char* text) {
        auto& label = Box(name, x, y, w, h).AddComponent<Label>();
        label.fontSize = 40;
        label.color = {1, 1, 1, 1};
        label.SetText(text);
        return label;
    }

    // One frame through `renderer`; what it drew is read back into `pixels` (and returned).
    const std::vector<uint8_t>& Frame() {
        StepFrame(*platform, world, [&](glm::ivec2 drawable) {
            size = drawable;
            renderer->Render(world, size);
            pixels = Screenshot::Read(0, 0, size.x, size.y);
        });
        return pixels;
    }

    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Renderer> renderer;
    World world;
    Camera* camera = nullptr;
    GameObject* layer = nullptr;
    glm::ivec2 size{0};           // the last frame's drawable
    std::vector<uint8_t> pixels;  // the last frame, bottom row first
};

}  // namespace eng::offscreen
