/*
 * Sets up small object trees in a World and compares the positions that come out with values
 * worked out by hand. One test covers plain transforms, where a child's world position passes
 * through its parent's scale, rotation and position. The other covers rectangles placed by
 * anchors, pivot and size. Each test reuses its objects from step to step, so the expected numbers
 * depend on the calls before them.
 */
#include <gtest/gtest.h>

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"

using namespace eng;

namespace {
void ExpectVec(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}
}  // namespace

TEST(TransformTest, WorldPositionThroughRotatedAndScaledParent) {
    World w;
    auto& parent = w.CreateObject("p");
    auto& child = w.CreateObject("c", &parent);
    parent.transform().SetLocalPosition({100, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    child.transform().SetLocalPosition({10, 0, 0});
    // Scale comes first, then rotation, then the parent's position: (10, 0) becomes (20, 0), then
    // (0, 20), then (100, 20).
    ExpectVec(child.transform().position(), {100, 20, 0}, "rotated 90 about z, scaled 2");
    child.transform().SetPosition({100, 0, 0});
    ExpectVec(child.transform().localPosition(), {0, 0, 0}, "set world position");

    // Turning about the vertical axis by 180 mirrors x.
    parent.transform().SetLocalEulerAngles({0, 180, 0});
    parent.transform().SetLocalScale({1, 1, 1});
    child.transform().SetLocalPosition({10, 5, 0});
    ExpectVec(child.transform().position(), {90, 5, 0}, "y rotation");

    auto& other = w.CreateObject("o");
    other.transform().SetLocalPosition({1, 2, 3});
    // The flag keeps the world position, so the local one is rewritten to (89, 3, -3) relative to
    // the new parent.
    child.SetParent(&other, true);
    ExpectVec(child.transform().position(), {90, 5, 0}, "world position kept on reparent");
}

TEST(TransformTest, RectAnchorsPivotAndWorldCorners) {
    World w;
    auto& canvas = w.CreateUIObject("canvas");
    auto* crt = canvas.rectTransform();
    crt->SetSizeDelta({1920, 1080});
    crt->SetLocalPosition({960, 540, 0});

    // A panel anchored to the parent's top-left corner, pivot top-left, 200x100.
    auto& panel = w.CreateObject("panel", &canvas);
    auto* rt = panel.rectTransform();
    ASSERT_NE(rt, nullptr) << "children of a rect object get a rect transform";
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({200, 100});
    rt->SetAnchoredPosition({10, -20});
    // The anchor is the canvas corner (0, 1080). Adding (10, -20) puts the pivot at (10, 1060),
    // and the panel reaches 200 right and 100 down from there.
    auto c = rt->GetWorldCorners();
    ExpectVec(c[0], {10, 960, 0}, "bottom-left");
    ExpectVec(c[2], {210, 1060, 0}, "top-right");
    EXPECT_TRUE(rt->ContainsWorldPoint({100, 1000, 0}));
    EXPECT_FALSE(rt->ContainsWorldPoint({5, 1000, 0}));

    // Stretch child with margins follows the parent's size.
    auto& fill = w.CreateObject("fill", &panel);
    auto* frt = fill.rectTransform();
    frt->StretchToParent();
    frt->SetSizeDelta({-20, -20});
    // When stretched, the size delta is added to the parent's size: 200 - 20 = 180, and 400 - 20 =
    // 380 after the resize.
    EXPECT_FLOAT_EQ(frt->rect().width, 180);
    rt->SetSize({400, 100});
    EXPECT_FLOAT_EQ(frt->rect().width, 380);
    ExpectVec(fill.transform().position(), {210, 1010, 0}, "stretched child centred");

    // Setting the world position moves the anchored position.
    panel.transform().SetPosition({500, 500, 0});
    ExpectVec(panel.transform().position(), {500, 500, 0}, "world position set");
    EXPECT_NEAR(rt->anchoredPosition().x, 500, 1e-3);
}
