// Level 4's own rules in the real game scene: the link that works once, the hint, the timings of
// the computer change, the tampered property dialog and its restoration, the three-stage check
// under the reversed rule, the launch guard and the statistics.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/levels/Level4Scene.hpp"

using game::ColorMode;
using game::CompatibilityMode;
using game::Level4;
using game::PropertySetting;
using leveltest::kStrangerId;
using leveltest::Level4Scene;
using leveltest::View;

using leveltest::ExpectNumberRow;

// Plays the chat as a player would up to the link, then mixes real clicks with direct calls of the
// level's handler. The handler is called by hand where no click could reach it: for link names the
// chat does not hold, and after the whole sequence is over. The counts at the end cover the entire
// run, so a replay started by an earlier call would still show there.
TEST(Level4Virus, TheLinkPlaysTheVirusSegmentOnceAndTheHintFollowsTheLinksSegment) {
    Level4Scene s;
    Level4& level = *s.level4();
    EXPECT_NE(s.parts.explorer->GetTiebaController()->titleText->text().find("黄金版"),
              std::string::npos)
        << "forum thread 3 is on view";
    // Another level's link, the name without its ending, a name in capitals and an empty one: a
    // link name has to match exactly, case included.
    for (const char* other : {"aoe2", "beachHead2000Virus", "AOE2VIRUS", ""})
        level.OnHyperLinkClick(other);
    // Gives a wrongly started segment a second of game time to put up its bubble; counted straight
    // after the calls, zero bubbles would prove little.
    s.d.Seconds(1.0);
    EXPECT_EQ(s.BubblesOf(409, kStrangerId), 0) << "other links play nothing";

    s.ChatUntilTheVirusLink();
    // The warning about the executable: half a second after the link's segment, beside the chat.
    ASSERT_TRUE(s.RunUntil([&] { return s.SegmentEnd(Level4::kLinkSegment) >= 0; }, 10.0));
    // The recorded moment of the segment's end, not the moment the wait noticed it, so the half
    // second below is measured from the event itself.
    const double linkEnd = s.SegmentEnd(Level4::kLinkSegment);
    const std::string hint = "检测到可执行文件，此文件类型可能产生危害。";
    ASSERT_TRUE(s.RunUntil([&] { return s.PetSays() == hint; }, 2.0));
    // The tolerance leaves room for the frame step: a hint seen between 0.47 s and 0.53 s after
    // the segment's end passes.
    EXPECT_NEAR(s.world.time() - linkEnd, 0.5, 0.03);
    s.ExpectPetClear("the executable warning, with the game's link on view");
    EXPECT_EQ(s.Farm(), nullptr) << "the link's segment installs nothing";

    s.ClickTheVirusLink();
    // Long enough for the first click to take effect and short enough that the virus's segment has
    // not ended, so the next click meets a segment that is still running.
    s.d.Seconds(0.3);
    s.ClickTheVirusLink();  // a second click, while the segment plays
    ASSERT_TRUE(s.RunUntil([&] { return s.SegmentEnd(Level4::kVirusSegment) >= 0; }, 15.0));
    EXPECT_EQ(s.Farm(), nullptr) << "nothing is installed by the link itself";
    // The computer change takes two seconds from the segment's end, so three seconds put the next
    // call after the install and after the black screen.
    s.d.Seconds(3.0);
    level.OnHyperLinkClick(Level4::kVirusLink);  // and once everything is over
    // Time for a wrongly repeated segment to play and for a second install to follow it. Without
    // this wait the counts below would be taken before a replay could raise them.
    s.d.Seconds(8.0);
    EXPECT_EQ(s.SegmentEndCount(Level4::kVirusSegment), 1);
    EXPECT_EQ(s.BubblesOf(409, kStrangerId), 1) << "the virus's segment played once";
    EXPECT_EQ(s.IconCount(Level4::kGameAppId), 1);
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    // Only the ends of segments 8 and 9 start something: the pet spoke once.
    EXPECT_EQ(s.CountSound("PetMessage"), 1u);
}

