// Each run is drawn with the lightest variant of the shader that gives the pixels of the whole
// one, and opaque plain colours without the blend: a scene mixing what picks each variant (pictures
// with soft edges lit and unlit under a coloured light, plain colours opaque and see-through, lit
// and not, a label, a flash), in an order that switches variant between neighbours, drawn by two
// renderers in the same GL context, one with the variants and one with the whole shader for
// everything: every pixel the same, for a camera that clears and for one that draws over its last
// frames, and for plain colours alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlobalLight.hpp"
#include "tests/engine/sdl/OffscreenScene.hpp"

using namespace eng;
using namespace eng::offscreen;

namespace {

// A disc of `rgb` whose alpha falls off towards its rim: filtering, premultiplying and the
// blend all show at its edge.
SpritePtr SoftDisc(const char* name, glm::u8vec3 rgb) {
    auto s = Sprite::Solid(name, 24, 24, {rgb, 255});
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const float d = glm::length(glm::vec2(float(x) - 11.5f, float(y) - 11.5f)) / 12.f;
            s->pixels[size_t(y * 24 + x) * 4 + 3] = uint8_t(255.f * glm::clamp(1.2f - d, 0.f, 1.f));
        }
    return s;
}

struct Scene {
    World world;
    Camera* camera = nullptr;
    GameObject* layer = nullptr;

    // `pictures` off: plain colours alone, which then make runs of their own (with pictures
    // they join the pictures' runs), opaque and see-through ones apart by their tint.
    Scene(ClearMode mode, bool pictures) {
        const View v = MakeView(world, {0.2f, 0.3f, 0.1f, 1});
        camera = v.camera;
        layer = v.layer;
        camera->SetClearMode(mode);
        auto& light = camera->gameObject().AddComponent<GlobalLight>();
        light.color = {0.9f, 0.4f, 0.7f};
        light.intensity = 0.8f;

        const SpritePtr discs[2] = {SoftDisc("warm", {250, 180, 40}),
                                    SoftDisc("cold", {40, 120, 250})};
        // Over the whole view, lit and see-through (the last level's fade).
        Add("fade", 960, 540, 1920, 1080, nullptr, {0.1f, 0.f, 0.2f, 0.16f}, true);
        for (int i = 0; i < 8; ++i) {
            const float x = 150.f + float(i) * 210.f;
            const bool lit = i % 2 == 0;
            if (!pictures) {
                Add("bar", x + 60, 640, 150, 40, nullptr, {0.9f, 0.9f, 0.2f, 1.f}, false);
                Add("glass", x + 120, 660, 150, 40, nullptr, {0.2f, 0.9f, 0.9f, 0.5f}, true);
                continue;
            }
            Add("disc", x, 700, 180, 180, discs[i % 2], {1, 1, 1, 0.9f}, lit);
            Add("bar", x + 60, 640, 150, 40, nullptr, {0.9f, 0.9f, 0.2f, i % 3 ? 1.f : 0.5f},
                i % 4 == 1);
            Add("disc", x + 40, 600, 120, 120, discs[(i + 1) % 2], {1, 0.8f, 0.6f, 1}, !lit)
                .material.flash = i == 5;
            auto& label = Box(world, "label", *layer, x, 760, 160, 50).AddComponent<Label>();
            label.fontSize = 34;
            label.color = {1, 1, 1, 1};
            label.material.lit = i % 2 == 1;
            label.SetText("中毒");
        }
        Add("opaque", 960, 300, 1200, 200, nullptr, {0.3f, 0.6f, 0.9f, 1}, false);
        if (pictures) Add("over", 700, 320, 300, 300, discs[0], {1, 1, 1, 1}, true);
    }
    Image& Add(const char* name, float x, float y, float w, float h, SpritePtr sprite,
               glm::vec4 color, bool lit) {
        auto& img = Box(world, name, *layer, x, y, w, h).AddComponent<Image>();
        img.sprite = std::move(sprite);
        img.color = color;
        img.material.lit = lit;
        return img;
    }
};

}  // namespace

TEST(SdlShaderVariant, EveryRunDrawsTheWholeShadersPixels) {
    std::string error;
    auto platform = OpenWindow(1280, 720, error);
    ASSERT_NE(platform, nullptr) << error;
    ASSERT_TRUE(Fonts::LoadDefault(kFont));

    const struct {
        ClearMode mode;
        bool pictures;
        const char* what;
    } cases[] = {
        {ClearMode::SolidColor, true, "a camera that clears"},
        {ClearMode::Nothing, true, "a camera that keeps its frames"},
        {ClearMode::SolidColor, false, "plain colours alone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene(c.mode, c.pictures);
        auto lean = Renderer::Create(&error);
        auto whole = Renderer::Create(&error);
        ASSERT_TRUE(lean && whole) << error;
        whole->DrawLean(false);
        // A few frames: the variants are linked one a frame from the second on, and a camera
        // that keeps its frames draws each over the last.
        for (int frame = 0; frame < 8; ++frame) {
            std::vector<uint8_t> shown[2];
            int leanDraws[2] = {0, 0};
            StepFrame(*platform, scene.world, [&](glm::ivec2 size) {
                Renderer* both[2] = {lean.get(), whole.get()};
                for (int k = 0; k < 2; ++k) {
                    both[k]->RedrawAll();
                    both[k]->Render(scene.world, size);
                    shown[k] = Screenshot::Read(0, 0, size.x, size.y);
                    leanDraws[k] = both[k]->stats().leanDraws;
                }
            });
            EXPECT_EQ(CountDiffering(shown[0], shown[1]), 0) << "frame " << frame;
            EXPECT_EQ(leanDraws[1], 0) << "frame " << frame;
            if (frame >= 5) {
                EXPECT_GT(leanDraws[0], 0) << "frame " << frame << ": the variants are in use";
            }
        }
    }
    platform.reset();
}
