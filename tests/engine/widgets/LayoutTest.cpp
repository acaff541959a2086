/*
 * Checks where rows, columns and fitted boxes put their children, and which sizes they report
 * upwards. The tests share a 400 x 600 panel, hang layout groups and sized children on it, run a
 * frame and compare world rects with numbers worked out by hand. World y grows upwards, so a
 * column is followed from its top edge down, subtracting heights and spacing. The text bubble is
 * the exception: its expected height comes from a separate text layout, and it is also measured
 * straight after a forced rebuild, before the next frame.
 */
#include <string>
#include <vector>

#include "WidgetFixture.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/widgets/ContentSizeFitter.hpp"
#include "engine/widgets/HorizontalLayout.hpp"
#include "engine/widgets/LayoutElement.hpp"
#include "engine/widgets/VerticalLayout.hpp"

using namespace eng;
using namespace eng::testwidgets;

namespace {

// Gives the child its wishes through a LayoutElement, not through its rect; the group decides what
// it gets. Callers fetch the element again to add a minimum, a flexible share or ignoreLayout.
GameObject& Child(World& world, GameObject& parent, const std::string& name, float prefW,
                  float prefH) {
    auto& go = world.CreateObject(name, &parent);
    auto& e = go.AddComponent<LayoutElement>();
    e.preferredWidth = prefW;
    e.preferredHeight = prefH;
    return go;
}

}  // namespace

// A 400 x 600 panel: x 100..500, y 200..800.
class WidgetLayout : public ::testing::Test {
protected:
    // Declared first because the layer and the panel below are created through it.
    WidgetWorld ui;
    GameObject& layer = ui.Layer("layer", 0);
    GameObject& panel = ui.Box("panel", layer, 300, 500, 400, 600);
    Rect R(const GameObject& go) const { return WidgetWorld::WorldRect(go); }
};

TEST_F(WidgetLayout, ColumnWithPaddingAndSpacingSkipsInactiveAndIgnoredChildren) {
    auto& layout = panel.AddComponent<VerticalLayout>();
    // The order is left, right, top, bottom: children start at x 100 + 10 and y 800 - 30, and are
    // 400 - 10 - 20 = 370 wide.
    layout.padding = {10, 20, 30, 40};
    layout.spacing = 5;
    layout.childForceExpandHeight = false;
    auto& a = Child(ui.world, panel, "a", 100, 50);
    auto& b = Child(ui.world, panel, "b", 100, 70);
    auto& c = Child(ui.world, panel, "c", 100, 60);
    auto& d = Child(ui.world, panel, "d", 100, 60);
    auto& e = Child(ui.world, panel, "e", 100, 40);
    b.SetActive(false);
    d.GetComponent<LayoutElement>()->ignoreLayout = true;
    // Taken before the first layout, so that any move of the ignored child shows.
    const Rect dBefore = R(d);
    ui.driver.Frames(1);

    // The tops are chained: a starts at 770, c at 770 - 50 - 5 = 715 and e at 715 - 60 - 5 = 650.
    // Neither b nor d takes up height or a gap. The width is 370 although the children prefer 100,
    // because the column stretches them across.
    struct Expect {
        const GameObject* go;
        float x, top, width, height;
    } expected[] = {
        {&a, 110, 770, 370, 50},
        {&c, 110, 715, 370, 60},
        {&e, 110, 650, 370, 40},
    };
    for (const auto& x : expected) {
        const Rect r = R(*x.go);
        EXPECT_NEAR(r.x, x.x, 1e-3) << x.go->name();
        EXPECT_NEAR(r.yMax(), x.top, 1e-3) << x.go->name();
        EXPECT_NEAR(r.width, x.width, 1e-3) << x.go->name();
        EXPECT_NEAR(r.height, x.height, 1e-3) << x.go->name();
    }
    EXPECT_EQ(R(d).y, dBefore.y) << "ignored";
    EXPECT_EQ(R(d).x, dBefore.x) << "ignored";
    // Axis 1 is the vertical one. The sum is top padding, the three children that count with two
    // gaps between them, then bottom padding: 230.
    const AxisSizes h = LayoutSystem::SizesOf(panel, 1);
    EXPECT_NEAR(h.preferred, 30 + 50 + 5 + 60 + 5 + 40 + 40, 1e-3);

    // Activating b makes room for it.
    b.SetActive(true);
    ui.driver.Frames(1);
    // b takes the place c had, and c moves down by b's height of 70 and one gap.
    EXPECT_NEAR(R(b).yMax(), 715, 1e-3);
    EXPECT_NEAR(R(c).yMax(), 715 - 70 - 5, 1e-3);
}

