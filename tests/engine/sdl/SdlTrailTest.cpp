#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/sdl/OffscreenScene.hpp"

using namespace eng;

namespace {

// A camera that keeps its frames, under a see-through layer over the whole view that fades
// what moved (the last level's trails): a ship that flies, a still panel and a still label.
// Each frame is drawn twice in the same GL context: by the renderer under test, which draws
// only where the picture can still change, and by a second one told to draw everything over
// its previous frame, as the effect is defined. 1280 x 720, one pixel is 1.5 world units.
class SdlTrailTest : public offscreen::OffscreenScene {
protected:
    static constexpr float kFade = 0.16f;

    void SetUp() override {
        Open(1280, 720, {0.f, 0.f, 0.f, 1});
        if (HasFatalFailure()) return;
        std::string error;
        reference = Renderer::Create(&error);
        ASSERT_NE(reference, nullptr) << error;
        camera->SetClearMode(ClearMode::Nothing);
        camera->SetTrailFrames(Camera::TrailFramesFor(kFade));

        Picture("fade", 960, 540, 1920, 1080, {0.1f, 0.f, 0.2f, kFade});
        Picture("panel", 300, 800, 400, 200, {0.5f, 0.4f, 0.9f, 0.9f});
        Text("label", 300, 300, 500, 80, "系统错误");
        ship = &Picture("ship", 900, 540, 60, 60, {1.f, 0.9f, 0.2f, 1.f});
    }
    void TearDown() override {
        reference.reset();
        OffscreenScene::TearDown();
    }

    // One frame through both renderers: what each shows.
    struct Shown {
        std::vector<uint8_t> partial, whole;
    };
    Shown Frame() {
        Shown shown;
        offscreen::StepFrame(*platform, world, [&](glm::ivec2 size) {
            reference->RedrawAll();
            reference->Render(world, size);
            shown.whole = Screenshot::Read(0, 0, size.x, size.y);
            renderer->ShowNextFrame();  // to read back what it keeps, drawn or not
            renderer->Render(world, size);
            shown.partial = Screenshot::Read(0, 0, size.x, size.y);
        });
        return shown;
    }
    // The colour at a world point (bottom-left origin, as the pixels are read).
    static glm::ivec3 At(const std::vector<uint8_t>& pixels, float x, float y) {
        const size_t i = (size_t(y / 1.5f) * 1280 + size_t(x / 1.5f)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<Renderer> reference;  // draws everything over its previous frame
    Image* ship = nullptr;
};

TEST_F(SdlTrailTest, AFlyingShipLeavesATrailThatFadesAndThenNothingIsDrawn) {
    const int settle = camera->trailFrames();
    // Long enough for the whole view to settle before the ship starts.
    for (int i = 0; i <= settle; ++i)
        Frame();
    Shown still = Frame();
    EXPECT_EQ(renderer->stats().drawCalls, 0) << "a settled view draws nothing";
    EXPECT_EQ(offscreen::CountDiffering(still.partial, still.whole), 0);
    const glm::ivec3 background = At(still.whole, 1500, 540);

    // The ship flies right, 30 units a frame, then lands.
    std::vector<Shown> flight;
    for (int i = 1; i <= 12; ++i) {
        ship->gameObject().transform().SetPosition({900.f + 30.f * float(i), 540.f, 0.f});
        flight.push_back(Frame());
        EXPECT_FALSE(renderer->stats().redrewAll);
        EXPECT_LT(renderer->stats().dirtyPixels, 1280 * 720 / 4)
            << "frame " << i << ": the ship's trail only";
        EXPECT_EQ(offscreen::CountDiffering(flight.back().partial, flight.back().whole), 0)
            << "frame " << i << " differs from drawing everything over the last frame";
    }
    // Where it set off: the ship's colour fading, still far from the background a few frames on.
    const glm::ivec3 early = At(flight[3].partial, 900, 540);
    const glm::ivec3 later = At(flight[8].partial, 900, 540);
    EXPECT_GT(early.r, background.r + 60) << "a trail stays behind the ship";
    EXPECT_LT(later.r, early.r) << "and fades";
    EXPECT_GT(later.r, background.r) << "not at once";

    // Landed: the trail fades out, then the view has settled and nothing more is drawn.
    int drawnFrames = 0;
    for (int i = 0; i <= settle; ++i) {
        Shown s = Frame();
        drawnFrames += renderer->stats().drawCalls > 0;
        EXPECT_EQ(offscreen::CountDiffering(s.partial, s.whole), 0) << "fading frame " << i;
    }
    EXPECT_LE(drawnFrames, settle);
    Shown after = Frame();
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    EXPECT_EQ(renderer->stats().dirtyPixels, 0);
    // Gone, as far as 8-bit blending takes it: each blend rounds, so a faded pixel stops within
    // a few steps of the background, the further the fainter the fade.
    const glm::ivec3 left = glm::abs(At(after.partial, 900, 540) - background);
    const int band = int(2.f / kFade) + 1;
    EXPECT_LE(std::max({left.r, left.g, left.b}), band) << "the trail is gone";
    EXPECT_EQ(offscreen::CountDiffering(after.partial, after.whole), 0);
}

// The frames the renderer waits for a pixel to settle are enough on this GL: from black and
// from white, under the fading layer alone and with a faint layer over it, a pixel drawn the
// same way stops changing within Camera::TrailFramesFor frames.
TEST_F(SdlTrailTest, APixelUnderTheFadeSettlesWithinTheTrailFrames) {
    struct Case {
        float fade;
        glm::vec4 start;
        float faint;  // opacity of a layer over the fade (0: none)
    };
    const Case cases[] = {
        {kFade, {1, 1, 1, 1}, 0.f},   {kFade, {0, 0, 0, 1}, 0.f},   {kFade, {1, 1, 1, 1}, 0.02f},
        {0.05f, {1, 1, 1, 1}, 0.02f}, {0.5f, {0, 0.5f, 1, 1}, 0.f}, {0.02f, {1, 1, 1, 1}, 0.f},
    };
    ship->gameObject().SetActive(false);
    Image* fade = world.FindComponent<Image>(true);  // the first picture made: the fade
    ASSERT_NE(fade, nullptr);
    Image& start = Picture("start", 1500, 540, 200, 200, {1, 1, 1, 1});
    Image& faint = Picture("faint", 1500, 540, 200, 200, {0.9f, 0.2f, 0.1f, 0.f});
    for (const Case& c : cases) {
        const int bound = Camera::TrailFramesFor(c.fade);
        fade->color.a = c.fade;
        start.color = c.start;
        start.gameObject().SetActive(true);
        faint.color.a = c.faint;
        Frame();
        start.gameObject().SetActive(false);
        glm::ivec3 was = At(Frame().whole, 1500, 540);
        int settledAfter = -1;
        for (int i = 1; i <= 255 && settledAfter < 0; ++i) {
            const glm::ivec3 now = At(Frame().whole, 1500, 540);
            if (now == was) settledAfter = i;
            was = now;
        }
        EXPECT_GT(settledAfter, 0) << "fade " << c.fade << " never settles";
        EXPECT_LE(settledAfter, bound) << "fade " << c.fade << " start " << c.start.r;
    }
}

}  // namespace
