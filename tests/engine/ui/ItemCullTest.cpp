#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/UIDraw.hpp"

using namespace eng;
using namespace eng::testui;

namespace {

// Quads built inside the box lo..hi.
int QuadsIn(const DrawList& list, glm::vec2 boxLo, glm::vec2 boxHi) {
    int n = 0;
    for (size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
        glm::vec2 lo = list.vertices[i].position, hi = lo;
        for (size_t k = 1; k < 4; ++k) {
            lo = glm::min(lo, list.vertices[i + k].position);
            hi = glm::max(hi, list.vertices[i + k].position);
        }
        n += lo.x >= boxLo.x && hi.x <= boxHi.x && lo.y >= boxLo.y && hi.y <= boxHi.y;
    }
    return n;
}

}  // namespace

// Under a mask that culls items, an item well outside the view is skipped whole: nothing under
// it is drawn or hit, even a badge that (against the rule) lies in the middle of the view; the
// items in sight, and their badges, are drawn and hit as before.
TEST(ItemCull, ItemsFarOutsideTheViewAreSkippedWholeByDrawingAndHits) {
    UiWorld ui;
    auto& layer = ui.Layer("l", 0);
    auto& view = ui.Box("view", layer, 1000, 500, 200, 200);
    auto& mask = view.AddComponent<RectMask>();
    view.GetComponent<Image>()->SetEnabled(false);
    auto& content = ui.world.CreateObject("content", &view);
    content.rectTransform()->SetPosition({1000, 500, 0});
    const int kItems = 300;
    for (int i = 0; i < kItems; ++i) {
        auto& item =
            ui.Box("item" + std::to_string(i), content, 1000, 590.f - float(i) * 20.f, 180, 18);
        ui.Box("badge" + std::to_string(i), item, 1000, 500, 10, 10);
    }
    auto badgesHit = [&] {
        const auto hits = ui.driver.HitNames({1000, 500});
        return std::count_if(hits.begin(), hits.end(),
                             [](const std::string& n) { return n.rfind("badge", 0) == 0; });
    };
    // The badges' quads: in a 10 x 10 square around the middle of the view.
    auto quads = [&](glm::vec2 lo = {994, 494}, glm::vec2 hi = {1006, 506}) {
        DrawList list;
        CollectDrawList(ui.world, list);
        return QuadsIn(list, lo, hi);
    };

    EXPECT_EQ(quads(), kItems) << "without culling every badge in the middle is drawn";
    EXPECT_EQ(badgesHit(), kItems);

    mask.cullItems = true;
    // Items 0..9 show (y 400..600) and the next few lie within their own height of it.
    const int drawn = quads();
    EXPECT_GE(drawn, 10);
    EXPECT_LE(drawn, 22);
    const auto hits = ui.driver.HitNames({1000, 510});  // item 4: y 501..519
    EXPECT_NE(std::find(hits.begin(), hits.end(), "item4"), hits.end());
    EXPECT_LE(badgesHit(), 3) << "only the items at the point are looked into";

    // Scrolled to the end: the last items are in sight and drawn, the first are skipped.
    content.rectTransform()->SetPosition({1000, 500 + 20.f * (kItems - 10), 0});
    EXPECT_EQ(quads({900, 390}, {1100, 610}), 10) << "the last ten items, scrolled to the end";
    const auto endHits = ui.driver.HitNames({1000, 510});
    EXPECT_NE(std::find(endHits.begin(), endHits.end(), "item" + std::to_string(kItems - 6)),
              endHits.end());
}

namespace {

// Centres of the quads, in drawing order, at half-unit precision.
std::vector<std::pair<int, int>> Centres(const DrawList& list) {
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
        glm::vec2 sum(0.f);
        for (size_t k = 0; k < 4; ++k)
            sum += list.vertices[i + k].position;
        out.emplace_back(int(std::lround(sum.x / 2.f)), int(std::lround(sum.y / 2.f)));
    }
    return out;
}

Rect WorldRect(const GameObject& go) {
    const auto c = go.rectTransform()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

}  // namespace

