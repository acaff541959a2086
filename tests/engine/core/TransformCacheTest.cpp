#include <gtest/gtest.h>

#include <functional>

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"

using namespace eng;

namespace {

// A window (rect) holding a panel holding a button anchored to the panel's top-right corner.
struct Chain {
    GameObject *window, *panel, *button;
    explicit Chain(World& w) {
        window = &w.CreateUIObject("window");
        panel = &w.CreateUIObject("panel", window);
        button = &w.CreateUIObject("button", panel);
        window->rectTransform()->SetLocalPosition({400, 300, 0});
        panel->rectTransform()->SetSizeDelta({200, 120});
        button->rectTransform()->SetAnchors({1, 1}, {1, 1});
        button->rectTransform()->SetAnchoredPosition({-10, -10});
    }
};

}  // namespace

// World matrices are kept between changes: after a change anywhere up the chain, the button's
// world corners are those of a chain built afresh with the same values.
TEST(TransformCache, AChangeUpTheChainReachesTheKeptMatricesBelow) {
    struct Case {
        const char* what;
        std::function<void(Chain&, World&)> change;
    };
    const Case cases[] = {
        {"window moves",
         [](Chain& c, World&) {
             c.window->transform().SetPosition({10, 20, 0});
         }},
        {"window scales",
         [](Chain& c, World&) {
             c.window->transform().SetLocalScale({2, 2, 1});
         }},
        {"window turns",
         [](Chain& c, World&) {
             c.window->transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"panel grows",
         [](Chain& c, World&) {
             c.panel->rectTransform()->SetSizeDelta({320, 200});
         }},
        {"panel's pivot",
         [](Chain& c, World&) {
             c.panel->rectTransform()->SetPivot({0, 0});
         }},
        {"panel stretches", [](Chain& c, World&) { c.panel->rectTransform()->StretchToParent(); }},
        {"panel sized",
         [](Chain& c, World&) {
             c.panel->rectTransform()->SetSize({50, 60});
         }},
        {"panel's anchors",
         [](Chain& c, World&) {
             c.panel->rectTransform()->SetAnchors({0, 0}, {0.5f, 1});
         }},
        {"panel moves to another window",
         [](Chain& c, World& w) {
             auto& other = w.CreateUIObject("other");
             other.rectTransform()->SetLocalPosition({-50, 70, 0});
             other.transform().SetLocalScale({0.5f, 0.5f, 1});
             c.panel->SetParent(&other);
         }},
    };
    for (const Case& k : cases) {
        World kept, fresh;
        Chain a(kept), b(fresh);
        a.button->rectTransform()->GetWorldCorners();  // fill the caches
        a.button->transform().worldToLocalMatrix();
        k.change(a, kept);
        k.change(b, fresh);
        auto got = a.button->rectTransform()->GetWorldCorners();
        auto want = b.button->rectTransform()->GetWorldCorners();
        for (int i = 0; i < 4; ++i)
            for (int d = 0; d < 3; ++d)
                EXPECT_NEAR(got[size_t(i)][d], want[size_t(i)][d], 1e-3f) << k.what;
        EXPECT_NEAR(a.button->transform().InverseTransformPoint({5, 5, 0}).x,
                    b.button->transform().InverseTransformPoint({5, 5, 0}).x, 1e-3f)
            << k.what;
    }
}
