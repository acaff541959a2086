/*
 * Checks that redrawing only the changed parts of a kept frame gives the same pixels as drawing
 * the whole view again. SetUp builds one scene and keeps pointers to the components the tests
 * change. A test draws a first frame, alters something or nothing, draws again and reads the
 * renderer's statistics for that frame. The reference picture comes from the same renderer through
 * FullFrame, which draws a frame of its own, so statistics of a partial frame must be read before
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/GlobalLight.hpp"
#include "engine/ui/RectMask.hpp"
#include "tests/engine/sdl/OffscreenScene.hpp"

using namespace eng;

namespace {

// The renderer keeps its last frame and draws only what changed. A desk of overlapping
// pictures, a masked bar, a lit picture and two labels, drawn through SDL's offscreen driver
// (1280 x 720: one pixel is 1.5 world units).
class SdlPartialRedrawTest : public offscreen::OffscreenScene {
protected:
    void SetUp() override {
        Open(1280, 720, {0.1f, 0.4f, 0.45f, 1});
        // A fatal failure inside Open returns from Open only, so SetUp has to stop here itself
        // before it touches the scene.
        if (HasFatalFailure()) return;
        back = &Picture("back", 500, 700, 400, 300, {1, 0, 0, 1});
        front = &Picture("front", 650, 600, 400, 300, {0, 0, 1, 0.6f});
        auto& mask = Box("mask", 1400, 300, 300, 200);
        mask.AddComponent<RectMask>();
        // The bar spans x 1000 to 1800 and its mask only 1250 to 1550, so it is cut on both sides.
        bar = &Box("bar", mask, 1400, 300, 800, 80).AddComponent<Image>();
        bar->color = {0, 1, 0, 1};
        light = &world.CreateObject("light").AddComponent<GlobalLight>();
        light->color = {1.f, 0.8f, 0.6f};
        Picture("lit", 1500, 800, 200, 200, {1, 1, 1, 1}).material.lit = true;
        clock = &Text("clock", 1700, 60, 300, 60, "12:00");
        Text("title", 500, 200, 700, 80, "老爷机还能开机吗");
    }

    // The same world drawn from scratch.
    std::vector<uint8_t> FullFrame() {
        // This only asks for the redraw; Frame does it. The check on redrewAll proves that the
        // reference was not taken from kept pixels.
        renderer->RedrawAll();
        auto full = Frame();
        EXPECT_TRUE(renderer->stats().redrewAll);
        return full;
    }
    // A world rectangle (centre, size) in target pixels.
    PixelBox ScreenBox(float x, float y, float w, float h) const {
        // The clock's box (1700, 60, 300, 60) has corners (1550, 30) and (1850, 90), which at 1.5
        // units a pixel are about (1033.3, 20) and (1233.3, 60) before rounding.
        glm::vec2 a = camera->WorldToScreenPoint({x - w / 2, y - h / 2, 0});
        glm::vec2 b = camera->WorldToScreenPoint({x + w / 2, y + h / 2, 0});
        return PixelBox::Round(a.x, a.y, b.x, b.y);
    }
    static bool Inside(const PixelBox& r, const PixelBox& outer) {
        return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
               r.y + r.height <= outer.y + outer.height;
    }

    Image *back = nullptr, *front = nullptr, *bar = nullptr;
    GlobalLight* light = nullptr;
    Label* clock = nullptr;
};

TEST_F(SdlPartialRedrawTest, AStillSceneDrawsNothingAndKeepsItsPicture) {
    auto first = Frame();
    EXPECT_TRUE(renderer->stats().redrewAll) << "the first frame fills the new target";
    EXPECT_GT(renderer->stats().drawCalls, 0);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(renderer->stats().drawCalls, 0) << "frame " << i;
        EXPECT_EQ(renderer->stats().dirtyPixels, 0);
        EXPECT_TRUE(renderer->dirtyRects().empty());
        EXPECT_FALSE(renderer->stats().presented) << "the drawable is left as it was";
    }
    // The idle frames were not presented, so one is asked for explicitly.
    renderer->ShowNextFrame();
    EXPECT_EQ(offscreen::CountDiffering(first, Frame()), 0) << "the kept frame is what is shown";
    EXPECT_EQ(renderer->stats().drawCalls, 0) << "shown, not drawn again";
}

TEST_F(SdlPartialRedrawTest, AChangedLabelRedrawsItsOwnRectangleOnly) {
    // The first frame redraws everything, so it has to be over before a partial one can be seen.
    Frame();
    clock->SetText("12:01");
    auto partial = Frame();
    // With no rectangles the loop below would pass without checking anything.
    ASSERT_FALSE(renderer->dirtyRects().empty());
    EXPECT_FALSE(renderer->stats().redrewAll);
    // Its box with the pixel of margin the renderer keeps for filtering.
    PixelBox own = ScreenBox(1700, 60, 300, 60);
    // Two pixels on each side, hence four more in width and height.
    own = {own.x - 2, own.y - 2, own.width + 4, own.height + 4};
    for (const PixelBox& r : renderer->dirtyRects())
        EXPECT_TRUE(Inside(r, own)) << "dirty " << r.x << "," << r.y << " " << r.width << "x"
                                    << r.height << " outside the label";
    EXPECT_LE(renderer->stats().dirtyPixels, own.width * own.height);
    EXPECT_EQ(offscreen::CountDiffering(partial, FullFrame()), 0);
}

// Each change, drawn only where it happened, gives the picture a full redraw gives.
TEST_F(SdlPartialRedrawTest, EachChangeDrawnInPlaceMatchesAFullRedraw) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool everything;  // the whole view must be drawn again
    };
    // The changes add up: each case starts from the scene the earlier ones left, so the order
    // matters, as when the hidden picture comes back.
    const Case cases[] = {
        {"picture moves",
         [&] {
             back->gameObject().transform().SetPosition({560, 640, 0});
         },
         false},
        {"half-transparent picture changes colour",
         [&] {
             // The picture behind must be drawn again too, since blending the new colour over the
             // kept pixels would mix it with the old one.
             front->color = {1, 1, 0, 0.5f};
         },
         false},
        {"picture under another goes", [&] { back->gameObject().SetActive(false); }, false},
        {"picture comes back", [&] { back->gameObject().SetActive(true); }, false},
        {"back picture raised to the front", [&] { back->gameObject().SetAsLastSibling(); }, false},
        {"masked bar slides",
         [&] {
             // The bar now spans 850 to 1650 and still covers the whole width of its mask.
             bar->gameObject().transform().SetPosition({1250, 300, 0});
         },
         false},
        {"light dims", [&] { light->intensity = 0.5f; }, false},
        {"label text grows", [&] { clock->SetText("12:01 星期五"); }, false},
        {"camera moves",
         [&] {
             // Every object lands on other pixels, so nothing kept can be reused in place.
             camera->transform().SetLocalPosition({900, 500, -10});
         },
         true},
        {"background colour",
         [&] {
             camera->SetBackgroundColor({0.3f, 0.3f, 0.3f, 1});
         },
         true},
    };
    Frame();
    for (const Case& c : cases) {
        c.change();
        auto partial = Frame();
        EXPECT_EQ(renderer->stats().redrewAll, c.everything) << c.what;
        if (!c.everything) {
            // A quarter of the view is 230400 pixels.
            EXPECT_LT(renderer->stats().dirtyPixels, 1280 * 720 / 4) << c.what;
        }
        EXPECT_EQ(offscreen::CountDiffering(partial, FullFrame()), 0) << c.what;
    }
}

}  // namespace