// Starts from the handler instead of the chat, and measures both steps from the end of the virus's
// segment: the black screen with the install at +1 s, the clear desktop at +2 s. The state is read
// at the black moment and again once it clears, since the labels must outlast the black screen.
TEST(Level4Virus, TheComputerChangesOneSecondAfterTheSegmentAndClearsOneSecondLater) {
    Level4Scene s;
    Level4& level = *s.level4();
    // A copy taken before the change, used below as the reference for both the kept texts and the
    // dialog's own list.
    const auto captions = game::DesktopLayout::PropertyCaptions();
    ASSERT_EQ(s.LabelTexts(), captions) << "the dialog starts with its own labels";
    level.OnHyperLinkClick(Level4::kVirusLink);
    ASSERT_TRUE(s.RunUntil([&] { return s.SegmentEnd(Level4::kVirusSegment) >= 0; }, 15.0));
    const double ended = s.SegmentEnd(Level4::kVirusSegment);
    EXPECT_FALSE(s.ScreenBlack());

    // The farm's icon is null until it is installed, so the first step at which it exists is the
    // moment of the install.
    ASSERT_TRUE(s.RunUntil([&] { return s.Farm() != nullptr; }, 2.0));
    EXPECT_NEAR(s.world.time() - ended, 1.0, 0.03);
    EXPECT_TRUE(s.ScreenBlack()) << "the icon arrives on a black screen";
    EXPECT_TRUE(level.canvas->enabled());
    // The black screen takes every click, anywhere.
    for (glm::vec2 p : {glm::vec2(2.f, 2.f), glm::vec2(960.f, 540.f), glm::vec2(1918.f, 1078.f)}) {
        // Asks for the topmost object under the point, near two opposite corners and at the centre
        // of a 1920 x 1080 screen. It must belong to the black layer, otherwise icons could still
        // be clicked through the dark.
        const eng::GameObject* top = s.d.TopAt(p);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->IsChildOf(&level.blackBackGroundCanvas->gameObject())) << top->path();
    }
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    // Compares the pointers, not the values. Other tests here write through the app's record and
    // read the level's, which works only while both are the same object.
    EXPECT_EQ(s.Farm()->proertySetting, level.startSetting) << "the level's record itself";
    EXPECT_EQ(s.warn().appName->text(), "农庄帝国");
    EXPECT_EQ(s.LabelTexts(), level.propertyTextReplaceList) << "the labels are replaced";
    // The level has to copy the captions before it replaces the labels; copied afterwards, this
    // list would hold the replaced texts.
    EXPECT_EQ(level.CorrectPropertyTextList, captions) << "the dialog's own texts are kept";
    EXPECT_EQ(s.dialog().textStringList, captions) << "and the dialog's list is untouched";

    ASSERT_TRUE(s.RunUntil([&] { return !s.ScreenBlack(); }, 2.0));
    // Counted from the segment's end again: one second of waiting and one second of black make 2.0
    // s.
    EXPECT_NEAR(s.world.time() - ended, 2.0, 0.03);
    EXPECT_FALSE(level.canvas->enabled());
    EXPECT_FALSE(level.blackBackGroundCanvas->enabled());
    s.d.Frames(1);
    EXPECT_TRUE(s.Reachable(s.Farm()->gameObject(), s.d.ScreenPointOf(s.Farm()->gameObject())))
        << "the desktop takes clicks again";
    EXPECT_EQ(s.LabelTexts(), level.propertyTextReplaceList) << "the labels stay changed";
}

