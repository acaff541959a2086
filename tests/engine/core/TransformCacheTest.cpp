#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

namespace {

// A window holding a panel spanning most of it, a list stretched over the panel and a row
// across the list's top edge: each rect's size comes from the one above.
struct Nest {
    GameObject *window, *panel, *list, *row;
    explicit Nest(World& w) {
        window = &w.CreateUIObject("window");
        panel = &w.CreateUIObject("panel", window);
        list = &w.CreateUIObject("list", panel);
        row = &w.CreateUIObject("row", list);
        window->rectTransform()->SetSizeDelta({800, 600});
        panel->rectTransform()->SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
        panel->rectTransform()->SetSizeDelta({0, 0});
        list->rectTransform()->StretchToParent();
        list->rectTransform()->SetPivot({0, 1});
        row->rectTransform()->SetAnchors({0, 1}, {1, 1});
        row->rectTransform()->SetSizeDelta({-10, 40});
    }
    std::vector<GameObject*> all() const { return {window, panel, list, row}; }
};

}  // namespace

// Rects are kept between changes too: after a change anywhere above, every rect (and the row's
// world corners) is that of a tree built afresh with the same values.
TEST(TransformCache, AKeptRectFollowsEveryChangeAboveIt) {
    struct Case {
        const char* what;
        std::function<void(Nest&, World&)> change;
    };
    const Case cases[] = {
        {"window resized",
         [](Nest& n, World&) {
             n.window->rectTransform()->SetSize({400, 900});
         }},
        {"window's pivot",
         [](Nest& n, World&) {
             n.window->rectTransform()->SetPivot({0, 0});
         }},
        {"panel's anchors",
         [](Nest& n, World&) {
             n.panel->rectTransform()->SetAnchors({0, 0}, {0.5f, 1});
         }},
        {"panel's size",
         [](Nest& n, World&) {
             n.panel->rectTransform()->SetSizeDelta({-100, 30});
         }},
        {"list's pivot",
         [](Nest& n, World&) {
             n.list->rectTransform()->SetPivot({0.5f, 0});
         }},
        {"panel moved",
         [](Nest& n, World&) {
             n.panel->rectTransform()->SetAnchoredPosition({35, -20});
         }},
        {"panel into a smaller window",
         [](Nest& n, World& w) {
             auto& other = w.CreateUIObject("other");
             other.rectTransform()->SetSizeDelta({300, 200});
             n.panel->SetParent(&other, false);
         }},
        {"list under a plain object",
         [](Nest& n, World& w) { n.list->SetParent(&w.CreateObject("plain", n.panel), false); }},
    };
    for (const Case& k : cases) {
        World kept, fresh;
        Nest a(kept), b(fresh);
        a.row->rectTransform()->GetWorldCorners();  // fill the caches
        k.change(a, kept);
        k.change(b, fresh);
        const auto got = a.all(), want = b.all();
        for (size_t i = 0; i < got.size(); ++i) {
            const Rect r = got[i]->rectTransform()->rect(), s = want[i]->rectTransform()->rect();
            EXPECT_NEAR(r.x, s.x, 1e-3f) << k.what << ": " << got[i]->name();
            EXPECT_NEAR(r.y, s.y, 1e-3f) << k.what << ": " << got[i]->name();
            EXPECT_NEAR(r.width, s.width, 1e-3f) << k.what << ": " << got[i]->name();
            EXPECT_NEAR(r.height, s.height, 1e-3f) << k.what << ": " << got[i]->name();
        }
        const auto corners = a.row->rectTransform()->GetWorldCorners();
        const auto expected = b.row->rectTransform()->GetWorldCorners();
        for (size_t c = 0; c < 4; ++c)
            for (int d = 0; d < 3; ++d)
                EXPECT_NEAR(corners[c][d], expected[c][d], 1e-3f) << k.what << ": corner " << c;
    }
}
