/*
 * Checks that a scroll view moves its content by wheel, drag and code, and stops at the content's
 * edges. The scene builds a view with a masked viewport and content hung from its top left corner,
 * then runs a frame. The tests act through the driver or the scroll view and read back how far the
 * content has moved from the viewport. At the top the offset is 0 and the normalized y is 1; at
 * the bottom the offset is the content's height less the view's, and y is 0.
 */
#include <algorithm>
#include <string>

#include "WidgetFixture.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/ContentSizeFitter.hpp"
#include "engine/widgets/LayoutElement.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "engine/widgets/VerticalLayout.hpp"

using namespace eng;
using namespace eng::testwidgets;

namespace {

// A 400 x 300 view centred at (500, 500): x 300..700, y 350..650. The content hangs from the
// view's top edge, as wide as the view.
struct ScrollScene {
    // Members are initialised in this order, and each object is created from ones above it; the
    // constructor body then connects them.
    WidgetWorld ui;
    TestDriver& d = ui.driver;
    GameObject& layer = ui.Layer("layer", 0);
    GameObject& scrollObj = ui.Box("scroll", layer, 500, 500, 400, 300);
    GameObject& viewport = ui.world.CreateObject("viewport", &scrollObj);
    GameObject& content = ui.world.CreateObject("content", &viewport);
    ScrollView& scroll = scrollObj.AddComponent<ScrollView>();

    explicit ScrollScene(glm::vec2 contentSize = {400, 1000}) {
        viewport.rectTransform()->StretchToParent();
        viewport.AddComponent<RectMask>();
        auto* rt = content.rectTransform();
        // Both anchors meet in the parent's top left corner, so the size delta is the content's
        // full size and the pivot keeps that corner fixed as the height changes.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta(contentSize);
        content.AddComponent<Image>();
        scroll.SetViewport(viewport.rectTransform());
        scroll.SetContent(rt);
        d.Frames(1);
    }
    Rect view() const { return WidgetWorld::WorldRect(viewport); }
    // How far the content's top edge is above the view's top edge.
    float offset() const { return WidgetWorld::WorldRect(content).yMax() - view().yMax(); }
    float left() const { return WidgetWorld::WorldRect(content).x - view().x; }
};

}  // namespace

TEST(WidgetScrollView, WheelScrollsByNotchesWithinTheContent) {
    ScrollScene s;
    const float step = s.scroll.scrollSensitivity;
    // The offsets add up from case to case: 1 notch down, 3 more, then 1 back leaves 3 steps. The
    // range is 1000 - 300 = 700, so normalized y is 1 - offset / 700.
    struct Case {
        float notches;
        float offset;  // afterwards
        float normalizedY;
    } cases[] = {
        {-1, step, 1 - step / 700},
        {-3, 4 * step, 1 - 4 * step / 700},
        {1, 3 * step, 1 - 3 * step / 700},
        {-100, 700, 0},  // stops at the bottom
        {-1, 700, 0},
        {100, 0, 1},  // and at the top
    };
    for (const auto& c : cases) {
        s.d.Wheel({500, 500}, c.notches);
        EXPECT_NEAR(s.offset(), c.offset, 1e-3) << c.notches;
        EXPECT_NEAR(s.scroll.verticalNormalizedPosition(), c.normalizedY, 1e-4) << c.notches;
        EXPECT_NEAR(s.left(), 0, 1e-3) << "horizontal scrolling is off";
    }
}

TEST(WidgetScrollView, DraggingMovesTheContentWithThePointerWithinTheContent) {
    ScrollScene s;
    // A button on the content: a drag that starts on it scrolls and does not click it.
    auto& row = s.ui.Box("row", s.content, 500, 400, 400, 40);
    auto& button = row.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener(Delegate<>([&] { ++clicks; }));

    // The pointer goes up by 120 and the content with it; the 30 sideways are dropped because
    // horizontal scrolling is off.
    s.d.Drag({500, 400}, {530, 520});
    EXPECT_NEAR(s.offset(), 120, 1e-3);
    EXPECT_NEAR(s.left(), 0, 1e-3);
    EXPECT_EQ(clicks, 0);
    s.d.Drag({500, 500}, {500, 300});  // 200 down from 120: stops at the top
    EXPECT_NEAR(s.offset(), 0, 1e-3);
    // The pointer leaves the view, whose top is at 650, and the content has to keep following it
    // up to y 1000.
    s.d.Drag({500, 360}, {500, 1000}, 20);  // 640 up
    EXPECT_NEAR(s.offset(), 640, 1e-3);
    // Another 640 would make 1280, so the offset stops at the range of 700.
    s.d.Drag({500, 360}, {500, 1000}, 20);  // further than the content goes
    EXPECT_NEAR(s.offset(), 700, 1e-3);
    s.d.Click({500, 500});
    s.d.Drag({500, 500}, {500, 500});
    EXPECT_NEAR(s.offset(), 700, 1e-3) << "clicks do not move it";
}

