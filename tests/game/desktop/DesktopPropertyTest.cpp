/*
 * Checks how two PropertySetting records compare, then drives the property dialog with simulated
 * clicks. The comparison cases change one of two otherwise equal records and ask both comparisons
 * in both directions. The dialog tests open the dialog from an icon's menu, press its toggles,
 * drop-downs and buttons, and then look at the record the icon holds. That record is shared
 * between icon and dialog, so a test can watch whether a press reached it or stayed in the dialog
 * until a save. The Apply button's enabled state serves throughout as the sign of an unsaved
 * change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DesktopScene.hpp"
#include "engine/core/Log.hpp"
#include "game/desktop/PropertySetting.hpp"

using namespace gametest;
using game::App;
using game::ColorMode;
using game::CompatibilityMode;
using game::PropertySetting;

namespace {

// ---- the two comparisons ---------------------------------------------------------------------

struct CompareCase {
    const char* name;
    // May be null, which leaves both records at their defaults.
    std::function<void(PropertySetting&)> both;    // applied to both records
    // Has to be callable, because the test runs it without a null check; a case that changes
    // nothing passes an empty lambda.
    std::function<void(PropertySetting&)> second;  // applied to the second only
    // The two results differ when only a drop-down value differs. IsEqual ignores that value while
    // its box is off and counts it while the box is on; IsLevel4Equal does the reverse. A
    // difference in a box itself makes both false.
    bool equal, level4Equal;
};

// GoogleTest finds this overload by argument lookup and prints the case name on failure; without
// it the struct would be shown as raw bytes.
void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopSettingsCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(DesktopSettingsCompare, IsEqualAndIsLevel4Equal) {
    const CompareCase& c = GetParam();
    PropertySetting a, b;
    if (c.both) c.both(a), c.both(b);
    c.second(b);
    // Copies taken before the comparisons, so that the last two expectations can notice a
    // comparison that writes to an operand.
    const PropertySetting a0 = a, b0 = b;
    EXPECT_EQ(a.IsEqual(b), c.equal);
    // Asked again with the operands swapped, since the answer must not depend on which record is
    // the caller.
    EXPECT_EQ(b.IsEqual(a), c.equal);
    EXPECT_EQ(a.IsLevel4Equal(b), c.level4Equal);
    EXPECT_EQ(b.IsLevel4Equal(a), c.level4Equal);
    EXPECT_EQ(a.compatMode, a0.compatMode);
    EXPECT_EQ(b.IsIccMode, b0.IsIccMode);
}

// The generator at the end turns each case name into part of the test name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopSettingsCompare,
    ::testing::Values(
        CompareCase{"CompatModeWithBoxOff", nullptr,
                    [](PropertySetting& s) { s.compatMode = CompatibilityMode::windosXP; }, true,
                    false},
        CompareCase{"CompatModeWithBoxOn", [](PropertySetting& s) { s.IsCompatibility = true; },
                    [](PropertySetting& s) { s.compatMode = CompatibilityMode::windos10; }, false,
                    true},
        CompareCase{"ColorModeWithBoxOn", [](PropertySetting& s) { s.IsColorMode = true; },
                    [](PropertySetting& s) { s.colorMode = ColorMode::_16Bit; }, false, true},
        CompareCase{"ColorModeWithBoxOff", nullptr,
                    [](PropertySetting& s) { s.colorMode = ColorMode::_16Bit; }, true, false},
        CompareCase{"CompatBox", nullptr, [](PropertySetting& s) { s.IsCompatibility = true; },
                    false, false},
        CompareCase{"IccAlone", nullptr, [](PropertySetting& s) { s.IsIccMode = true; }, false,
                    false},
        CompareCase{"AdminAlone", nullptr, [](PropertySetting& s) { s.IsRunByAdmin = true; }, false,
                    false},
        CompareCase{"AllOnSame",
                    [](PropertySetting& s) {
                        // Both records get the same seven flags and the same mode, so this case
                        // shows that neither comparison finds a difference where there is none.
                        s.IsCompatibility = s.IsColorMode = s.IsLowResolution =
                            s.IsfullScreenOptim = s.IsRunByAdmin = s.IsReResgister = s.IsIccMode =
                                true;
                        s.compatMode = CompatibilityMode::windos97;
                    },
                    [](PropertySetting&) {}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the dialog --------------------------------------------------------------------------

struct DialogScene : DesktopScene {
    // The base class builds the desktop in its constructor, so parts is already filled when these
    // members are initialised. They run in declaration order, which puts icon 0 in the column
    // before icon 1.
    game::Property* dialog = parts.property;
    App* a = Icon(0);
    App* b = Icon(1);

    // Opens the dialog through the icon menu, as a player does.
    void Open(App* app) {
        // The menu button's screen point is worked out only after the right click has opened the
        // menu, so the two clicks must stay separate statements in this order.
        driver.Click(At(app), eng::PointerButton::Right);
        driver.Click(At(parts.menu->openPropertyButton.get()));
    }
    void Press(const eng::Component* control) { driver.Click(At(control)); }
    bool ApplyOn() const { return dialog->ApplyButton->interactable(); }
};

TEST(DesktopPropertyDialog, ShowsTheRecordAndCountsOnlyRealChanges) {
    DialogScene s;
    // The fields are written straight into the icon's record before the dialog opens, so
    // everything the controls show must come from the import. The colour mode is set while its box
    // stays off.
    auto& r = *s.a->proertySetting;
    r.IsCompatibility = true;
    r.compatMode = CompatibilityMode::windos7;
    r.colorMode = ColorMode::_16Bit;
    r.IsRunByAdmin = r.IsIccMode = true;
    s.Open(s.a);
    ASSERT_TRUE(s.DialogOpen());
    EXPECT_EQ(s.dialog->setting, s.a->proertySetting) << "the record itself";
    EXPECT_TRUE(s.dialog->CompToggle->isOn());
    // The value is an index into the option list: Windos 95 is 0, 97 is 1, XP is 2, Visit is 3,
    // and Windos 7 is 4.
    EXPECT_EQ(s.dialog->ComDropDown->value(), 4);
    EXPECT_EQ(s.dialog->ComDropDown->captionLabel()->text(), "Windos 7");
    EXPECT_FALSE(s.dialog->ColorModeToggle->isOn());
    // The second colour entry is shown although its box is off, so the import does not skip the
    // value of an unticked box.
    EXPECT_EQ(s.dialog->ColorModeDropDown->value(), 1);
    EXPECT_TRUE(s.dialog->RunByAdminToggle->isOn());
    EXPECT_TRUE(s.dialog->ICCModeToggle->isOn());
    EXPECT_FALSE(s.dialog->lowResolutionToggle->isOn());
    EXPECT_FALSE(s.ApplyOn()) << "the import is no change";

    s.Press(s.dialog->lowResolutionToggle.get());
    EXPECT_TRUE(s.ApplyOn());
    // This second press takes the toggle back to the recorded state, yet Apply stays enabled:
    // being touched is what counts, not a difference from the record.
    s.Press(s.dialog->lowResolutionToggle.get());
    EXPECT_TRUE(s.ApplyOn()) << "a change undone by hand still counts";
    EXPECT_FALSE(r.IsLowResolution);

    s.Press(s.dialog->fullScreenOptimToggle.get());
    s.Press(s.dialog->ApplyButton.get());
    EXPECT_TRUE(r.IsfullScreenOptim) << "Apply saves at once";
    EXPECT_TRUE(s.DialogOpen());
    EXPECT_FALSE(s.ApplyOn());
    s.Press(s.dialog->ApplyButton.get());  // disabled: nothing happens

    // A drop-down stays usable while its box is off.
    s.Press(s.dialog->ColorModeDropDown.get());
    // The list must be expanded before an item can be clicked, so the test stops here if it is
    // not.
    ASSERT_TRUE(s.dialog->ColorModeDropDown->IsExpanded());
    s.driver.Click(s.driver.ScreenPointOf(*s.dialog->ColorModeDropDown->item(0)));
    EXPECT_TRUE(s.ApplyOn());
    s.Press(s.dialog->ComDropDown.get());
    // Item 3 is Windos Visit, so the selection moves from 4 to 3 and the record should end as
    // windosVisit.
    s.driver.Click(s.driver.ScreenPointOf(*s.dialog->ComDropDown->item(3)));
    s.Press(s.dialog->DecideButton.get());
    EXPECT_FALSE(s.DialogOpen());
    EXPECT_EQ(r.colorMode, ColorMode::_8Bit);
    EXPECT_EQ(r.compatMode, CompatibilityMode::windosVisit);
    // Saving writes into the existing record instead of putting a new one into the icon, which
    // also keeps the reference r valid.
    EXPECT_EQ(s.a->proertySetting.get(), &r);
    EXPECT_FALSE(s.b->proertySetting->IsfullScreenOptim) << "every icon has its own record";
}

// One button under one wiring, with what it should do to the record and the window. The level 4
// wiring exchanges the effects: OK and Apply close without saving, while Cancel saves and leaves
// the dialog open.
struct WiringCase {
    const char* name;
    bool level4;
    const char* button;  // "ok", "cancel", "apply"
    bool saves, staysOpen;
};

void PrintTo(const WiringCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopPropertyWiring : public ::testing::TestWithParam<WiringCase> {};

TEST_P(DesktopPropertyWiring, ButtonsSaveAndClose) {
    const WiringCase& c = GetParam();
    DialogScene s;
    // The wiring is switched before the dialog opens, so this also shows that opening does not
    // restore the normal handlers.
    if (c.level4) s.dialog->SettingButtonForLevel4();
    s.Open(s.a);
    s.Press(s.dialog->CompToggle.get());
    ASSERT_TRUE(s.ApplyOn());
    const std::string which = c.button;
    // Any string other than "ok" and "cancel" selects Apply.
    s.Press(which == "ok"       ? s.dialog->DecideButton.get()
            : which == "cancel" ? s.dialog->CancelButton.get()
                                : s.dialog->ApplyButton.get());
    EXPECT_EQ(s.a->proertySetting->IsCompatibility, c.saves);
    EXPECT_EQ(s.DialogOpen(), c.staysOpen);

    // Opening it again shows what the icon holds.
    s.Open(s.a);
    // The record started with the box off and one press turned it on, so the toggle shows on
    // exactly when the button saved. In the cases that stay open, this reopens a dialog that is
    // still showing.
    EXPECT_EQ(s.dialog->CompToggle->isOn(), c.saves);
    if (c.level4) {
        s.dialog->SettingButton();  // the normal wiring comes back, with no handler left over
        s.Press(s.dialog->CompToggle.get());
        s.Press(s.dialog->DecideButton.get());
        // The press flips what was just shown. For Level4Cancel the record holds true, the toggle
        // goes off, and OK saves false.
        EXPECT_EQ(s.a->proertySetting->IsCompatibility, !c.saves);
        EXPECT_FALSE(s.DialogOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopPropertyWiring,
                         ::testing::Values(WiringCase{"Ok", false, "ok", true, false},
                                           WiringCase{"Cancel", false, "cancel", false, false},
                                           WiringCase{"Apply", false, "apply", true, true},
                                           WiringCase{"Level4Ok", true, "ok", false, false},
                                           WiringCase{"Level4Cancel", true, "cancel", true, true},
                                           WiringCase{"Level4Apply", true, "apply", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopPropertyDialog, EditsWhateverRecordTheIconHolds) {
    DialogScene s;
    // A level puts its own record into the icon: the dialog edits that record.
    auto levelRecord = std::make_shared<PropertySetting>();
    // Replaced before the dialog opens, because opening is when the dialog takes the icon's
    // record.
    s.a->proertySetting = levelRecord;
    s.Open(s.a);
    s.Press(s.dialog->ReResgisterToggle.get());
    s.Press(s.dialog->DecideButton.get());
    EXPECT_TRUE(levelRecord->IsReResgister);
    EXPECT_EQ(s.a->proertySetting, levelRecord);

    // Showing a record from code is no change either.
    s.Open(s.a);
    s.Press(s.dialog->CompToggle.get());
    ASSERT_TRUE(s.ApplyOn());
    auto other = std::make_shared<PropertySetting>();
    other->IsCompatibility = true;
    // Importing over a pending change drops that change and turns Apply off again, and the dialog
    // now holds the other record.
    s.dialog->ImportSetting(other);
    EXPECT_FALSE(s.ApplyOn());
    EXPECT_EQ(s.dialog->setting, other);
    s.Press(s.dialog->CancelButton.get());

    // Opening another icon while open drops the unsaved change.
    s.Open(s.a);
    s.Press(s.dialog->RunByAdminToggle.get());
    // The admin toggle is still unsaved on the first icon here; opening the second icon imports
    // its record, where the flag is off.
    s.Open(s.b);
    EXPECT_EQ(s.dialog->nowApplication.get(), s.b);
    EXPECT_FALSE(s.dialog->RunByAdminToggle->isOn());
    // The title joins the icon's caption from the catalogue, here that of id 1, with a fixed
    // suffix.
    EXPECT_EQ(s.dialog->titleText->text(), "浏览器 属性");
    // OK now saves for the second icon, so neither record may pick up the abandoned tick.
    s.Press(s.dialog->DecideButton.get());
    EXPECT_FALSE(levelRecord->IsRunByAdmin);
    EXPECT_FALSE(s.b->proertySetting->IsRunByAdmin);
}

TEST(DesktopPropertyDialog, LabelsAndSavingWithoutAnIcon) {
    DesktopScene s;
    game::Property* dialog = s.parts.property;
    EXPECT_FALSE(s.DialogOpen()) << "created hidden";
    // The sizes are asserted first because the loop below indexes both lists with one counter.
    ASSERT_EQ(dialog->textList.size(), dialog->textStringList.size());
    ASSERT_EQ(dialog->textList.size(), 7u);
    for (size_t i = 0; i < dialog->textList.size(); ++i)
        EXPECT_EQ(dialog->textList[i]->text(), dialog->textStringList[i]);
    EXPECT_EQ(dialog->textList[0]->text(), "以兼容模式运行这个程序");
    EXPECT_EQ(dialog->textList[0]->gameObject().parent(), &dialog->CompToggle->gameObject());
    EXPECT_EQ(dialog->textList[6]->gameObject().parent(), &dialog->ICCModeToggle->gameObject());

    // A level disguises the labels for a while, then writes the dialog's own texts back.
    const std::vector<std::string> own = dialog->textStringList;
    dialog->SetLabelTexts({"甲", "乙"});
    EXPECT_EQ(dialog->textList[0]->text(), "甲");
    EXPECT_EQ(dialog->textList[1]->text(), "乙");
    EXPECT_EQ(dialog->textList[2]->text(), own[2]) << "a shorter list leaves the other labels";
    // Ten strings for seven labels: the last three have no label to go to.
    dialog->SetLabelTexts(std::vector<std::string>(own.size() + 3, "丙"));
    EXPECT_EQ(dialog->textList[6]->text(), "丙") << "a longer one stops at the last label";
    dialog->SetLabelTexts(dialog->textStringList);
    for (size_t i = 0; i < dialog->textList.size(); ++i)
        EXPECT_EQ(dialog->textList[i]->text(), own[i]);
    EXPECT_EQ(dialog->textStringList, own) << "the dialog's own texts are never changed";

    // Emptied first, so that the message can only come from the save below. No icon was created
    // and the dialog was never opened, so there is no record to write to and the call reports that
    // instead.
    eng::Log::Clear();
    dialog->SaveSetting();
    EXPECT_TRUE(eng::Log::Contains("未选定Application便打开了property页面。"));
}

}  // namespace
