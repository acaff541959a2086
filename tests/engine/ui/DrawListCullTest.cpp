#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/UIDraw.hpp"

using namespace eng;
using namespace eng::testui;

namespace {

// Items whose triangles reach into the mask's rectangle (x 900..1100, y 400..600).
int VisibleItems(const DrawList& list) {
    int n = 0;
    for (size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
        glm::vec2 lo = list.vertices[i].position, hi = list.vertices[i].position;
        for (size_t k = 1; k < 4; ++k) {
            lo = glm::min(lo, list.vertices[i + k].position);
            hi = glm::max(hi, list.vertices[i + k].position);
        }
        n += hi.x > 900 && lo.x < 1100 && hi.y > 400 && lo.y < 600;
    }
    return n;
}

}  // namespace

// A long list under a mask (a scroll view's content): only the items near what the mask shows
// are built, wherever the list is scrolled; the items that show are all there.
TEST(DrawListCull, AMaskedListBuildsOnlyTheItemsNearItsWindow) {
    UiWorld ui;
    auto& layer = ui.Layer("l", 0);
    auto& view = ui.Box("view", layer, 1000, 500, 200, 200);
    view.AddComponent<RectMask>();
    view.GetComponent<Image>()->SetEnabled(false);
    auto& content = ui.world.CreateObject("content", &view);
    content.rectTransform()->SetPosition({1000, 500, 0});
    for (int i = 0; i < 500; ++i)
        ui.Box("item" + std::to_string(i), content, 1000, 590.f - float(i) * 20.f, 180, 18);

    for (float scrolled : {0.f, 3000.f, 9800.f}) {
        content.rectTransform()->SetPosition({1000, 500 + scrolled, 0});
        DrawList list;
        CollectDrawList(ui.world, list);
        const int built = int(list.vertices.size() / 4);
        EXPECT_EQ(VisibleItems(list), 10) << "scrolled " << scrolled;
        EXPECT_LE(built, 40) << "scrolled " << scrolled << ": items far outside are not built";
    }
}
