// Widgets and keys: Esc folds an open drop-down list before anything opened earlier hears it,
// and once folded the list no longer takes Esc. The slider follows a press and a drag.

#include <vector>

#include "WidgetFixture.hpp"
#include "engine/widgets/Dropdown.hpp"
#include "engine/widgets/Slider.hpp"

using namespace eng;
using namespace eng::testwidgets;

TEST(WidgetKeys, EscFoldsAnOpenDropDownFirstAndThenPassesOn) {
    WidgetWorld ui;
    LoadFont();
    GameObject& layer = ui.Layer("dialog", 0);
    GameObject& box = ui.Box("dd", layer, 500, 700, 300, 40);
    auto& dd = box.AddComponent<Dropdown>();
    dd.SetCaptionLabel(&ui.TextIn(box, ""));
    dd.SetOptions({"甲", "乙"});
    int dialogHeard = 0;  // the dialog that holds the drop-down, opened before it
    // Added before the list is opened, yet the first Esc has to leave the count at 0. So the open
    // list must be asked first, even though this handler was registered earlier.
    ui.driver.events().AddKeyHandler([&](const KeyEvent& e) {
        if (e.key == Key::Escape) ++dialogHeard;
        return true;
    });
    ui.driver.Frames(1);
    ui.driver.Click({500, 700});
    ASSERT_TRUE(dd.IsExpanded());
    ui.driver.PressKey(Key::Escape);
    EXPECT_FALSE(dd.IsExpanded());
    EXPECT_EQ(dialogHeard, 0) << "the list took the key";
    // The second press shows that folding also ends the list's claim on the key: a list that still
    // took it would leave the count at 0.
    ui.driver.PressKey(Key::Escape);
    EXPECT_EQ(dialogHeard, 1) << "folded, the list no longer answers";
}

TEST(WidgetSlider, APressSetsTheValueWhereItLandsAndADragFollows) {
    WidgetWorld ui;
    GameObject& layer = ui.Layer("popup", 0);
    GameObject& track = ui.Box("track", layer, 600, 500, 400, 30);  // x 400 .. 800
    GameObject& handle = ui.Box("handle", track, 0, 0, 10, 30);
    auto& slider = track.AddComponent<Slider>();
    slider.SetHandle(handle.rectTransform());
    std::vector<float> told;
    slider.onValueChanged.Add(Delegate<float>([&](float v) { told.push_back(v); }));
    ui.driver.Frames(1);
    struct Case {
        float x;
        float value;
    };
    // On the track the value is (x - 400) / 400, so 500 gives 0.25 and 800 gives 1. The press at
    // 300 misses the track and has to stay last, after the one at 800, because the check below the
    // loop expects the 1 to survive it.
    for (const Case& c : {Case{500, 0.25f}, Case{800, 1.f}, Case{300, 0.f}}) {
        ui.driver.Click({c.x, 500});
        if (c.x >= 400) {
            EXPECT_NEAR(slider.value(), c.value, 0.01f) << c.x;
            EXPECT_NEAR(handle.transform().position().x, 400 + 400 * c.value, 1.f)
                << "the handle stands at the value";
        }
    }
    EXPECT_NEAR(slider.value(), 1.f, 0.01f) << "a press beside the track is not on the slider";
    ui.driver.Drag({800, 500}, {300, 500});
    EXPECT_NEAR(slider.value(), 0.f, 0.01f) << "a drag past the end stops at the end";
    // Only the growth of the list matters here, since the number of reports made during the drag
    // is not fixed by this test.
    const size_t before = told.size();
    slider.SetValue(0.f);
    EXPECT_EQ(told.size(), before) << "setting the value it has says nothing";
}
