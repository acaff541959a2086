// Level 5's own rules in the real game scene: the link that works once, the hint, the virus's
// timetable and what it changes, the check and its one warning, the launch with its texts, the
// failure without a hint, the statistics and the restoration at completion.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/levels/Level5Scene.hpp"

using game::CompatibilityMode;
using game::Level5;
using game::PropertySetting;
using leveltest::kFakeFriendId;
using leveltest::Level5Scene;

namespace {

// Fills in the two fields that level 5's check compares and leaves the others at their defaults.
PropertySetting Setting(bool compatibility, CompatibilityMode mode) {
    PropertySetting p;
    p.IsCompatibility = compatibility;
    p.compatMode = mode;
    return p;
}

// Compared character by character with what the pet says after the install, so it has to stay
// exactly as the game has it.
const char* kRemark =
    "噺鮟裝哋遊戱浍洎憅炪哯茬適里！叒击戓癙摽狆楗妸姒矗帹咑閞，祐楗戓萇洝妸姒蹍閞婇啴。";

}  // namespace

using leveltest::ExpectNumberRow;

// Plays up to the link by chat, then follows the spreading from the end of the virus's segment:
// nothing at +0 s, black with everything changed at +1 s, sound and clear screen at +3 s, the
// remark gone after +6 s. The pictures are taken before, at the end of the segment and during the
// black, so a change that comes too early is caught as well.
TEST(Level5Virus, TheLinkWorksOnceAndTheVirusSpreadsOnItsTimetable) {
    Level5Scene s;
    Level5& level = *s.level5();
    EXPECT_EQ(s.ForumTitle(), s.PostTitle(3)) << "the level opens forum thread 3";
    // The wrong names include the right one without its ending and in capitals. If one of them
    // were accepted, the link would be used up or the game installed before the real click.
    for (const char* other : {"beachHead2000", "aoe2Virus", "BEACHHEAD2000VIRUS", ""})
        level.OnHyperLinkClick(other);

    // The warning about the executable: half a second after the link's segment, by the chat.
    ASSERT_TRUE(s.RunUntil([&] { return s.SegmentEnd(Level5::kLinkSegment) >= 0; }, 20.0));
    const double linkEnd = s.SegmentEnd(Level5::kLinkSegment);
    ASSERT_TRUE(s.RunUntil(
        [&] { return s.PetSays() == "检测到可执行文件，此文件类型可能产生危害。"; }, 2.0));
    EXPECT_NEAR(s.world.time() - linkEnd, 0.5, 0.03);
    s.ExpectPetClear("the executable warning, with the game's link on view");
    EXPECT_EQ(s.Beach(), nullptr) << "other links play nothing";

    // Taken before the click. The list holds the desktop's icons in order and the pet's picture
    // last.
    const std::vector<eng::SpritePtr> own = s.Pictures();
    s.ClickTheVirusLink();
    s.d.Seconds(0.3);
    s.ClickTheVirusLink();  // a second click while its segment plays
    ASSERT_TRUE(s.RunUntil([&] { return s.SegmentEnd(Level5::kVirusSegment) >= 0; }, 15.0));
    // The later times are all measured from here, so the length of the segment does not matter.
    const double ended = s.SegmentEnd(Level5::kVirusSegment);
    EXPECT_EQ(s.Beach(), nullptr) << "the link installs nothing itself";
    EXPECT_EQ(s.Pictures(), own);

    // One second on: black, the game installed, everything infected.
    ASSERT_TRUE(s.RunUntil([&] { return s.Beach() != nullptr; }, 2.0));
    EXPECT_NEAR(s.world.time() - ended, 1.0, 0.03);
    EXPECT_TRUE(s.ScreenBlack());
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    const std::vector<eng::SpritePtr> infected = s.Pictures();
    // The list grows by exactly one, the new game; the pet stays last, so the loop below checks it
    // together with the icons.
    ASSERT_EQ(infected.size(), own.size() + 1) << "the game's icon joined the desktop";
    for (size_t i = 0; i < infected.size(); ++i)
        EXPECT_EQ(infected[i], level.VirusSprite) << "picture " << i;
    // Without this a missing picture would pass the loop, since an empty sprite equals an empty
    // sprite.
    ASSERT_TRUE(level.VirusSprite);
    EXPECT_EQ(s.LabelTexts(), level.propertyTextReplaceList);
    EXPECT_EQ(level.CorrectPropertyTextList, game::DesktopLayout::PropertyCaptions());
    EXPECT_EQ(s.warn().appIcon->sprite, level.VirusSprite);
    EXPECT_EQ(s.warn().appName->text(), "锟斤拷锟斤拷2000 烫烫");
    EXPECT_EQ(s.ForumTitle(), s.PostTitle(4)) << "the forum turns to thread 4";
    // The time is -1 until the sound has been asked for, so a negative value means it has not
    // played during the black.
    EXPECT_LT(s.SoundTime("Dangerous"), 0.0);

    // Two seconds later: the sound, the desktop again, and the garbled remark over the game.
    ASSERT_TRUE(s.RunUntil([&] { return !s.ScreenBlack(); }, 3.0));
    // One second of waiting and two of black make 3.0 s from the segment's end.
    EXPECT_NEAR(s.world.time() - ended, 3.0, 0.03);
    EXPECT_NEAR(s.SoundTime("Dangerous") - ended, 3.0, 0.03);
    s.d.Frames(1);
    EXPECT_EQ(s.PetSays(), kRemark);
    // Right beside the game's icon.
    s.ExpectPetClear("the garbled install remark");
    s.ExpectPetBeside(s.Beach()->gameObject(), 20.f, "the garbled install remark");
    EXPECT_TRUE(s.RunUntil([&] { return s.PetHidden(); }, 4.5)) << "gone after three seconds";
    // The remark comes up at about 3.0 s and stays three seconds, so it may not be gone before 6.0
    // s.
    EXPECT_GT(s.world.time() - ended, 6.0);

    s.d.Seconds(3.0);
    level.OnHyperLinkClick(Level5::kVirusLink);  // once everything is over
    // Leaves room for a segment and a spreading started by the late call; a repeat would raise the
    // three counts below.
    s.d.Seconds(8.0);
    EXPECT_EQ(s.SegmentEndCount(Level5::kVirusSegment), 1) << "the link worked once";
    EXPECT_EQ(s.IconCount(Level5::kGameAppId), 1);
    EXPECT_EQ(s.CountSound("Dangerous"), 1u);
}