TEST_F(WidgetLayout, ChildAlignmentPlacesTheColumnAndChildrenOfTheirOwnWidth) {
    auto& layout = panel.AddComponent<VerticalLayout>();
    layout.padding = {10, 20, 30, 40};
    layout.spacing = 5;
    // Widths now come from the children's own rects, which is why each is given a width of 100
    // there. Heights are still set by the column, so a becomes 50 high, not the 10 of its box.
    layout.controlChildWidth = false;
    layout.childForceExpandHeight = false;
    auto& a = ui.Box("a", panel, 0, 0, 100, 10);
    a.AddComponent<LayoutElement>().preferredHeight = 50;
    Child(ui.world, panel, "b", 0, 60).rectTransform()->SetSizeDelta({100, 0});
    Child(ui.world, panel, "c", 0, 40).rectTransform()->SetSizeDelta({100, 0});
    // The column is 50 + 60 + 40 + 2 x 5 = 160 high in 600 - 70 of inner space.
    struct Case {
        ChildAlignment align;
        float top, left;  // of the first child
    } cases[] = {
        {ChildAlignment::UpperLeft, 770, 110},
        {ChildAlignment::MiddleCenter, 800 - 30 - 370 * 0.5f, 100 + 10 + 270 * 0.5f},
        {ChildAlignment::LowerRight, 240 + 160, 480 - 100},
    };
    for (const auto& c : cases) {
        layout.childAlignment = c.align;
        ui.driver.Frames(1);
        EXPECT_NEAR(R(a).yMax(), c.top, 1e-3) << int(c.align);
        EXPECT_NEAR(R(a).x, c.left, 1e-3) << int(c.align);
        EXPECT_NEAR(R(a).width, 100, 1e-3) << "keeps its own width";
    }
}

TEST_F(WidgetLayout, RowSharesSurplusByFlexibleSizeAndShrinksTowardsMinSizes) {
    auto& row = ui.Box("row", panel, 300, 500, 400, 80);
    auto& layout = row.AddComponent<HorizontalLayout>();
    layout.spacing = 10;
    layout.childForceExpandWidth = false;
    auto& x = Child(ui.world, row, "x", 100, 20);
    x.GetComponent<LayoutElement>()->minWidth = 50;
    auto& y = Child(ui.world, row, "y", 50, 20);
    y.GetComponent<LayoutElement>()->flexibleWidth = 1;
    auto& z = Child(ui.world, row, "z", 50, 20);
    z.GetComponent<LayoutElement>()->flexibleWidth = 3;
    // Two gaps take 20 from the row's width. At 400 the children share 380: their preferred 200
    // plus 180, split 1 to 3 between y and z. At 150 they share 130, which lies 80 above the
    // minimum total of 50 on the way to 200, so each child gets 80 / 150 of the distance from its
    // minimum to its preferred width: about 76.7, 26.7 and 26.7.
    struct Case {
        float rowWidth;
        float widths[3];
    } cases[] = {
        {400, {100, 50 + 45, 50 + 135}},  // 180 to spare: 45 per flexible unit
        {220, {100, 50, 50}},             // exactly the preferred sizes
        {150,
         {50 + 50 * 80 / 150.f, 50 * 80 / 150.f, 50 * 80 / 150.f}},  // between min and preferred
    };
    for (const auto& c : cases) {
        row.rectTransform()->SetSize({c.rowWidth, 80});
        ui.driver.Frames(1);
        // Read again for each case, because resizing the row also moves its left edge.
        float left = R(row).x;
        const GameObject* kids[] = {&x, &y, &z};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(R(*kids[i]).width, c.widths[i], 1e-3) << c.rowWidth << " #" << i;
            EXPECT_NEAR(R(*kids[i]).x, left, 1e-3) << c.rowWidth << " #" << i;
            EXPECT_NEAR(R(*kids[i]).height, 80, 1e-3) << "force expanded across";
            left += c.widths[i] + 10;
        }
    }
}

