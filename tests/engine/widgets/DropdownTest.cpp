/*
 * Follows a drop-down from its closed caption through the open list to the value it reports. The
 * scene places it in a low layer, with a box of a much higher layer where the list will hang, and
 * collects the values sent to onValueChanged in `reported`. Tests open the list by a click or by
 * Show, choose or dismiss with the driver, and then compare the value, the caption and `reported`,
 * which shows which changes notify and which stay silent.
 */
#include <vector>

#include "WidgetFixture.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/Dropdown.hpp"

using namespace eng;
using namespace eng::testwidgets;

namespace {

// dialog (order 0): the drop-down at (500, 700) and a button far away; popup (order 1000): a box
// right where the open list hangs.
struct DropdownScene {
    WidgetWorld ui;
    TestDriver& d = ui.driver;
    GameObject& dialog = ui.Layer("dialog", 0);
    GameObject& ddObj = ui.Box("dd", dialog, 500, 700, 300, 40);
    GameObject& underObj = ui.Box("under", dialog, 1500, 300, 200, 80);
    GameObject& popup = ui.Layer("popup", 1000);
    // Covers x 300 to 700 and y 540 to 660, just below the drop-down, whose bottom edge is at 680.
    GameObject& cover = ui.Box("cover", popup, 500, 600, 400, 120);
    Dropdown& dd = ddObj.AddComponent<Dropdown>();
    Button& under = underObj.AddComponent<Button>();
    std::vector<int> reported;
    int underClicks = 0;
    glm::vec2 onDropdown{500, 700}, onUnder{1500, 300};

    DropdownScene() {
        LoadFont();
        dd.SetCaptionLabel(&ui.TextIn(ddObj, ""));
        // Set before the listener is attached, so `reported` starts empty; the first option
        // becomes the value and the caption.
        dd.SetOptions({"甲", "乙", "丙"});
        dd.onValueChanged += Delegate<int>([this](int v) { reported.push_back(v); });
        under.onClick.AddListener(Delegate<>([this] { ++underClicks; }));
        d.Frames(1);
    }
    // The item is dereferenced, so the list must be open. The point is worked out at each call, as
    // the list can open elsewhere or be scrolled.
    glm::vec2 onItem(int i) { return d.ScreenPointOf(*dd.item(i)); }
};

}  // namespace

TEST(WidgetDropdown, ListOpensAboveOtherLayersAndAnOptionClickChoosesIt) {
    DropdownScene s;
    EXPECT_EQ(s.d.Text("dialog/dd/ddText"), "甲");
    s.d.Click(s.onDropdown);
    ASSERT_TRUE(s.dd.IsExpanded());
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(s.dd.item(i), nullptr);
        EXPECT_EQ(s.d.Text(s.dd.item(i)->path() + "/Label"), s.dd.options()[size_t(i)]);
        EXPECT_EQ(s.dd.item(i)->Find("Check") != nullptr, i == 0) << "the chosen option is marked";
    }
    // The list hangs over the popup layer's box and takes the hit.
    const glm::vec2 item1 = s.onItem(1);
    // 680 is the drop-down's bottom edge, 700 less half its height of 40, so the option lies below
    // it.
    EXPECT_LT(item1.y, 680.f);
    // Hits are listed from the top down: the option comes before the box, although that box is in
    // a layer of order 1000.
    EXPECT_EQ(s.d.HitNames(item1).front(), "Item 1");
    EXPECT_EQ(s.d.HitNames(item1).back(), "cover");

    s.d.Click(s.onItem(2));
    EXPECT_FALSE(s.dd.IsExpanded());
    EXPECT_EQ(s.dd.value(), 2);
    EXPECT_EQ(s.d.Text("dialog/dd/ddText"), "丙");
    // IsExpanded turns false at once, but the list object is looked for after one more frame.
    s.d.Frames(1);
    EXPECT_EQ(s.ddObj.Find("Dropdown List"), nullptr) << "the list is gone";

    // Choosing the option already chosen closes the list and reports nothing.
    s.d.Click(s.onDropdown);
    ASSERT_TRUE(s.dd.IsExpanded());
    s.d.Click(s.onItem(2));
    EXPECT_FALSE(s.dd.IsExpanded());
    EXPECT_EQ(s.reported, (std::vector<int>{2}));
}