// Runs one launch per case in a new scene with the answer and the player's record set directly.
// The cases part the two compared fields from the others: a wrong value in either one fails, and
// differences elsewhere do no harm.
TEST(Level5Check, CompatibilityAndItsModeAndNothingElseDecide) {
    // Right in the two fields that count, with the remaining boxes ticked and the depth set to 16
    // bits. If the check looked at one of those, this launch would fail.
    PropertySetting everythingElse = Setting(true, CompatibilityMode::windosXP);
    everythingElse.IsColorMode = everythingElse.IsLowResolution = true;
    everythingElse.IsfullScreenOptim = everythingElse.IsRunByAdmin = true;
    everythingElse.IsReResgister = everythingElse.IsIccMode = true;
    everythingElse.colorMode = game::ColorMode::_16Bit;
    struct Case {
        const char* what;
        PropertySetting correct, player;
        bool runs;
    } cases[] = {
        {"the right system", Setting(true, CompatibilityMode::windosXP),
         Setting(true, CompatibilityMode::windosXP), true},
        {"level 1's system", Setting(true, CompatibilityMode::windosXP),
         Setting(true, CompatibilityMode::windos97), false},
        {"compatibility off", Setting(true, CompatibilityMode::windosXP),
         Setting(false, CompatibilityMode::windosXP), false},
        {"every other field different", Setting(true, CompatibilityMode::windosXP), everythingElse,
         true},
        {"compatibility off is right, but the mode still counts",
         Setting(false, CompatibilityMode::windos95), Setting(false, CompatibilityMode::windos7),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Level5Scene s;
        Level5& level = *s.level5();
        // Set before the launch, because the check reads the level's answer and not the case's.
        level.CorrectSetting = c.correct;
        // Has to come before the next line: the game's icon does not exist until the virus has
        // installed it.
        s.SpreadTheVirusNow();
        *s.Beach()->proertySetting = c.player;
        s.Beach()->OnLaunchInvoke();
        // A launch reaches its warning at 2.2 s and its success picture at 1.2 s, so both outcomes
        // are settled after three seconds.
        s.d.Seconds(3.0);
        EXPECT_EQ(s.WarnUp(), !c.runs);
        EXPECT_EQ(s.Shown(level.successImage.get()), c.runs);
        if (!c.runs) {
            // The box of warning 4 under the game's garbled name and the virus's picture.
            EXPECT_EQ(s.warn().warnText->text(), s.Warning(Level5::kWarnNoRun).WarnText);
            EXPECT_EQ(s.warn().warnIcon->sprite, s.Warning(Level5::kWarnNoRun).WarnIcon);
            EXPECT_EQ(s.warn().appIcon->sprite, level.VirusSprite);
            EXPECT_EQ(s.warn().appName->text(), Level5::kGarbledName);
        }
    }
}

// Sets the values through the dialog by pointer and reads them from the app's record. Unlike level
// 4, the changed labels here leave the buttons as they were, so OK must still save.
TEST(Level5Dialog, SavesAsUsualUnderTheGarbledLabels) {
    Level5Scene s;
    s.SpreadTheVirusNow();
    ASSERT_EQ(s.LabelTexts(), s.level5()->propertyTextReplaceList);
    s.SetCompatibility(true, CompatibilityMode::windos7);
    EXPECT_TRUE(s.Beach()->proertySetting->IsCompatibility) << "OK saves";
    EXPECT_EQ(s.Beach()->proertySetting->compatMode, CompatibilityMode::windos7);
    EXPECT_EQ(s.dialog().iconImage->sprite, s.level5()->VirusSprite)
        << "the dialog shows the icon's picture: the virus";
}

// Times a failed launch and a successful one in the same level. The failed one goes black at once,
// flashes grey from 1.0 s to 1.2 s, warns at 2.2 s and gives its hint at 2.7 s. Launches are
// repeated during the run, at the warning and after the success, where they must have no effect.
TEST(Level5Launch, LevelOnesTimingsTheGarbledHintAndAFailureWithoutHint) {
    Level5Scene s;
    Level5& level = *s.level5();
    s.SpreadTheVirusNow();
    // The install remark lasts three seconds from the clear screen. Waiting four keeps it out of
    // the pet checks below.
    s.d.Seconds(4.0);  // the remark over the icon has gone
    game::App& app = *s.Beach();
    const size_t idle = level.RunningRoutineCount();
    // The pet has already spoken in this level, so its next messages are counted from this number.
    const size_t remarks = s.CountSound("PetMessage");

    app.OnLaunchInvoke();
    app.OnLaunchInvoke();
    const double launched = s.world.time();
    EXPECT_EQ(level.RunningRoutineCount(), idle + 1) << "two launches, one routine";
    EXPECT_TRUE(s.ScreenBlack()) << "black at once";
    // Read from the picture itself, so the flash is found as the moment the colour leaves this
    // value and the moment it returns.
    const glm::vec4 black = level.BlackScreenImage->color;
    ASSERT_TRUE(s.RunUntil([&] { return level.BlackScreenImage->color != black; }, 1.5));
    EXPECT_NEAR(s.world.time() - launched, 1.0, 0.03);
    EXPECT_EQ(level.BlackScreenImage->color, level.GrayColor) << "the grey flash";
    ASSERT_TRUE(s.RunUntil([&] { return level.BlackScreenImage->color == black; }, 0.5));
    EXPECT_NEAR(s.world.time() - launched, 1.2, 0.03);
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 1.5));
    EXPECT_NEAR(s.world.time() - launched, 2.2, 0.03);
    EXPECT_EQ(s.CountSound("Warn"), 1u);
    ASSERT_TRUE(s.RunUntil(
        [&] { return s.PetSays() == "铪铪，閞個琓笑，適里莈洧寲難解荅，沵哋珵垿竾莈洧囸瑺運垳。"; },
        1.0));
    EXPECT_NEAR(s.world.time() - launched, 2.7, 0.03);
    s.ExpectPetClear("the hint over the failure's warning");
    s.ExpectPetBeside(s.warn().gameObject(), 20.f, "the hint over the failure's warning");
    app.OnLaunchInvoke();  // while the failure screen waits
    // A launch warns within 2.2 s, so a second run would have sounded its warning by now.
    s.d.Seconds(4.0);
    EXPECT_EQ(s.CountSound("Warn"), 1u);

    s.ClickOn(*s.warn().button);
    EXPECT_FALSE(s.WarnUp());
    EXPECT_FALSE(level.canvas->enabled());
    EXPECT_TRUE(level.BlackScreenImage->enabled()) << "it stays on, with its layer off";
    s.d.Seconds(2.0);
    // One more than before the launch: the failure's own hint, and nothing for the click that
    // closes the warning.
    EXPECT_EQ(s.CountSound("PetMessage"), remarks + 1) << "the acknowledgement gives no hint";

    *app.proertySetting = level.CorrectSetting;
    // Accepted because the acknowledgement ended the failed run.
    app.OnLaunchInvoke();
    const double second = s.world.time();
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown(level.successImage.get()); }, 2.0));
    EXPECT_NEAR(s.world.time() - second, 1.2, 0.03);
    ASSERT_TRUE(s.RunUntil([&] { return !s.Rows().empty(); }, 2.0));
    EXPECT_NEAR(s.world.time() - second, 2.2, 0.03);
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 3.0));
    app.OnLaunchInvoke();
    // The rows arrive 2.2 s after a launch, so a second run would have added to the five by now.
    s.d.Seconds(4.0);
    EXPECT_EQ(s.Rows().size(), 5u) << "no second run after the success";
    EXPECT_EQ(s.CountSound("Victory"), 1u);
}