TEST_F(WidgetLayout, FittedBubbleGrowsWithItsWrappedChineseText) {
    ASSERT_TRUE(LoadFont());
    // A chat bubble: fixed width, padded column, height fitted; its top edge stays put.
    auto& bubble = ui.Box("bubble", panel, 300, 700, 300, 10);
    bubble.rectTransform()->SetPivot({0.5f, 1.f});
    bubble.rectTransform()->SetPosition({300, 780, 0});
    auto& layout = bubble.AddComponent<VerticalLayout>();
    layout.padding = {10, 10, 10, 10};
    layout.childForceExpandHeight = false;
    bubble.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    auto& textObj = ui.world.CreateObject("text", &bubble);
    auto& label = textObj.AddComponent<Label>();
    label.fontSize = 24;

    // Wraps the text at 280, the bubble's 300 less 10 of padding on each side, and adds the 20 of
    // vertical padding. The rect's height can stay 0 because only the preferred height is used.
    auto expectedHeight = [&](const std::string& text) {
        TextSettings s;
        s.font = Fonts::Default();
        s.fontSize = 24;
        s.rect = TextRect{0, 0, 280, 0};
        return TextLayout::Build(text, s).preferredHeight + 20;
    };
    const std::string texts[] = {
        "你好",
        "这是一条很长的消息，用来检查聊天气泡会不会随着文字自动换行而变高。",
        "这是一条更长的消息：第一句话说完了，第二句话还在继续，第三句话让它再多占几行，最后以一个句"
        "号结束。",
    };
    // The texts must stay ordered from short to long, since each bubble has to be higher than the
    // one before.
    float lastHeight = 0;
    for (const auto& t : texts) {
        label.SetText(t);
        // The rebuild is asked for on the label, yet the bubble above it has to have its new
        // height on the next line.
        LayoutSystem::ForceRebuild(textObj);  // the same frame, from the label up
        const Rect r = R(bubble);
        EXPECT_NEAR(r.height, expectedHeight(t), 1e-3) << t;
        EXPECT_GT(r.height, lastHeight) << t;
        EXPECT_NEAR(r.yMax(), 780, 1e-3) << "grows downwards";
        EXPECT_NEAR(R(textObj).width, 280, 1e-3);
        EXPECT_NEAR(R(textObj).height, r.height - 20, 1e-3);
        lastHeight = r.height;
        // Runs after the checks above, so they cannot pass thanks to the frame's own layout.
        ui.driver.Frames(1);
        EXPECT_NEAR(R(bubble).height, r.height, 1e-3) << "the frame's layout agrees";
    }
    EXPECT_GE(label.layout().lines.size(), 3u);

    // Fitting the width too: a short text makes a narrow bubble.
    bubble.GetComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    label.SetText("好的");
    ui.driver.Frames(1);
    EXPECT_NEAR(R(bubble).width, label.preferredWidth() + 20, 1e-3);
    EXPECT_LT(R(bubble).width, 100);
}

TEST_F(WidgetLayout, NestedGroupsReportTheirContentsToTheGroupAbove) {
    // A fitted list of rows; each row: a 40 x 40 icon and a column of two 30-high lines.
    auto& list = ui.Box("list", panel, 300, 700, 400, 10);
    list.rectTransform()->SetPivot({0.5f, 1.f});
    auto& col = list.AddComponent<VerticalLayout>();
    col.spacing = 2;
    col.childForceExpandHeight = false;
    list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        auto& row = ui.world.CreateObject("row" + std::to_string(i), &list);
        auto& h = row.AddComponent<HorizontalLayout>();
        h.padding = {4, 4, 4, 4};
        h.childForceExpandWidth = false;
        h.childForceExpandHeight = false;
        Child(ui.world, row, "icon", 40, 40);
        auto& lines = ui.world.CreateObject("lines", &row);
        auto& v = lines.AddComponent<VerticalLayout>();
        // Without this the 200 wide check on the column further down would fail.
        v.childForceExpandWidth = false;  // else the column would claim the row's spare width
        v.childForceExpandHeight = false;
        Child(ui.world, lines, "l1", 200, 30);
        Child(ui.world, lines, "l2", 150, 30).SetActive(i != 1);  // row1 has one line
    }
    ui.driver.Frames(1);
    // Two lines make 60, more than the icon's 40, and 8 of padding gives 68. In row1 the single
    // line of 30 is lower than the icon, so the icon sets the height: 48.
    const float rowH[] = {68, 40 + 8, 68};
    float top = R(list).yMax();
    for (int i = 0; i < 3; ++i) {
        auto* row = list.child(size_t(i));
        EXPECT_NEAR(R(*row).height, rowH[i], 1e-3) << i;
        EXPECT_NEAR(R(*row).yMax(), top, 1e-3) << i;
        EXPECT_NEAR(R(*row->Find("lines")).width, 200, 1e-3) << "its widest line";
        EXPECT_NEAR(R(*row->Find("lines")).x, R(*row).x + 4 + 40, 1e-3);
        top -= rowH[i] + 2;
    }
    // Three rows and two gaps of 2 make 188.
    EXPECT_NEAR(R(list).height, 68 + 48 + 68 + 4, 1e-3);
}
