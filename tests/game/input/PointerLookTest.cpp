// The pointer's look keeps what it found under a still pointer until something moved: every
// kind of change under the pointer that stands still shows on the next frame.
//
//   layer (order 0)
//   ├── panel (an image, no click) with the button stretched over its right half
//   │   └── button
//   └── cover (an image over the pointer, inactive at first)

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/HeadlessPlatform.hpp"
#include "engine/widgets/Button.hpp"
#include "game/input/PointerLook.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace eng;

namespace {

struct PointerLookTest : ::testing::Test {
    testui::UiWorld ui;
    HeadlessPlatform platform;
    game::PointerLook* look = nullptr;
    GameObject *panel = nullptr, *button = nullptr, *cover = nullptr;
    const glm::vec2 kPointer{700, 500};

    void SetUp() override {
        Platform::SetCurrent(&platform);
        auto& layer = ui.Layer("layer", 0);
        panel = &ui.Box("panel", layer, 500, 500, 200, 100);  // 400..600: left of the pointer
        button = &ui.world.CreateObject("button", panel);
        button->rectTransform()->SetAnchors({0.5f, 0}, {1, 1});
        button->rectTransform()->SetSizeDelta({0, 0});
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        cover = &ui.Box("cover", layer, 700, 500, 50, 50);
        cover->SetActive(false);
        look = &ui.world.CreateObject("look").AddComponent<game::PointerLook>();
        ui.driver.Move(kPointer);
    }
    void TearDown() override { Platform::SetCurrent(nullptr); }
};

}  // namespace

TEST_F(PointerLookTest, EachChangeUnderAStillPointerShowsOnTheNextFrame) {
    struct Step {
        const char* what;
        std::function<void()> change;
        CursorShape shown;
    };
    RectTransform& panelRect = *panel->rectTransform();
    const glm::vec2 home = panelRect.anchoredPosition();
    const Step steps[] = {
        {"nothing under the pointer yet", [] {}, CursorShape::Arrow},
        {"the panel grows to the right: its button reaches the pointer",
         [&] {
             panelRect.SetSizeDelta({500, 100});
         },
         CursorShape::Hand},
        {"the panel moves away", [&] { panelRect.SetAnchoredPosition(home + glm::vec2(0, 300)); },
         CursorShape::Arrow},
        {"and back", [&] { panelRect.SetAnchoredPosition(home); }, CursorShape::Hand},
        {"a cover comes over the button", [&] { cover->SetActive(true); }, CursorShape::Arrow},
        {"the cover goes", [&] { cover->SetActive(false); }, CursorShape::Hand},
        {"the button is greyed", [&] { button->GetComponent<Button>()->SetInteractable(false); },
         CursorShape::Arrow},
        {"and back", [&] { button->GetComponent<Button>()->SetInteractable(true); },
         CursorShape::Hand},
        {"the camera looks elsewhere",
         [&] {
             ui.camera->transform().SetLocalPosition({1960, 540, -10});
         },
         CursorShape::Arrow},
        {"and back",
         [&] {
             ui.camera->transform().SetLocalPosition({960, 540, -10});
         },
         CursorShape::Hand},
        {"the button leaves the panel for the layer's right half",
         [&] { button->SetParent(ui.world.Find("layer"), false); }, CursorShape::Arrow},
    };
    for (const Step& s : steps) {
        s.change();
        ui.driver.Frames(1);
        EXPECT_EQ(look->shape(), s.shown) << s.what;
        EXPECT_EQ(platform.cursor(), s.shown) << s.what;
    }
}

// A change the scene does not count, a graphic no longer taking the pointer, still shows
// within the look's refresh.
TEST_F(PointerLookTest, ACoverThatStopsTakingThePointerShowsWithinTheRefresh) {
    panel->rectTransform()->SetSizeDelta({500, 100});
    cover->SetActive(true);
    ui.driver.Frames(1);
    ASSERT_EQ(look->shape(), CursorShape::Arrow);
    cover->GetComponent<Image>()->raycastTarget = false;
    ui.driver.Frames(game::PointerLook::kRefreshFrames);
    EXPECT_EQ(look->shape(), CursorShape::Hand);
}
