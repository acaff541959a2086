#include <algorithm>
#include <string>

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