// One button of the changed dialog with what pressing it must do: whether the edits reach the
// record, and whether the dialog remains on screen.
struct WiringCase {
    const char* name;
    const char* button;  // "ok", "cancel", "apply"
    bool saves, staysOpen;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// report, where it would otherwise dump the struct's raw bytes.
void PrintTo(const WiringCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no state of its own: the test builds its scene itself, and the fixture just carries the
// parameter.
class Level4Dialog : public ::testing::TestWithParam<WiringCase> {};

// Edits two settings in the farm's dialog, presses the button under test and compares the record
// with a copy from before. Then it completes the level and repeats an edit on another app with OK,
// so that a button still wired the changed way fails here even if the labels are right again.
TEST_P(Level4Dialog, AfterTheChangeOnlyCancelSavesAndCompletionPutsItRight) {
    const WiringCase& c = GetParam();
    Level4Scene s;
    s.ChangeTheComputerNow();
    game::Property& dialog = s.dialog();
    // A copy, because a save writes into the very record it is taken from; a reference would
    // compare the record with itself.
    const PropertySetting before = *s.level4()->startSetting;

    s.OpenFarmDialog();
    s.SetToggle(*dialog.CompToggle, !before.IsCompatibility);
    // Picks the other of two colour depths: 1 - 0 gives 1 and 1 - 1 gives 0. With the flipped
    // toggle above, both fields differ from the record whatever it started with, so a save cannot
    // go unnoticed.
    s.Choose(*dialog.ColorModeDropDown, 1 - int(before.colorMode));
    const std::string which = c.button;
    s.ClickOn(which == "ok"       ? *dialog.DecideButton
              : which == "cancel" ? *dialog.CancelButton
                                  : *dialog.ApplyButton);
    const PropertySetting& record = *s.level4()->startSetting;
    // Changed must equal expected for both fields, so a button that saves just one of them fails
    // too.
    EXPECT_EQ(record.IsCompatibility != before.IsCompatibility, c.saves);
    EXPECT_EQ(record.colorMode != before.colorMode, c.saves);
    EXPECT_EQ(s.LayerShown(dialog), c.staysOpen);
    // A save must fill the record in place; an app given a new one would drift apart from the
    // level's.
    EXPECT_EQ(s.Farm()->proertySetting, s.level4()->startSetting);

    // The completion gives the dialog its own labels and buttons back.
    s.level4()->OnCompleteLevel();
    s.d.Frames(2);
    EXPECT_EQ(s.LabelTexts(), game::DesktopLayout::PropertyCaptions());
    // The chat's app does not belong to the level, so its icon can be relied on after the
    // completion.
    game::App* chat = s.Icon(0);
    ASSERT_NE(chat, nullptr);
    const bool was = chat->proertySetting->IsRunByAdmin;
    s.TripleClick(*chat);
    ASSERT_TRUE(s.LayerShown(dialog));
    s.d.Frames(1);
    s.ClickOn(*dialog.RunByAdminToggle);
    s.ClickOn(*dialog.DecideButton);
    EXPECT_EQ(chat->proertySetting->IsRunByAdmin, !was) << "OK saves again";
    EXPECT_FALSE(s.LayerShown(dialog));
}

// The last argument turns the case's name into the test's suffix, and GoogleTest accepts just
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Buttons, Level4Dialog,
                         ::testing::Values(WiringCase{"OkClosesWithoutSaving", "ok", false, false},
                                           WiringCase{"CancelSavesAndStays", "cancel", true, true},
                                           WiringCase{"ApplyClosesWithoutSaving", "apply", false,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Launches the farm once per case in a fresh scene, with both the answer and the player's record
// set by hand, and tells the stages apart by which warning comes up. The reversed rule means that
// a value is compared while its box is off: the depth counts with the colour box empty and is
// ignored with it ticked.
TEST(Level4Check, CompatibilityThenOptimisationThenTheReversedRule) {
    // The shipped answer, written out: compatibility on (any system), the colour box off with
    // 16 bits, 640 x 480 kept, the full-screen box ticked.
    PropertySetting correct;
    correct.IsCompatibility = true;
    correct.compatMode = CompatibilityMode::windos95;
    correct.colorMode = ColorMode::_16Bit;
    correct.IsLowResolution = true;
    correct.IsfullScreenOptim = true;
    // Changes a copy of the answer, so a case differs from it in just the fields its lambda names.
    auto with = [&](auto change) {
        PropertySetting p = correct;
        change(p);
        return p;
    };
    // The answer is part of the case because the last two need a different one to reach the other
    // side of the reversed rule.
    struct Case {
        const char* what;
        PropertySetting correct, player;
        int warning;  // -1: the game runs
    } cases[] = {
        {"the answer", correct, correct, -1},
        {"compatibility on: any system", correct,
         with([](PropertySetting& p) { p.compatMode = CompatibilityMode::windos10; }), -1},
        {"compatibility off", correct, with([](PropertySetting& p) { p.IsCompatibility = false; }),
         Level4::kWarnCompatibility},
        {"compatibility off and everything else wrong too", correct, with([](PropertySetting& p) {
             // Wrong at every stage at once. The compatibility warning must win, which fixes that
             // stage as the first.
             p.IsCompatibility = p.IsfullScreenOptim = false;
             p.IsIccMode = true;
         }),
         Level4::kWarnCompatibility},
        {"optimisation box left empty", correct, with([](PropertySetting& p) {
             // The depth is wrong here as well, yet the second stage has to answer before the
             // third looks at it.
             p.IsfullScreenOptim = false;
             p.colorMode = ColorMode::_8Bit;
         }),
         Level4::kWarnFullScreenOptim},
        {"colour box off: its depth counts", correct,
         with([](PropertySetting& p) { p.colorMode = ColorMode::_8Bit; }), Level4::kWarnReversed},
        {"colour box ticked", correct, with([](PropertySetting& p) { p.IsColorMode = true; }),
         Level4::kWarnReversed},
        {"640 x 480 taken off", correct,
         with([](PropertySetting& p) { p.IsLowResolution = false; }), Level4::kWarnReversed},
        {"a box no one needs", correct, with([](PropertySetting& p) { p.IsReResgister = true; }),
         Level4::kWarnReversed},
        {"both colour boxes on: the depth does not count",
         with([](PropertySetting& p) { p.IsColorMode = true; }), with([](PropertySetting& p) {
             // The depths differ, 16 bits against 8, but both boxes are ticked, so the reversed
             // rule skips them and the game runs.
             p.IsColorMode = true;
             p.colorMode = ColorMode::_8Bit;
         }),
         -1},
        {"compatibility off on both: the systems must match",
         with([](PropertySetting& p) { p.IsCompatibility = false; }), with([](PropertySetting& p) {
             // Off matches off, so the first stage lets this through. With the box off the systems
             // are then compared, windos95 against windosXP, and the third stage refuses.
             p.IsCompatibility = false;
             p.compatMode = CompatibilityMode::windosXP;
         }),
         Level4::kWarnReversed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Level4Scene s;
        Level4& level = *s.level4();
        level.CorrectSetting = c.correct;
        s.ChangeTheComputerNow();
        ASSERT_NE(s.Farm(), nullptr);
        *s.Farm()->proertySetting = c.player;
        const bool runs = c.warning < 0;
        s.Farm()->OnLaunchInvoke();
        // The warning's text and icon are already chosen at this point, well before the dialog
        // appears, so they can be read while it is still hidden.
        s.d.Seconds(0.55);  // just past the check
        if (!runs) {
            EXPECT_EQ(s.warn().warnText->text(), s.WarnText(c.warning));
            EXPECT_EQ(s.warn().warnIcon->sprite,
                      level.warnSo->WarnDatas.at(size_t(c.warning)).WarnIcon);
        }
        // Brings the total to 3.05 s, past the 2.7 s at which a failed launch shows its warning.
        s.d.Seconds(2.5);
        EXPECT_EQ(s.WarnUp(), !runs);
        EXPECT_EQ(s.Shown(level.successImage.get()), runs);
    }
}

// Follows one level through a failed launch, its acknowledgement and a successful one, and calls
// launch again at the three moments when it must be ignored: during the run, while the warning
// waits and after the success. Between the failure and the success the guard has to open again, or
// the level could not be finished.
TEST(Level4Launch, LevelTwosSequenceOneRoutineAtATimeAndNoRelaunchAfterASuccess) {
    Level4Scene s;
    Level4& level = *s.level4();
    s.ChangeTheComputerNow();
    game::App& app = *s.Farm();
    const View start = s.view();
    // The level may have routines of its own running, so the launch is counted against this number
    // and not against zero.
    const size_t idle = level.RunningRoutineCount();

    app.OnLaunchInvoke();
    app.OnLaunchInvoke();
    const double launched = s.world.time();
    EXPECT_EQ(level.RunningRoutineCount(), idle + 1) << "two launches, one routine";
    // Half the height is a view magnified twice. Were the second call to run as well, it could
    // halve the height again to a quarter.
    EXPECT_EQ(s.view().halfHeight, start.halfHeight * 0.5f) << "magnified once";
    ASSERT_TRUE(s.RunUntil([&] { return s.view().halfHeight == 2.f * start.halfHeight; }, 2.0));
    EXPECT_NEAR(s.world.time() - launched, 1.7, 0.03) << "level 2's steps";
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 1.5));
    EXPECT_NEAR(s.world.time() - launched, 2.7, 0.03);
    app.OnLaunchInvoke();  // while the failure screen waits
    // Longer than the 2.7 s a launch needs to reach its warning, so a second run would have
    // sounded by now.
    s.d.Seconds(3.0);
    EXPECT_EQ(s.CountSound("Warn"), 1u);

    s.ClickOn(*s.warn().button);
    // The view must match exactly: a small leftover would grow with later launches.
    EXPECT_EQ(s.view(), start) << "the acknowledgement puts the camera back";
    EXPECT_FALSE(level.blackBackGroundCanvas->enabled());
    EXPECT_FALSE(level.canvas->enabled());
    *app.proertySetting = level.CorrectSetting;
    // This launch has to be accepted, since the acknowledgement ended the failed run.
    app.OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 5.0));
    EXPECT_EQ(s.view(), start);

    app.OnLaunchInvoke();
    // The rows appear 3.5 s after a launch, so four seconds would show a second run as extra rows
    // and a second victory sound.
    s.d.Seconds(4.0);
    EXPECT_EQ(s.Rows().size(), 5u) << "no second run after the success";
    EXPECT_EQ(s.CountSound("Victory"), 1u);
}

// Makes two acknowledged failures, waits to a chosen moment and then succeeds, so that the time
// and error rows have exact values. The random rows are checked by range and by picture.
TEST(Level4Statistics, TimeErrorsAndThreeInfectionRowsWithTheSamePicture) {
    Level4Scene s;
    Level4& level = *s.level4();
    s.ChangeTheComputerNow();
    game::App& app = *s.Farm();
    for (int failure = 0; failure < 2; ++failure) {
        app.OnLaunchInvoke();
        ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 3.5));
        s.ClickOn(*s.warn().button);
    }
    // Launched 95.0 s into the level: the rows come 3.5 s later, at 98.5 s.
    s.RunUntil([] { return false; }, 95.0 - s.world.time());
    *app.proertySetting = level.CorrectSetting;
    // The record was corrected just before, so this third launch succeeds and must not add to the
    // error count.
    app.OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.Rows().size() == 5; }, 4.0));

    const auto rows = s.Rows();
    // 98.5 s is 1 minute and 38.5 seconds; the half second is dropped, not rounded up.
    EXPECT_EQ(rows[0], "耗费了   1分钟38秒") << "the time since the level began, chat included";
    EXPECT_EQ(rows[1], "弹出了   2次报错");
    for (size_t k = 2; k < 5; ++k)
        ExpectNumberRow(rows[k], "感染了   ", "%的文件", 4, 14);

    const auto& icons = leveltest::Level4Content().contentIcons;
    const auto& shown = s.plate().contentRectTrans->gameObject().children();
    ASSERT_EQ(shown.size(), 5u);
    // Positions in the level's icon list, row by row: the three infection rows share icon 4, and
    // icons 2 and 3 are not shown.
    const size_t expected[] = {0, 1, 4, 4, 4};
    for (size_t k = 0; k < 5; ++k) {
        const eng::SpritePtr& sprite =
            shown[k]->GetComponent<game::CompleteContent>()->Icon->sprite;
        ASSERT_TRUE(sprite) << k;
        EXPECT_EQ(sprite->name, icons[expected[k]].sprite->name) << "row " << k;
    }
}

// A single run proves nothing when its three numbers happen to agree, so up to six are tried and
// one difference is enough.
TEST(Level4Statistics, EachInfectionRowDrawsItsOwnNumber) {
    // Three rows from one draw would always agree; over a few completions they must not.
    bool differ = false;
    for (int run = 0; run < 6 && !differ; ++run) {
        Level4Scene s;
        // Fixed seeds, 1000 to 1005, make the outcome repeatable. Seeding comes before the launch
        // so that the draws for the rows depend on it.
        s.world.random().Seed(uint32_t(1000 + run));
        s.ChangeTheComputerNow();
        *s.Farm()->proertySetting = s.level4()->CorrectSetting;
        s.Farm()->OnLaunchInvoke();
        ASSERT_TRUE(s.RunUntil([&] { return s.Rows().size() == 5; }, 4.0));
        const auto rows = s.Rows();
        // Two comparisons are enough: 7, 7, 9 differs in the second pair, and when both pairs
        // agree the three rows are equal.
        differ = rows[2] != rows[3] || rows[3] != rows[4];
    }
    EXPECT_TRUE(differ);
}
