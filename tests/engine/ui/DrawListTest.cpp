/*
 * Checks what CollectDrawList builds from a UI tree: the order of the quads, their faded colours,
 * how they are grouped into clipped batches, and the shape of partly filled images. Each test sets
 * up a small world, collects it into a DrawList and reads the raw vertices, indices and batches. A
 * plain box gives four vertices, so vertex 4 * n is the first corner of the n-th quad.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/UIDraw.hpp"

using namespace eng;
using namespace eng::testui;

TEST(DrawListTest, LayerAndSiblingOrderWithFadeAndClip) {
    UiWorld ui;
    // Made before the bottom layer on purpose: only the sorting order, not the order of creation,
    // can put it last.
    auto& top = ui.Layer("top", 5);
    auto& bottom = ui.Layer("bottom", 1);
    auto& a = ui.Box("a", bottom, 100, 100, 10, 10);
    auto& b = ui.Box("b", bottom, 200, 100, 10, 10);
    auto& c = ui.Box("c", top, 300, 100, 10, 10);
    a.GetComponent<Image>()->color = {1, 0, 0, 1};
    b.GetComponent<Image>()->color = {0, 1, 0, 0.5f};
    auto& fade = bottom.AddComponent<FadeGroup>();
    fade.alpha = 0.5f;
    auto& inner = b.AddComponent<FadeGroup>();
    inner.alpha = 0.5f;
    (void)c;

    DrawList list;
    CollectDrawList(ui.world, list);
    ASSERT_EQ(list.vertices.size(), 12u);
    // Bottom layer first, a before b, then the top layer.
    EXPECT_FLOAT_EQ(list.vertices[0].position.x, 95);
    // The box is centred at x 200 and 10 wide, so its left edge is at 195.
    EXPECT_FLOAT_EQ(list.vertices[4].position.x, 195);
    EXPECT_FLOAT_EQ(list.vertices[8].position.x, 295);
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f);    // 1 * 0.5
    EXPECT_FLOAT_EQ(list.vertices[4].color.a, 0.125f);  // 0.5 * 0.5 * 0.5: groups multiply
    EXPECT_EQ(list.batches.size(), 1u) << "untextured quads share one batch";

    // A mask starts a clipped batch; a fully faded subtree adds nothing.
    bottom.AddComponent<RectMask>();
    // This group sits on the bottom layer, so a and b both vanish and only the four vertices of c
    // remain.
    fade.alpha = 0.f;
    list.Clear();
    CollectDrawList(ui.world, list);
    EXPECT_EQ(list.vertices.size(), 4u);
    // All three boxes show again, but a and b now carry the mask's clip and c doesn't, so they
    // can't share one batch.
    fade.alpha = 1.f;
    list.Clear();
    CollectDrawList(ui.world, list);
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_TRUE(list.batches[0].clip.enabled);
    EXPECT_FALSE(list.batches[1].clip.enabled);
}

TEST(DrawListTest, FilledImageCoversItsAmount) {
    UiWorld ui;
    auto& layer = ui.Layer("l", 0);
    // The whole box has an area of 200 * 20 = 4000, and each expected area is that times the fill
    // amount, whatever the method or origin.
    auto& bar = ui.Box("bar", layer, 500, 500, 200, 20);
    auto* img = bar.GetComponent<Image>();
    img->type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float expectedArea;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 1000}, {FillMethod::Horizontal, 1, 0.5f, 2000},
        {FillMethod::Vertical, 0, 0.5f, 2000},    {FillMethod::Radial360, 2, 0.5f, 2000},
        {FillMethod::Radial360, 0, 0.f, 0},       {FillMethod::Radial360, 0, 1.f, 4000},
    };
    for (auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        DrawList list;
        CollectDrawList(ui.world, list);
        float area = 0;
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            auto p0 = list.vertices[list.indices[i]].position;
            auto p1 = list.vertices[list.indices[i + 1]].position;
            auto p2 = list.vertices[list.indices[i + 2]].position;
            // Half the cross product of two edges is a triangle's area; abs makes the winding
            // irrelevant.
            area += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        }
        EXPECT_NEAR(area, c.expectedArea, 1.0) << int(c.method) << " " << c.amount;
    }
}

TEST(DrawListTest, NestedLayerFadesWithItsWindow) {
    UiWorld ui;
    auto& window = ui.Layer("window", 0);
    auto& list = ui.world.CreateObject("list", &window);
    list.rectTransform()->SetSizeDelta({10, 10});
    list.AddComponent<Canvas>().SetSortingOrder(50);
    list.AddComponent<Image>();
    window.AddComponent<FadeGroup>().alpha = 0.25f;
    DrawList dl;
    CollectDrawList(ui.world, dl);
    // The window has no picture of its own, so the only quad is the list's. Its own Canvas doesn't
    // cut it off from the window's group: 1 * 0.25 = 0.25.
    ASSERT_EQ(dl.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(dl.vertices[0].color.a, 0.25f);
}