// Three acknowledged failures and a launch at a fixed time give the first two rows exact values;
// the other three are random and are checked by range.
TEST(Level5Statistics, TheGarbledRowsCountTheWholeLevelAndTheAcknowledgedErrors) {
    Level5Scene s;
    Level5& level = *s.level5();
    s.SpreadTheVirusNow();
    game::App& app = *s.Beach();
    // The warning is closed each time, both to let the next launch start and because the row
    // counts acknowledged errors.
    for (int failure = 0; failure < 3; ++failure) {
        app.OnLaunchInvoke();
        ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 3.0));
        s.ClickOn(*s.warn().button);
    }
    // Launched 68.0 s into the level: the rows come 2.2 s later, at 70.2 s.
    s.RunUntil([] { return false; }, 68.0 - s.world.time());
    *app.proertySetting = level.CorrectSetting;
    app.OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.Rows().size() == 5; }, 3.0));

    const auto rows = s.Rows();
    // 70.2 s is 1 minute and 10.2 seconds, shown without the fraction. The time spent before the
    // first launch is included.
    EXPECT_EQ(rows[0], "秏曊孒   1分钟10秒");
    EXPECT_EQ(rows[1], "弹炪孒   3佽蕔措");
    ExpectNumberRow(rows[2], "击蹆孒   ", "個敵亾", 120, 599);
    ExpectNumberRow(rows[3], "凗毇孒   ", "艘戰舰", 4, 19);
    ExpectNumberRow(rows[4], "憾媣孒   ", "%哋妏件", 5, 9);
    const auto& icons = leveltest::Level5Content().contentIcons;
    const auto& shown = s.plate().contentRectTrans->gameObject().children();
    ASSERT_EQ(shown.size(), 5u);
    // Row k shows icon k, with no icon shared as in level 4. The names are compared because
    // Level5Content loads the level file separately from the scene.
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(shown[k]->GetComponent<game::CompleteContent>()->Icon->sprite->name,
                  icons[k].sprite->name)
            << "row " << k;
}

