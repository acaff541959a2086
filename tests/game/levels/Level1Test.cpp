// Level 1's own rules in the real game scene: its hints, the installation, the check, the
// launch guard and the statistics.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/chat/ChatLayout.hpp"
#include "tests/game/levels/LevelScene.hpp"

using game::CompatibilityMode;
using game::Level1;
using game::PropertySetting;
using leveltest::LevelScene;
using leveltest::RealContent;

using leveltest::ExpectNumberRow;

namespace {

// Compared with the pet's words in full, so a change of the hint's text in the level has to be
// made here as well.
const char* kWelcome = "您好，我是您的智能助手!<br>您收到了一条信息，请点击蓝色的选项以回复！";
const char* kArchive = "检测到压缩文件，点击该文件的图标可自动解压并安装。";
const char* kInstalled =
    "新安装的游戏会自动出现在这里！双击或鼠标中键可以直接打开，右键或长按可以展开菜单。";

// Compares x and y to within half a unit and leaves z out, as only the place on the screen
// matters.
void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.5f) << what;
    EXPECT_NEAR(a.y, b.y, 0.5f) << what;
}

}  // namespace

TEST(Level1Hints, TheWelcomeShowsOnceBesideTheChatAndStaysTwentySeconds) {
    LevelScene s;
    game::ChatManager& chat = *s.parts.chat;
    // The reply choices appear when the segment is over, which makes them the sign for its end
    // here and in the tests below.
    ASSERT_TRUE(s.RunUntil([&] { return !s.Replies().empty(); }, 15.0));
    const double ended = s.world.time();
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.0));
    EXPECT_EQ(s.PetSays(), kWelcome);
    ExpectNear(s.PetAt(),
               game::DesktopManager::GetRectBottomRightPosition(*s.parts.chatWindow->ChatRectTrans),
               "at the chat window's bottom-right corner");
    s.ExpectPetClear("the welcome");
    // A delegate is found by its object and method together, so the two handlers of the same level
    // can be told apart: one is gone after its single use, the other stays for segment 1.
    EXPECT_FALSE(
        chat.OnMessageSegmentEnd.Contains(game::MessageDelegate(s.level(), &Level1::Welcome)))
        << "the welcome takes itself off";
    EXPECT_TRUE(
        chat.OnMessageSegmentEnd.Contains(game::MessageDelegate(s.level(), &Level1::OnMessageEnd)));

    // A condition that is never true just lets the time pass. The wait is counted from the
    // segment's end, so the time already spent waiting for the pet is taken off; the next 1.5 s
    // lead to 21 s.
    s.RunUntil([] { return false; }, ended + 19.5 - s.world.time());
    EXPECT_TRUE(s.PetShown()) << "still on view after 19.5 s";
    s.RunUntil([] { return false; }, 1.5);
    EXPECT_TRUE(s.PetHidden()) << "gone after 20 s and its fade";

    // Another segment end: no second welcome.
    const size_t spoken = s.CountSound("PetMessage");
    // Plays the opening segment a second time; the longer message list shows that it really ran
    // before the silence is judged.
    chat.StartShowMessageSegment(0, 0.f);
    ASSERT_TRUE(s.RunUntil(
        [&] { return s.parts.chatWindow->FindFriendObjectById(0)->MessageList.size() >= 6; },
        15.0));
    // Leaves time for a late hint to appear, as hints may come half a second after a segment ends.
    s.d.Seconds(1.0);
    EXPECT_EQ(s.CountSound("PetMessage"), spoken);
    EXPECT_TRUE(s.PetHidden());
}

TEST(Level1Hints, SegmentOneEndsWithTheArchiveHintAndAnyReplyHidesThePet) {
    LevelScene s;
    s.ChatUntilTheLink(0);
    // Counting the pet's sounds tells a new hint from one that is still on view.
    const size_t spoken = s.CountSound("PetMessage");
    ASSERT_TRUE(s.RunUntil([&] { return !s.Replies().empty(); }, 15.0)) << "segment 1 has ended";
    const double ended = s.world.time();
    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("PetMessage") > spoken; }, 1.0));
    EXPECT_NEAR(s.world.time() - ended, 0.5, 0.03) << "half a second after the segment";
    EXPECT_EQ(s.PetSays(), kArchive);
    s.ExpectPetClear("the archive hint, with the link and the reply on view");
    s.ExpectPetBeside(*s.parts.chatWindow->ChatRectTrans->gameObject().parent(), 0.f,
                      "the archive hint is by the chat");
    // The 3 s on view plus 0.6 s for the pet to go.
    s.d.Seconds(3.6);
    EXPECT_TRUE(s.PetHidden()) << "shown for 3 s";

    // A hint about the desktop goes as well when the player answers in the chat.
    s.InstallTheGame();
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.0));
    EXPECT_EQ(s.PetSays(), kInstalled);
    // The reply offered after segment 1 is still open, because installing the game does not answer
    // it.
    ASSERT_EQ(s.Replies().size(), 1u);
    s.ClickOn(*s.Replies()[0]);
    // Far less than the 3 s a hint stays, so it is the reply and not the timeout that hides the
    // pet.
    s.d.Seconds(0.6);
    EXPECT_TRUE(s.PetHidden());
}

