/*
 * Checks that cached world matrices and rects are renewed when something above them in the
 * hierarchy changes. Each case builds the same chain of UI objects in two worlds, reads values in
 * one so that its caches are filled, then applies the same change to both. The chain read
 * beforehand must then agree with its twin in rects, world corners and one inverse-transformed
 * point. The twin is the reference, so no expected numbers are written out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"

using namespace eng;

namespace {

// A window (rect) holding a panel holding a button anchored to the panel's top-right corner,
// and a list stretched over most of the panel with a row across the list's top edge: the
// list's and the row's sizes come from the rects above them.
struct Chain {
    // Plain pointers to objects that belong to the world, so a Chain must not be used after its
    // World is gone.
    GameObject *window, *panel, *button, *list, *row;
    explicit Chain(World& w) {
        window = &w.CreateUIObject("window");
        panel = &w.CreateUIObject("panel", window);
        button = &w.CreateUIObject("button", panel);
        list = &w.CreateUIObject("list", panel);
        row = &w.CreateUIObject("row", list);
        window->rectTransform()->SetLocalPosition({400, 300, 0});
        panel->rectTransform()->SetSizeDelta({200, 120});
        button->rectTransform()->SetAnchors({1, 1}, {1, 1});
        button->rectTransform()->SetAnchoredPosition({-10, -10});
        // The anchors span 0.8 of the panel in both directions, so a new panel size has to change
        // the list as well.
        list->rectTransform()->SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
        list->rectTransform()->SetSizeDelta({0, 0});
        list->rectTransform()->SetPivot({0, 1});
        // Anchored across the list's full width, so a change of the panel's size must pass through
        // the list to reach the row, two levels down.
        row->rectTransform()->SetAnchors({0, 1}, {1, 1});
        row->rectTransform()->SetSizeDelta({-10, 40});
    }
    // The order is fixed because the test pairs the objects of two chains by index.
    std::vector<GameObject*> all() const { return {window, panel, button, list, row}; }
};

}  // namespace

// World matrices and rects are kept between changes: after a change anywhere up the chain,
// every rect, and the button's and the row's world corners, are those of a chain built afresh
// with the same values.
TEST(TransformCache, AChangeUpTheChainReachesTheKeptMatricesAndRectsBelow) {
    struct Case {
        const char* what;
        // Runs once on each chain, so it must do the same thing both times and keep no state in
        // between. The world is passed in so that a case which needs a new object creates it
        // beside the chain it changes.
        std::function<void(Chain&, World&)> change;
    };
    // The cases change a position, scale, rotation, size, pivot, anchor or parent, each of which
    // may reach the kept values by a different route. To cover a new setter, add a row here.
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
        {"panel moved in its window",
         [](Chain& c, World&) {
             c.panel->rectTransform()->SetAnchoredPosition({35, -20});
         }},
        {"list's pivot",
         [](Chain& c, World&) {
             c.list->rectTransform()->SetPivot({0.5f, 0});
         }},
        {"list under a plain object",
         [](Chain& c, World& w) { c.list->SetParent(&w.CreateObject("plain", c.panel), false); }},
        {"panel moves to another window",
         [](Chain& c, World& w) {
             // The new window differs from the old one in both position and scale, so values kept
             // from the old parent cannot pass by chance.
             auto& other = w.CreateUIObject("other");
             other.rectTransform()->SetLocalPosition({-50, 70, 0});
             other.transform().SetLocalScale({0.5f, 0.5f, 1});
             c.panel->SetParent(&other);
         }},
    };
    for (const Case& k : cases) {
        // New worlds for each case, so changes do not pile up. They are declared before the chains
        // that point into them.
        World kept, fresh;
        Chain a(kept), b(fresh);
        a.button->rectTransform()->GetWorldCorners();  // fill the caches
        a.row->rectTransform()->GetWorldCorners();
        // The result is dropped; the call is there so that the inverse matrix has been asked for
        // before the change, which the last check below relies on.
        a.button->transform().worldToLocalMatrix();
        k.change(a, kept);
        // The test has read nothing from this chain yet, so its results are first asked for after
        // the change.
        k.change(b, fresh);
        const auto objects = a.all(), twins = b.all();
        for (size_t i = 0; i < objects.size(); ++i) {
            const Rect r = objects[i]->rectTransform()->rect();
            const Rect s = twins[i]->rectTransform()->rect();
            // Packed into vectors so that the four values can be compared one by one, within a
            // tolerance that allows for float rounding.
            const glm::vec4 got(r.x, r.y, r.width, r.height), want(s.x, s.y, s.width, s.height);
            for (int d = 0; d < 4; ++d)
                EXPECT_NEAR(got[d], want[d], 1e-3f) << k.what << ": " << objects[i]->name();
        }
        // The two ends of the chain: the button's corners depend on the panel and window, the
        // row's on the list as well, so a stale matrix at one of those levels shows up here.
        const std::pair<GameObject*, GameObject*> leaves[] = {{a.button, b.button}, {a.row, b.row}};
        for (const auto& [leaf, twin] : leaves) {
            auto got = leaf->rectTransform()->GetWorldCorners();
            auto want = twin->rectTransform()->GetWorldCorners();
            for (int i = 0; i < 4; ++i)
                for (int d = 0; d < 3; ++d)
                    EXPECT_NEAR(got[size_t(i)][d], want[size_t(i)][d], 1e-3f)
                        << k.what << ": " << leaf->name();
        }
        // Goes from world to local space, the opposite way to the corners, so it catches an
        // inverse matrix left over from before the change even when the forward one is right.
        EXPECT_NEAR(a.button->transform().InverseTransformPoint({5, 5, 0}).x,
                    b.button->transform().InverseTransformPoint({5, 5, 0}).x, 1e-3f)
            << k.what;
    }
}