TEST(WidgetScrollView, ContentNoLargerThanTheViewDoesNotScroll) {
    // Content of exactly the view's size leaves a range of 0 on both axes, so the wheel, the drag
    // and the setter all have nothing to move.
    ScrollScene s({400, 300});
    s.scroll.horizontal = true;
    s.content.rectTransform()->SetAnchoredPosition({-30, 50});  // code left it out of place
    s.d.Frames(1);
    EXPECT_NEAR(s.offset(), 0, 1e-3) << "pinned to the top";
    EXPECT_NEAR(s.left(), 0, 1e-3) << "and to the left";
    s.d.Wheel({500, 500}, -3);
    s.d.Drag({500, 400}, {560, 600});
    s.scroll.SetNormalizedPosition({1, 0});
    EXPECT_NEAR(s.offset(), 0, 1e-3);
    EXPECT_NEAR(s.left(), 0, 1e-3);
    // With no range to divide by, the position is reported as left and top, even after (1, 0) was
    // asked for.
    EXPECT_EQ(s.scroll.normalizedPosition(), glm::vec2(0, 1));
}

TEST(WidgetScrollView, NormalizedPositionOnBothAxes) {
    ScrollScene s({1000, 1000});
    s.scroll.horizontal = true;
    // The ranges are 600 across and 700 down: left is -600 * x and the offset 700 * (1 - y). For
    // (0.25, 0.75) that gives -150 and 175.
    struct Case {
        glm::vec2 set;
        float left, offset;  // content left edge from the view's, top edge above the view's
    } cases[] = {
        {{0, 1}, 0, 0},
        {{1, 0}, -600, 700},
        {{0.25f, 0.75f}, -150, 175},
        {{2, -1}, -600, 700},  // clamped
    };
    for (const auto& c : cases) {
        s.scroll.SetNormalizedPosition(c.set);
        EXPECT_NEAR(s.left(), c.left, 1e-3);
        EXPECT_NEAR(s.offset(), c.offset, 1e-3);
        EXPECT_NEAR(s.scroll.normalizedPosition().x, std::clamp(c.set.x, 0.f, 1.f), 1e-4);
        EXPECT_NEAR(s.scroll.normalizedPosition().y, std::clamp(c.set.y, 0.f, 1.f), 1e-4);
    }
    // Wheel up brings the top into view.
    s.scroll.SetNormalizedPosition({0.5f, 0.5f});
    s.d.Wheel({500, 500}, 1);
    EXPECT_NEAR(s.offset(), 350 - s.scroll.scrollSensitivity, 1e-3);
}

TEST(WidgetScrollView, ScrollToBottomShowsRowsAddedInTheSameFrame) {
    ScrollScene s({400, 0});
    auto& layout = s.content.AddComponent<VerticalLayout>();
    layout.spacing = 4;
    layout.childForceExpandHeight = false;
    s.content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    int rows = 0;
    // Returns the last row added, or null when n is 0; the loop below dereferences it, so a batch
    // needs at least one row. The counter runs on across batches and keeps the names distinct.
    auto addRows = [&](int n) {
        GameObject* last = nullptr;
        for (int i = 0; i < n; ++i) {
            last = &s.ui.world.CreateObject("row" + std::to_string(rows++), &s.content);
            last->AddComponent<Image>();
            last->AddComponent<LayoutElement>().preferredHeight = 50;
        }
        return last;
    };
    // The first batch is 3 * 50 + 2 * 4 = 158 high and fits in the view of 300; the later ones
    // make the content overflow.
    for (int batch : {3, 20, 1}) {
        GameObject* last = addRows(batch);
        s.scroll.ScrollToBottom();
        // Read before any frame has run, so ScrollToBottom itself must have laid out the new rows.
        const Rect r = WidgetWorld::WorldRect(*last), v = s.view();
        EXPECT_GE(r.y, v.y - 1e-3) << rows << " rows";
        EXPECT_LE(r.yMax(), v.yMax() + 1e-3) << rows << " rows";
        EXPECT_NEAR(r.height, 50, 1e-3);
        s.d.Frames(1);
        // Compared exactly: the frame must not shift the row even slightly.
        EXPECT_EQ(WidgetWorld::WorldRect(*last).y, r.y) << "the frame's own layout agrees";
    }
    EXPECT_NEAR(WidgetWorld::WorldRect(s.content).height, 24 * 50 + 23 * 4, 1e-3);
    EXPECT_NEAR(s.scroll.verticalNormalizedPosition(), 0, 1e-4);
}