TEST(Level1Install, TheLinkInstallsTheGameOnceAndOtherLinksDoNothing) {
    LevelScene s;
    s.ChatUntilTheLink(0);
    // The handler is called directly, since these names have no link in the chat to click.
    s.level()->OnHyperLinkClick("sample_game");
    s.level()->OnHyperLinkClick("BEACHHEAD2000");
    s.d.Frames(2);
    EXPECT_EQ(s.Game(), nullptr);
    EXPECT_EQ(s.CountSound("AddApp"), 0u);

    ASSERT_TRUE(s.RunUntil([&] { return !s.Replies().empty(); }, 15.0)) << "segment 1 has ended";
    // The archive hint starts after 0.5 s and stays for 3 s, so 4.2 s sees it off and the next
    // hint can only be the installation's.
    s.d.Seconds(4.2);  // and its hint has come and gone

    s.InstallTheGame();
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown() && s.PetSays() == kInstalled; }, 1.0));
    // Right beside the new icon, covering neither it nor the link and the reply.
    s.ExpectPetClear("the install hint");
    s.ExpectPetBeside(s.Game()->gameObject(), 20.f, "the install hint");
    const size_t spoken = s.CountSound("PetMessage");
    // The first hint has to be over before the second click; otherwise the pet still on view would
    // hide whether that click brought a new one.
    s.d.Seconds(3.6);
    s.ClickLink(Level1::kGameLink);
    s.d.Seconds(1.0);
    EXPECT_EQ(s.IconCount(Level1::kGameAppId), 1);
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.CountSound("PetMessage"), spoken) << "no second installation hint";
    EXPECT_TRUE(s.PetHidden());
}

TEST(Level1Check, ComparesCompatibilityAndItsModeAndNothingElse) {
    auto setting = [](bool on, CompatibilityMode mode) {
        PropertySetting p;
        p.IsCompatibility = on;
        p.compatMode = mode;
        return p;
    };
    // Matches the expected setting of its case in compatibility and mode while the fields set
    // below differ from a plain setting, so a check that looked at one of them would fail.
    PropertySetting everythingElse = setting(false, CompatibilityMode::windos95);
    everythingElse.IsColorMode = true;
    everythingElse.colorMode = game::ColorMode::_16Bit;
    everythingElse.IsLowResolution = everythingElse.IsfullScreenOptim = true;
    everythingElse.IsRunByAdmin = everythingElse.IsReResgister = everythingElse.IsIccMode = true;
    struct Case {
        const char* what;
        PropertySetting correct, player;
        bool runs;
    } cases[] = {
        {"the mode counts with compatibility off", setting(false, CompatibilityMode::windos95),
         setting(false, CompatibilityMode::windosXP), false},
        {"every other field is ignored", setting(false, CompatibilityMode::windos95),
         everythingElse, true},
        {"the right setting", setting(true, CompatibilityMode::windos97),
         setting(true, CompatibilityMode::windos97), true},
        {"the right mode without compatibility", setting(true, CompatibilityMode::windos97),
         setting(false, CompatibilityMode::windos97), false},
        {"compatibility with another mode", setting(true, CompatibilityMode::windos97),
         setting(true, CompatibilityMode::windos95), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of the real level data with only the expected setting replaced, so the warning's
        // text still comes from the real catalogue.
        game::Level1Data data = RealContent::Get().level1;
        data.CorrectSetting = c.correct;
        // A fresh scene for each case, because a success blocks later launches and an open warning
        // does too.
        LevelScene s(data);
        s.level()->OnHyperLinkClick(Level1::kGameLink);
        ASSERT_NE(s.Game(), nullptr);
        *s.Game()->proertySetting = c.player;
        s.Game()->OnLaunchInvoke();
        // The outcome comes about 2.2 s after the launch, so 2.3 s is just enough to see the
        // success picture or the warning.
        s.d.Seconds(2.3);
        EXPECT_EQ(s.level()->successImage->enabled(), c.runs);
        EXPECT_EQ(s.WarnShown(), !c.runs);
        if (!c.runs) {
            // A wrong setting shows entry 1, the second in the catalogue.
            EXPECT_EQ(s.WarnDialog()->warnText->text(), data.warnSo->WarnDatas.at(1).WarnText);
        }
    }
}

TEST(Level1Launch, OneRoutineAtATimeAndNoRelaunchAfterASuccess) {
    LevelScene s;
    Level1& level = *s.level();
    level.OnHyperLinkClick(Level1::kGameLink);
    game::App& app = *s.Game();
    s.d.Frames(2);  // the installation hint is under way
    // The hint's routine is part of this count. No frame runs between here and the next count, so
    // the difference is due to the launches alone.
    const size_t idle = level.RunningRoutineCount();

    app.OnLaunchInvoke();
    app.OnLaunchInvoke();
    // The second launch still plays its sound; only its routine is held back.
    EXPECT_EQ(s.CountSound("Open"), 2u);
    EXPECT_EQ(level.RunningRoutineCount(), idle + 1) << "two launches, one routine";
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnShown(); }, 3.0));
    // Long enough for a second run to have brought its own warning, had one been started.
    s.d.Seconds(4.0);
    EXPECT_EQ(s.CountSound("Warn"), 1u);

    app.OnLaunchInvoke();  // while the failure screen waits
    s.d.Seconds(3.0);
    EXPECT_EQ(s.CountSound("Warn"), 1u);
    EXPECT_TRUE(s.WarnShown());

    // Closing the warning is what frees the guard, so it has to come before the next launch; the
    // corrected setting alone would not be enough.
    s.ClickOn(*s.WarnDialog()->button);
    *app.proertySetting = level.CorrectSetting;
    app.OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelClickable(); }, 5.0));
    EXPECT_EQ(s.CountSound("Warn"), 1u) << "the acknowledged failure let this launch through";

    // Counted after the success, so that the drop by one below belongs to the panel's button.
    const size_t handlers = s.parts.chat->OnMessageSegmentEnd.Count();
    app.OnLaunchInvoke();
    // A second run would reach its result within these 3 s and add rows or another victory sound.
    s.d.Seconds(3.0);
    EXPECT_EQ(s.PanelRows().size(), 5u) << "no second run after the success";
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    EXPECT_TRUE(s.LevelLayerShown());

    s.ClickOn(*s.Panel()->button);
    EXPECT_EQ(s.parts.chat->OnMessageSegmentEnd.Count(), handlers - 1)
        << "the segment-1 handler is off (the welcome took itself off before)";
    // The current level is read one frame after the click.
    s.d.Frames(1);
    ASSERT_NE(s.parts.levelManager->currentLevel(), nullptr);
    EXPECT_EQ(s.parts.levelManager->currentLevel()->levelId, 2) << "the button loads level 2";
    EXPECT_FALSE(eng::Log::Contains("没有下一关！"));
    const size_t spoken = s.CountSound("PetMessage");
    // Replays the segment number that had the archive hint in level 1; 8 s without a new pet sound
    // show that the old handler no longer answers.
    s.parts.chat->StartShowMessageSegment(1, 0.f);
    s.d.Seconds(8.0);
    EXPECT_EQ(s.CountSound("PetMessage"), spoken) << "segment 1 has no hint any more";
}