// The items a culled list draws, found by a search over where they lie, are exactly those the
// rule picks (within their own size of the view), in sibling order, through every change the
// index must notice; and a still or scrolled list is neither indexed again nor walked whole.
TEST(ItemCull, TheSearchDrawsExactlyTheItemsNearTheViewThroughEveryChange) {
    UiWorld ui;
    auto& layer = ui.Layer("l", 0);
    auto& view = ui.Box("view", layer, 1000, 500, 200, 200);
    view.GetComponent<Image>()->SetEnabled(false);
    auto& mask = view.AddComponent<RectMask>();
    mask.cullItems = true;
    auto& content = ui.world.CreateUIObject("content", &view);
    content.rectTransform()->SetSizeDelta({200, 4000});
    content.rectTransform()->SetPosition({1000, 500 - 1800, 0});  // its top at the view's top
    const int kItems = 400;
    std::vector<GameObject*> items;
    float top = 600;
    for (int i = 0; i < kItems; ++i) {
        const float h = 8.f + float((i * 7) % 23);  // uneven heights
        auto& item = ui.world.CreateUIObject("item" + std::to_string(i), &content);
        auto* rt = item.rectTransform();
        rt->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});  // hangs from the list's top
        rt->SetSizeDelta({180, h});
        rt->SetPosition({1000, top - h / 2.f, 0});
        item.AddComponent<Image>();
        items.push_back(&item);
        top -= h + 2.f;
    }
    auto expected = [&] {
        std::vector<std::pair<int, int>> out;
        const Rect v = WorldRect(view);
        for (const GameObject* ch : content.children()) {
            if (!ch->activeInHierarchy() || ch->destroyPending()) continue;
            const Rect r = WorldRect(*ch);
            if (r.xMax() + r.width < v.x || r.x - r.width > v.xMax() || r.yMax() + r.height < v.y ||
                r.y - r.height > v.yMax())
                continue;
            const glm::vec2 c = r.center();
            out.emplace_back(int(std::lround(c.x * 2.f)), int(std::lround(c.y * 2.f)));
        }
        return out;
    };
    auto drawn = [&] {
        DrawList list;
        CollectDrawList(ui.world, list);
        return Centres(list);
    };
    auto index = [&] { return mask.itemIndex(content); };
    // What is hit at a point of the view: the items there, topmost first.
    const glm::vec2 middle{1000, 520};
    auto expectedHits = [&] {
        std::vector<std::string> out;
        for (auto it = content.children().rbegin(); it != content.children().rend(); ++it)
            if ((*it)->activeInHierarchy() && !(*it)->destroyPending() &&
                WorldRect(**it).Contains(middle))
                out.push_back((*it)->name());
        return out;
    };
    auto hits = [&] {
        std::vector<std::string> out;
        for (const std::string& n : ui.driver.HitNames(middle))
            if (n != "view" && n != "l") out.push_back(n);
        return out;
    };
    auto scroll = [&](float by) {
        auto* rt = content.rectTransform();
        rt->SetPosition(rt->position() + glm::vec3(0, by, 0));
    };

    EXPECT_EQ(drawn(), expected());
    EXPECT_EQ(hits(), expectedHits());
    EXPECT_LE(layer.GetComponent<Canvas>()->hitList().targets.size(), 2u)
        << "the layer's hit list holds the list, not its items";
    ASSERT_NE(index(), nullptr);
    const int builds = index()->builds;
    EXPECT_LE(index()->lastLookedAt, 40u) << "a few of the " << kItems << " items are looked at";
    drawn();
    scroll(3000);
    EXPECT_EQ(drawn(), expected()) << "scrolled";
    EXPECT_EQ(index()->builds, builds) << "neither a still frame nor a scroll makes it again";
    EXPECT_LE(index()->lastLookedAt, 40u);
    EXPECT_FALSE(expected().empty());
    const float toItem = 520.f - items[250]->rectTransform()->position().y;
    scroll(toItem);  // the changes below happen in sight
    EXPECT_EQ(drawn(), expected());
    EXPECT_EQ(hits(), std::vector<std::string>{"item250"});

    auto& elsewhere = ui.world.CreateUIObject("elsewhere", &layer);
    elsewhere.SetActive(false);
    // Each change, and whether the items are in order after it (then only a few are looked at).
    const glm::vec3 home = items[5]->rectTransform()->position();
    struct Change {
        const char* what;
        std::function<void()> make;
        bool inOrder = false;
    };
    const std::vector<Change> changes = {
        {"an item far away moved into the view, out of order",
         [&] {
             items[5]->rectTransform()->SetPosition({1000, 520, 0});
         }},
        {"and back", [&] { items[5]->rectTransform()->SetPosition(home); }, true},
        {"an item in view hidden", [&] { items[250]->SetActive(false); }, true},
        {"and shown", [&] { items[250]->SetActive(true); }, true},
        {"an item in view made under another parent", [&] { items[253]->SetParent(&elsewhere); },
         true},
        {"an item in view destroyed", [&] { ui.world.Destroy(items[254]); }, true},
        {"an item in view resized",
         [&] {
             items[251]->rectTransform()->SetSizeDelta({180, 60});
         }},
        {"an item in view moved to the end", [&] { items[252]->SetAsLastSibling(); }},
        {"an item added in view",
         [&] {
             auto& extra = ui.Box("extra", content, 1000, 505, 150, 12);
             extra.rectTransform()->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
         }},
        {"the list made taller under items hanging from its top",
         [&] {
             content.rectTransform()->SetSizeDelta({200, 4100});
         }},
        {"scrolled back to the top", [&] { scroll(-3000 - toItem); }},
    };
    for (const Change& c : changes) {
        c.make();
        ui.driver.Frames(1);
        EXPECT_EQ(drawn(), expected()) << c.what;
        EXPECT_EQ(hits(), expectedHits()) << c.what;
        if (c.inOrder) {
            EXPECT_LE(index()->lastLookedAt, 40u) << c.what;
        }
    }
}
