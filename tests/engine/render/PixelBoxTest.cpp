#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/PixelBox.hpp"

using namespace eng;

// The design view (1920 x 1080 world units centred on (960, 540)) letterboxed into windows
// of other shapes, the way the game loop fits the camera.
TEST(RenderPixelBox, ClipRectsBecomeScissorBoxesInsideTheLetterbox) {
    struct Case {
        const char* what;
        glm::ivec2 drawable;
        ClipRect clip;
        PixelBox expected;
    };
    const ClipRect none{};
    auto clip = [](float x0, float y0, float x1, float y1) {
        return ClipRect{true, {x0, y0, x1, y1}};
    };
    // 1000 x 1000: the view is 1000 x 562.5 from y = 218.75; a world unit is 1000/1920 px.
    // 2000 x 1000: the view is 1777.8 x 1000 from x = 111.1; a world unit is 1000/1080 px.
    const std::vector<Case> cases = {
        {"same size, no clip", {1920, 1080}, none, {0, 0, 1920, 1080}},
        {"same size, clip", {1920, 1080}, clip(100, 200, 300, 260), {100, 200, 200, 60}},
        {"letterbox, no clip: the bars stay out", {1000, 1000}, none, {0, 219, 1000, 562}},
        {"letterbox, lower-left quarter", {1000, 1000}, clip(0, 0, 960, 540), {0, 219, 500, 281}},
        {"letterbox, clip past the view is cut at the bar",
         {1000, 1000},
         clip(960, 540, 3000, 3000),
         {500, 500, 500, 281}},
        {"pillarbox, right half", {2000, 1000}, clip(960, 0, 1920, 1080), {1000, 0, 889, 1000}},
        {"fractional edges round to pixel boundaries",
         {1920, 1080},
         clip(10.4f, 10.6f, 20.6f, 30.4f),
         {10, 11, 11, 19}},
        {"clip outside the view", {1920, 1080}, clip(-500, -500, -10, -10), {0, 0, 0, 0}},
    };
    World world;
    auto& go = world.CreateObject("Camera");
    go.transform().SetLocalPosition({960, 540, -10});
    auto& camera = go.AddComponent<Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera.SetPixelRect(Letterbox(c.drawable, 16.f / 9.f));
        camera.SetAspect(16.f / 9.f);
        PixelBox box = ScissorBox(camera, c.clip, c.drawable);
        if (c.expected.Empty()) {
            EXPECT_TRUE(box.Empty());
            continue;
        }
        EXPECT_EQ(box.x, c.expected.x);
        EXPECT_EQ(box.y, c.expected.y);
        EXPECT_EQ(box.width, c.expected.width);
        EXPECT_EQ(box.height, c.expected.height);
    }
}