TEST(Level1Statistics, TheRowsCountTheWholeLevelTimeAndTheAcknowledgedErrors) {
    LevelScene s;
    Level1& level = *s.level();
    level.OnHyperLinkClick(Level1::kGameLink);
    game::App& app = *s.Game();
    // The application's initial setting is wrong, so both launches fail, and each warning is
    // acknowledged before the next launch. These two make the 2 in the second row.
    for (int failure = 0; failure < 2; ++failure) {
        app.OnLaunchInvoke();
        ASSERT_TRUE(s.RunUntil([&] { return s.WarnShown(); }, 3.0));
        s.d.Seconds(3.6);
        s.ClickOn(*s.WarnDialog()->button);
    }
    // Launched 62.3 s into the level: the rows come 2.2 s later, at 64.5 s.
    s.RunUntil([] { return false; }, 62.3 - s.world.time());
    *app.proertySetting = level.CorrectSetting;
    app.OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelRows().size() == 5; }, 3.0));
    EXPECT_NEAR(s.world.time(), 64.5, 0.05);

    const auto rows = s.PanelRows();
    // 64.5 s is one minute and 4.5 s, and the half second is dropped, not rounded up.
    EXPECT_EQ(rows[0], "耗费了   1分钟4秒") << "the time since the level began, chat included";
    EXPECT_EQ(rows[1], "弹出了   2次报错");
    // These rows hold no fixed number, so only the wording around it and its range, lo to hi, are
    // checked.
    struct Made {
        size_t row;
        std::string prefix, suffix;
        int lo, hi;
    } made[] = {
        {2, "击退了   ", "个敌人", 120, 599},
        {3, "摧毁了   ", "艘战舰", 4, 19},
        {4, "回忆了   ", "%的童年", 5, 9},
    };
    for (const auto& m : made)
        ExpectNumberRow(rows[m.row], m.prefix, m.suffix, m.lo, m.hi);
    // Each row shows its own picture.
    const auto& icons = RealContent::Get().level1.contentIcons;
    // The rows stand in the panel in the order of the level's icon list, so row k must carry
    // picture k.
    const auto& shown = s.Panel()->contentRectTrans->gameObject().children();
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(shown[k]->GetComponent<game::CompleteContent>()->Icon->sprite, icons[k].sprite)
            << k;
}
