/*
 * Checks which objects lie under a screen point and in what order, topmost first. The answer
 * depends on layer order, then on place in the tree, then on what takes an object out: disabled or
 * inactive state, raycast flags, fade groups, transparent pixels and masks. Points are given in
 * screen pixels, which equal world units until a test moves or zooms the camera.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace eng;
using namespace eng::testui;

// Fixture tree (every box covers the point (500, 500)):
//   low  (layer, order 0): back, front            front drawn above back
//   high (layer, order 1): popup > popupChild
class HitTestTest : public ::testing::Test {
protected:
    UiWorld ui;
    GameObject& low = ui.Layer("low", 0);
    GameObject& back = ui.Box("back", low, 500, 500, 400, 400);
    GameObject& front = ui.Box("front", low, 500, 500, 200, 200);
    GameObject& high = ui.Layer("high", 1);
    GameObject& popup = ui.Box("popup", high, 500, 500, 100, 100);
    GameObject& popupChild = ui.Box("popupChild", popup, 500, 500, 50, 50);

    std::vector<std::string> Hits(glm::vec2 p = {500, 500}) { return ui.driver.HitNames(p); }
};

TEST_F(HitTestTest, TopMostFirstByLayerThenSiblingOrder) {
    EXPECT_EQ(Hits(), (std::vector<std::string>{"popupChild", "popup", "front", "back"}));
    // Puts the whole high layer below low; the order inside each layer stays as it was.
    high.GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(Hits(), (std::vector<std::string>{"front", "back", "popupChild", "popup"}));
    front.SetAsFirstSibling();
    EXPECT_EQ(Hits().front(), "back");
    // back covers 300..700 and front only 400..600, so this point misses front and both popups.
    EXPECT_EQ(Hits({650, 650}), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(Hits({50, 50}).empty());
}

TEST_F(HitTestTest, WhatIsSkipped) {
    struct Case {
        const char* what;
        // All cases run on one tree, so undo must restore the full set of hits before the next
        // case. The fade group is not removed but set to block again, which has the same effect.
        // The last case needs no undo.
        std::function<void()> change, undo;
        std::vector<std::string> expected;
    } cases[] = {
        {"disabled layer",
         [&] { high.GetComponent<Canvas>()->SetEnabled(false); },
         [&] { high.GetComponent<Canvas>()->SetEnabled(true); },
         {"front", "back"}},
        {"inactive object takes its children",
         [&] { popup.SetActive(false); },
         [&] { popup.SetActive(true); },
         {"front", "back"}},
        {"graphic that is not a raycast target",
         [&] { popup.GetComponent<Image>()->raycastTarget = false; },
         [&] { popup.GetComponent<Image>()->raycastTarget = true; },
         {"popupChild", "front", "back"}},
        {"disabled graphic",
         [&] { front.GetComponent<Image>()->SetEnabled(false); },
         [&] { front.GetComponent<Image>()->SetEnabled(true); },
         {"popupChild", "popup", "back"}},
        {"fade group that does not block",
         [&] { high.AddComponent<FadeGroup>().blocksRaycasts = false; },
         [&] { high.GetComponent<FadeGroup>()->blocksRaycasts = true; },
         {"front", "back"}},
        {"invisible but blocking fade group still hit",
         [&] { popup.AddComponent<FadeGroup>().alpha = 0.f; },
         [] {},
         {"popupChild", "popup", "front", "back"}},
    };
    for (auto& c : cases) {
        c.change();
        EXPECT_EQ(Hits(), c.expected) << c.what;
        c.undo();
    }
}

TEST_F(HitTestTest, TransparentPixelsUnderThresholdAndMaskClipping) {
    // A 2x1 picture: left pixel transparent, right pixel opaque.
    auto pic = Sprite::Solid("half", 2, 1, {255, 255, 255, 255});
    // Pixels are four bytes each with alpha last, so index 3 is the alpha of the left pixel.
    pic->pixels[3] = 0;
    auto* img = front.GetComponent<Image>();
    img->sprite = pic;
    img->alphaHitTestMinimumThreshold = 0.5f;
    // The popup boxes reach from 450 to 550 and would otherwise mix into the hits at the two
    // points tested.
    high.GetComponent<Canvas>()->SetEnabled(false);
    // The picture is stretched over x 400..600, so 450 falls in its left pixel and 550 in its
    // right one.
    EXPECT_EQ(Hits({450, 500}), (std::vector<std::string>{"back"})) << "transparent half";
    EXPECT_EQ(Hits({550, 500}), (std::vector<std::string>{"front", "back"})) << "opaque half";
    img->alphaHitTestMinimumThreshold = 0.f;
    EXPECT_EQ(Hits({450, 500}).front(), "front") << "threshold 0 takes every hit";

    // A mask on `back` clips `front`'s children to back's rect.
    auto& outside = ui.Box("outside", back, 1000, 500, 100, 100);
    // The box spans x 950..1050 while its parent ends at 700: without a mask, a child can be hit
    // outside its parent's rect.
    EXPECT_EQ(Hits({1000, 500}), (std::vector<std::string>{"outside"}));
    back.AddComponent<RectMask>();
    EXPECT_TRUE(Hits({1000, 500}).empty());
    (void)outside;
}

TEST_F(HitTestTest, FollowsTheCameraWhenItMoves) {
    // Moving the camera 100 units right: the same screen point sees the world 100 units further.
    ui.camera->transform().SetLocalPosition({1060, 540, -10});
    // Screen x 400 is now world x 500, the middle of the boxes.
    EXPECT_EQ(Hits({400, 500}).front(), "popupChild");
    ui.camera->SetOrthographicSize(1080);  // twice the view: screen (960,540) is world (1060,540)
    // Screen (0, 0) is the bottom-left of the view, half a view (1920 x 1080) from the camera's
    // centre. The z is 0, not the camera's -10.
    EXPECT_EQ(ui.camera->ScreenToWorldPoint({0, 0}), glm::vec3(1060 - 1920, 540 - 1080, 0));
}

TEST_F(HitTestTest, NestedLayerFollowsItsOuterLayerAndFadeGroups) {
    // A layer inside `popup` (an open drop-down list inside a dialog).
    auto& list = ui.world.CreateObject("list", &popup);
    list.rectTransform()->SetSizeDelta({80, 80});
    list.rectTransform()->SetPosition({500, 500, 0});
    // The nested Canvas sorts by its own order but still depends on its ancestors, as the steps
    // below show.
    list.AddComponent<Canvas>().SetSortingOrder(100);
    list.AddComponent<Image>();
    EXPECT_EQ(Hits().front(), "list");
    // Only the outer Canvas is disabled; the list's own one stays enabled, yet the list must go
    // too.
    high.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Hits(), (std::vector<std::string>{"front", "back"})) << "hidden with its dialog";
    high.GetComponent<Canvas>()->SetEnabled(true);
    // The group sits on popup, so it covers popupChild and the nested list as well as popup
    // itself.
    popup.AddComponent<FadeGroup>().blocksRaycasts = false;
    EXPECT_EQ(Hits(), (std::vector<std::string>{"front", "back"})) << "passes clicks with it";
}
