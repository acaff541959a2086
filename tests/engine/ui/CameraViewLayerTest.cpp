/*
 * Checks that a layer with a CameraViewLayer keeps filling the camera's view, so its children stay
 * on the same screen pixels and stay clickable there, while an ordinary layer is left behind in
 * the world. Tests move or zoom the camera, run a frame, then compare world corners, screen points
 * and hits.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/CameraViewLayer.hpp"

using namespace eng;
using namespace eng::testui;

namespace {

// An overlay that follows the view and a world layer that stays, each with a box in the
// top-right corner of the start view.
struct Overlay : ::testing::Test {
    // Must stay the first member: the references below are initialised from it in order of
    // declaration.
    UiWorld ui;
    GameObject& world = ui.Layer("world", 0);
    GameObject& worldBox = ui.Box("worldBox", world, 1870, 1030, 100, 100);
    GameObject& overlay = ui.Layer("overlay", 1);
    GameObject& corner = ui.Box("corner", overlay, 1870, 1030, 100, 100);
    CameraViewLayer& follow = overlay.AddComponent<CameraViewLayer>();

    glm::vec2 Screen(GameObject& go) const {
        // Projects the object's local origin, which for these boxes is the point they were placed
        // at.
        return ui.camera->WorldToScreenPoint(go.rectTransform()->TransformPoint({0, 0, 0}));
    }
    void ExpectCoversTheView() const {
        // Corner 0 is the bottom-left and corner 2 the top-right, so these two fix both position
        // and size.
        const auto c = overlay.rectTransform()->GetWorldCorners();
        const glm::vec3 p = ui.camera->position();
        const glm::vec2 half = ui.camera->viewSize() * 0.5f;
        EXPECT_NEAR(c[0].x, p.x - half.x, 1e-2);
        EXPECT_NEAR(c[0].y, p.y - half.y, 1e-2);
        EXPECT_NEAR(c[2].x, p.x + half.x, 1e-2);
        EXPECT_NEAR(c[2].y, p.y + half.y, 1e-2);
    }
};

}  // namespace

TEST_F(Overlay, StaysOnTheSameScreenPixelsWhileTheCameraMovesAndZooms) {
    // In the second step the half width is 900 * 16 / 9 = 1600, equal to the camera's x, so the
    // view's bottom-left stays at (0, 0).
    struct Step {
        const char* what;
        float halfHeight;
        glm::vec2 position;
    } steps[] = {
        {"start", 540, {960, 540}},
        {"zoomed out with the bottom-left fixed", 900, {960 + 360 * 16.f / 9.f, 900}},
        {"following a player far away", 900, {4000, -2500}},
        {"zoomed in", 270, {100, 100}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ui.camera->SetOrthographicSize(s.halfHeight);
        ui.camera->transform().SetPosition({s.position.x, s.position.y, -10});
        ui.driver.Frames(1);
        ExpectCoversTheView();
        EXPECT_NEAR(Screen(corner).x, 1870, 1e-2);
        EXPECT_NEAR(Screen(corner).y, 1030, 1e-2);
        EXPECT_EQ(ui.driver.HitNames({1870, 1030}).front(), "corner") << "and it takes the hits";
    }
    // After the last step one unit is two pixels, which puts worldBox near (4500, 2400) on screen.
    EXPECT_GT(glm::distance(Screen(worldBox), glm::vec2(1870, 1030)), 100.f)
        << "the world layer stayed in the world";
}

TEST_F(Overlay, EnablingFitsAtOnceAndADisabledLayerIsLeftAlone) {
    follow.SetEnabled(false);
    ui.camera->SetOrthographicSize(810);
    ui.camera->transform().SetPosition({-300, 700, -10});
    ui.driver.Frames(1);
    EXPECT_EQ(overlay.rectTransform()->position(), glm::vec3(960, 540, 0));
    EXPECT_EQ(overlay.transform().localScale(), glm::vec3(1));

    follow.SetEnabled(true);
    // No frame has run since SetEnabled, so enabling must do the fit itself.
    ExpectCoversTheView();
    // The half height went from 540 to 810, and 810 / 540 = 1.5.
    EXPECT_FLOAT_EQ(overlay.transform().localScale().x, 1.5f);
}
