/*
 * Builds small worlds by hand and checks what the camera controller, the canvas scaler and the
 * frame component do to the camera, a UI layer and the platform. The controller cases resize a
 * camera through CamScene and then compare its centre and its left and top edges. The frame case
 * swaps in a headless platform for one frame per row and reads back the vsync and frame-rate
 * settings left on it.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/HeadlessPlatform.hpp"
#include "game/input/CameraController.hpp"
#include "game/input/Frame.hpp"
#include "game/input/WorldSpaceCanvasScaler.hpp"

using namespace eng;
using namespace game;

namespace {
struct CamScene {
    World world;
    Camera* cam;
    CameraController* ctl;
    CamScene(float half, float aspect, glm::vec3 pos) {
        auto& go = world.CreateObject("Camera");
        go.transform().SetLocalPosition(pos);
        cam = &go.AddComponent<Camera>();
        cam->SetOrthographicSize(half);
        cam->SetAspect(aspect);
        world.BeginBuild();
        auto& c = world.CreateObject("CameraController");
        // The controller gets its camera before EndBuild closes the build, so the reference is
        // already set when the build completes.
        ctl = &c.AddComponent<CameraController>();
        ctl->Camera = cam;
        world.EndBuild(c);
    }
    // Orthographic size is half the view's height, and aspect times that is half its width: size 5
    // and aspect 2 at x = 0 put the left edge at -10.
    float Left() const { return cam->position().x - cam->aspect() * cam->orthographicSize(); }
    float Top() const { return cam->position().y + cam->orthographicSize(); }
};
}  // namespace

TEST(CameraControllerTest, GrowAndShrinkKeepTheirCorner) {
    CamScene s(5, 2, {0, 0, -10});
    // Half the height goes from 5 to 10 and half the width from 10 to 20, so the centre must move
    // by (10, -5) to hold the corner at (-10, 5).
    s.ctl->ChangeSizeWhenFixedLeftTop(5);
    EXPECT_FLOAT_EQ(s.cam->orthographicSize(), 10);
    EXPECT_EQ(s.cam->position(), glm::vec3(10, -5, -10));
    EXPECT_FLOAT_EQ(s.Left(), -10);
    EXPECT_FLOAT_EQ(s.Top(), 5);

    CamScene m(5, 2, {0, 0, -10});
    m.ctl->MultiSizeFixedLeftTop(2);
    m.ctl->BackToOgSizeWhenFixedLeftTop();
    EXPECT_FLOAT_EQ(m.cam->orthographicSize(), 5);
    EXPECT_EQ(m.cam->position(), glm::vec3(0, 0, -10));

    CamScene b(5, 2, {0, 0, -10});
    // Growing from the bottom-left corner (-10, -5) puts the centre at (10, 5) and the top at 15.
    // Shrinking from the top-left then keeps that 15, so the centre ends at y = 10 instead of
    // returning to 0.
    b.ctl->ChangeSizeWhenFixedLeftBottom(5);
    b.ctl->BackToOgSizeWhenFixedLeftTop();
    EXPECT_FLOAT_EQ(b.cam->orthographicSize(), 5);
    EXPECT_EQ(b.cam->position(), glm::vec3(0, 10, -10)) << "bottom-left grow, top-left shrink";
    EXPECT_FLOAT_EQ(b.ctl->GetOgSize(), 5);
}

TEST(CameraControllerTest, CanvasFittedToTheView) {
    CamScene s(540, 16.f / 9.f, {960, 540, -10});
    auto& layer = s.world.CreateUIObject("Layer");
    layer.AddComponent<WorldSpaceCanvasScaler>();
    // Twice 540 gives the height and 16/9 of that the width; the layer takes the camera's x and y
    // but stays at z = 0.
    EXPECT_NEAR(layer.rectTransform()->size().x, 1920, 1e-3);
    EXPECT_NEAR(layer.rectTransform()->size().y, 1080, 1e-3);
    EXPECT_EQ(layer.transform().position(), glm::vec3(960, 540, 0));
}

TEST(FrameTest, MobileDetectionAndFrameRate) {
    struct Case {
        PlatformKind kind;
        DeviceType device;
        const char* os;
        bool mobile;
    } cases[] = {
        {PlatformKind::Android, DeviceType::Desktop, "Linux", true},
        {PlatformKind::IPhone, DeviceType::Desktop, "", true},
        {PlatformKind::Web, DeviceType::Handheld, "X11; Linux x86_64", true},
        {PlatformKind::Web, DeviceType::Desktop, "Mozilla/5.0 (iPad; CPU OS 17_0)", true},
        {PlatformKind::Web, DeviceType::Desktop, "Mozilla/5.0 (Linux; Android 14)", true},
        {PlatformKind::Web, DeviceType::Desktop, "Mozilla/5.0 (ipad)", false},  // case-sensitive
        {PlatformKind::Web, DeviceType::Desktop, "Mozilla/5.0 (X11; Linux x86_64) HeadlessChrome",
         false},
        {PlatformKind::Linux, DeviceType::Desktop, "Android", false},  // desktop: never mobile
    };
    for (auto& c : cases) {
        HeadlessPlatform p;
        p.SetKind(c.kind);
        p.SetDeviceType(c.device);
        p.SetOperatingSystem(c.os);
        // The rate is a fraction, 59940/1000 = 59.94 Hz, so a target of 60 shows that it is not
        // cut down to 59.
        p.SetRefreshRate({59940, 1000});
        Platform::SetCurrent(&p);
        {
            // The inner scope destroys the world while its platform is still the current one.
            World w;
            w.CreateObject("Frame").AddComponent<Frame>();
            w.RunFrame(0.016);
        }
        // Mobile means vsync off with an explicit target rate; elsewhere vsync stays on and the
        // target is -1.
        EXPECT_EQ(!p.vsync(), c.mobile) << c.os;
        EXPECT_EQ(p.targetFrameRate(), c.mobile ? 60 : -1) << c.os << ": 59.94 Hz runs at 60";
        Platform::SetCurrent(nullptr);
    }
}