TEST(WidgetDropdown, APressOutsideTheListClosesItWithoutChangingAnything) {
    DropdownScene s;
    // Set silently, so `reported` can stay empty to the end of the test and 1 is the value to be
    // kept.
    s.dd.SetValueWithoutNotify(1);
    s.d.Click(s.onDropdown);
    ASSERT_TRUE(s.dd.IsExpanded());
    s.d.Click(s.onUnder);  // on a button under the blocker
    EXPECT_FALSE(s.dd.IsExpanded());
    EXPECT_EQ(s.underClicks, 0) << "the closing press does not reach what lies under the list";
    s.d.Click(s.onUnder);
    EXPECT_EQ(s.underClicks, 1);

    s.d.Click(s.onDropdown);
    // The blocker takes this click, so it closes the list and doesn't also reach the drop-down,
    // which would open it again.
    s.d.Click(s.onDropdown);  // the drop-down itself is under the blocker too
    EXPECT_FALSE(s.dd.IsExpanded());
    s.d.Click(s.onDropdown);
    s.d.Wheel(s.onUnder, 1.f);
    EXPECT_TRUE(s.dd.IsExpanded()) << "the wheel does not close it";
    // The list is still open from before the wheel; an option needs press and release on it, like
    // a button.
    s.d.Press(s.onItem(0));
    s.d.Release(s.onUnder);  // pressed on an option, released elsewhere: not chosen
    EXPECT_TRUE(s.dd.IsExpanded());
    EXPECT_EQ(s.dd.value(), 1);
    EXPECT_TRUE(s.reported.empty());
}

TEST(WidgetDropdown, ValueChangesFromCode) {
    DropdownScene s;
    s.dd.SetValue(0);  // already chosen
    s.dd.SetValueWithoutNotify(2);
    EXPECT_EQ(s.d.Text("dialog/dd/ddText"), "丙");
    s.dd.SetValue(1);
    // Empties the log, so the message looked for below must come from the call with 7.
    Log::Clear();
    s.dd.SetValue(7);
    // 7 is clamped to the last index, 2, and this counts as a change from 1, so it is reported.
    EXPECT_EQ(s.dd.value(), 2);
    EXPECT_TRUE(Log::Contains("dropdown 'dialog/dd': option 7 is out of range 0..2"));
    s.dd.SetOptions({"一", "二"});  // the value no longer exists: clamped silently
    EXPECT_EQ(s.dd.value(), 1);
    EXPECT_EQ(s.d.Text("dialog/dd/ddText"), "二");
    s.dd.ClearOptions();
    EXPECT_EQ(s.d.Text("dialog/dd/ddText"), "");
    s.dd.Show();
    EXPECT_FALSE(s.dd.IsExpanded()) << "nothing to choose from";
    // The calls with 1 and 7 notify, the latter as 2. Setting the value already held, the silent
    // setter, and the clamp from 2 to 1 by the shorter options add nothing.
    EXPECT_EQ(s.reported, (std::vector<int>{1, 2}));
}

TEST(WidgetDropdown, ListOpensUpwardsWithoutRoomBelowAndScrollsWhenLong) {
    DropdownScene s;
    // The drop-down now covers y 40 to 80, which leaves 40 units below it, so the list opens from
    // its top edge at 80.
    s.ddObj.rectTransform()->SetPosition({500, 60, 0});
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i)
        many.push_back("选项" + std::to_string(i));
    s.dd.SetOptions(many);
    s.dd.maxVisibleItems = 5;
    // With five rows in view, option 12 would be out of sight in a list that opened at its start.
    s.dd.SetValueWithoutNotify(12);
    s.dd.Show();
    ASSERT_TRUE(s.dd.IsExpanded());
    const Rect list = WidgetWorld::WorldRect(*s.dd.list());
    EXPECT_NEAR(list.y, 80.f, 1e-3) << "its bottom edge on the drop-down's top edge";
    EXPECT_NEAR(list.height, 5 * s.dd.itemHeight + 2 * s.dd.listPadding, 1e-3);
    // The chosen option is scrolled into view and can be chosen.
    const Rect chosen = WidgetWorld::WorldRect(*s.dd.item(12));
    EXPECT_GE(chosen.y, list.y);
    EXPECT_LE(chosen.yMax(), list.yMax());
    s.d.Click(s.onItem(12));
    EXPECT_FALSE(s.dd.IsExpanded());
    // Option 12 was already the value, so choosing it closes the list without a report.
    EXPECT_TRUE(s.reported.empty());
}
