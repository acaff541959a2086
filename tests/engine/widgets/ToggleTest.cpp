/*
 * Checks that a toggle's value, its check mark and its change reports stay in step. The scene puts
 * a mark on a clickable box, records each reported value and runs a frame before the tests act.
 * They then change the toggle by clicks or by code and compare the whole record at the end, so an
 * extra report fails as surely as a lost one.
 */
#include <vector>

#include "WidgetFixture.hpp"
#include "engine/widgets/Toggle.hpp"

using namespace eng;
using namespace eng::testwidgets;

namespace {

struct ToggleScene {
    WidgetWorld ui;
    TestDriver& d = ui.driver;
    GameObject& layer = ui.Layer("layer", 0);
    GameObject& box = ui.Box("box", layer, 300, 300, 40, 40);
    GameObject& mark = ui.Box("mark", box, 300, 300, 24, 24);
    Toggle& toggle = box.AddComponent<Toggle>();
    std::vector<bool> reported;
    glm::vec2 on{300, 300};

    ToggleScene() {
        // The mark covers the point the tests click, so it must not take the pointer from the box
        // beneath.
        mark.GetComponent<Image>()->raycastTarget = false;
        toggle.SetCheckmark(mark.GetComponent<Image>());
        // Captures this, so the scene has to stay where it was built.
        toggle.onValueChanged += Delegate<bool>([this](bool v) { reported.push_back(v); });
        d.Frames(1);
    }
    bool markShown() const { return mark.GetComponent<Image>()->enabled(); }
};

}  // namespace

TEST(WidgetToggle, ClickingFlipsTheValueAndTheCheckMark) {
    ToggleScene s;
    EXPECT_FALSE(s.toggle.isOn());
    EXPECT_FALSE(s.markShown());
    s.d.Click(s.on);
    EXPECT_TRUE(s.toggle.isOn());
    EXPECT_TRUE(s.markShown());
    s.d.Click(s.on);
    EXPECT_FALSE(s.toggle.isOn());
    EXPECT_FALSE(s.markShown());
    s.d.Press(s.on);
    s.d.Release({900, 900});  // not a click
    s.toggle.SetInteractable(false);
    s.d.Click(s.on);
    EXPECT_FALSE(s.toggle.isOn());
    EXPECT_EQ(s.reported, (std::vector<bool>{true, false}));
}

TEST(WidgetToggle, ReportsOnlyRealChanges) {
    ToggleScene s;
    s.toggle.SetIsOn(false);  // already off
    s.toggle.SetIsOn(true);
    s.toggle.SetIsOn(true);  // already on
    // Turns the value off without a report. The click further down therefore turns it on again,
    // which makes the second true in the record.
    s.toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(s.markShown()) << "the check mark follows silent changes too";
    s.toggle.SetIsOn(false);  // already off, silently
    s.d.Click(s.on);
    EXPECT_EQ(s.reported, (std::vector<bool>{true, true}));
    EXPECT_TRUE(s.markShown());
}