// Infects the computer, wins, and leaves through the panel's button, comparing the pictures with
// those from before the virus. The check before the click matters as much as the one after it: the
// success itself must not restore anything.
TEST(Level5Complete, EveryPictureAndLabelComesBackBeforeTheNextLevel) {
    Level5Scene s;
    Level5& level = *s.level5();
    const std::vector<eng::SpritePtr> own = s.Pictures();  // chat, browser, the pet
    const eng::SpritePtr virus = level.VirusSprite;
    s.SpreadTheVirusNow();
    *s.Beach()->proertySetting = level.CorrectSetting;
    s.Beach()->OnLaunchInvoke();
    // Until the panel has faded in and takes clicks, a press on its button would not reach it.
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 4.0));
    for (const auto& picture : s.Pictures())
        ASSERT_EQ(picture, virus) << "infected up to the end";

    eng::Log::Clear();
    s.ClickOn(*s.plate().button);
    s.d.Frames(1);
    EXPECT_EQ(s.LabelTexts(), game::DesktopLayout::PropertyCaptions());
    EXPECT_EQ(s.Beach(), nullptr) << "level 5's game leaves the desktop with it";
    // The saved list has no entry for the game, so the two can be equal only when the game's icon
    // is gone and the rest are restored in the same order.
    EXPECT_EQ(s.Pictures(), own) << "the chat, the browser and the pet have their pictures back";
    // Guards the comparison above: had the pet worn the virus's picture from the start, equal
    // lists would not prove a restoration.
    EXPECT_NE(own.back(), virus);
}
