// Level 8's own rules in the real game scene: the start with its three browser pages, the
// installation with its shared settings record, the loading's phases and texts, the three
// checks with their warnings, the failure and its acknowledgement (downloads undone, the
// shadow flashing beside the box), downloads during the loading, the launch guard and the
// statistics.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/browser/控制器_下载弹窗.hpp"
#include "tests/game/levels/Level8Scene.hpp"

using game::CompatibilityMode;
using game::Level_8;
using game::PropertySetting;
using leveltest::Level8Content;
using leveltest::Level8Scene;
using leveltest::RealContent;

namespace {

// Sets the three fields that the level's first check compares and leaves the others at their
// defaults.
PropertySetting Setting(bool on, CompatibilityMode mode, bool lowResolution) {
    PropertySetting p;
    p.IsCompatibility = on;
    p.compatMode = mode;
    p.IsLowResolution = lowResolution;
    return p;
}

// When the checks come after the launch button, and where the bar stands at each, as the
// level's phases make them.
struct Timeline {
    double check[3];
    float stop[3];
    double full;  // the bar full
};

Timeline TimelineOf(const Level_8& level) {
    Timeline t{};
    double at = Level_8::kStartDelay;
    float bar = 0.f;
    for (int k = 0; k < 3; ++k) {
        at += level.LoadingPhases[size_t(k)].seconds;
        bar += level.LoadingPhases[size_t(k)].seconds * level.LoadingPhases[size_t(k)].rate;
        t.check[k] = at;
        t.stop[k] = bar;
    }
    // The fourth phase has no length of its own, so its end is the last check plus the time the
    // rest of the bar takes: 8.5 + 0.2 / 0.2 = 9.5.
    t.full = at + (1.f - bar) / level.LoadingPhases[3].rate;
    return t;
}

// Level 8 with its game installed (by the link), the player's settings in the game's record and
// the listed files downloaded on the site.
struct Installed : Level8Scene {
    // Calls the level and the rows directly instead of clicking, so a test starts without playing
    // through the chat or waiting for downloads. The link has to come first, because City() is
    // null until the game is installed. The settings are then written into the record the icon
    // shares with the level, which is how the checks come to see them.
    Installed(const PropertySetting& player, std::initializer_list<int> files) {
        level8()->OnHyperLinkClick(Level_8::kGameLink);
        *City()->proertySetting = player;
        for (int id : files)
            Row(id)->DownloadSuccess();
    }
    // The answer's settings and no files: the first check passes and the display driver's check
    // fails, unless the test downloads something.
    Installed() : Installed(Level8Content().CorrectSetting, {}) {}
    // Presses the launcher's button and runs until the warning or the panel's rows: the time
    // this took.
    double LaunchAndWait() {
        // Taken before the launch, so the result counts from the button press, as the times in
        // Timeline do.
        const double pressed = world.time();
        level8()->LaunchGame();
        // Gives up after 15 seconds without failing the test, so callers must check which ending
        // they got. A success with the shipped content takes about 11 seconds, which leaves some
        // room.
        RunUntil([&] { return WarnUp() || Rows().size() == 5; }, 15.0);
        return world.time() - pressed;
    }
};

}  // namespace

TEST(Level8Start, OpensItsThreadTheSiteItsPageAndTheChatWithTheShadowOn) {
    Level8Scene s;
    const auto& forum = RealContent::Get().game->browser.forum->postData;
    // The expected title is looked up in the content rather than written here, so rewording the
    // thread does not break the test.
    const auto post = std::find_if(forum.begin(), forum.end(),
                                   [](const auto& p) { return p.postId == Level_8::kForumPost; });
    ASSERT_NE(post, forum.end());
    EXPECT_EQ(s.parts.explorer->GetTiebaController()->titleText->text(), post->MainTitleText);
    ASSERT_NE(s.parts.explorer->GetPage(1), nullptr) << "the download site is open";
    ASSERT_NE(s.parts.explorer->GetPage(Level_8::kOwnPage), nullptr);
    EXPECT_EQ(s.Site().fileList.size(), 10u);
    EXPECT_FALSE(s.AnyDownloaded());
    EXPECT_TRUE(s.LayerShown(*s.parts.chatWindow));
    EXPECT_FALSE(s.LayerShown(*s.parts.browser)) << "the pages wait in the hidden browser";
    // The chat delivers its messages over time, so the link is waited for, up to 20 seconds.
    EXPECT_TRUE(s.RunUntil([&] { return s.BubbleWithLink(Level_8::kGameLink) != nullptr; }, 20.0))
        << "segment 18 brings the link";

    // Idle, with the dialog's shadow switched on in the authored colour.
    EXPECT_FALSE(s.ScreenShown());
    EXPECT_FALSE(s.LauncherShown());
    EXPECT_FALSE(s.ErrorShown());
    EXPECT_FALSE(s.WarnUp());
    EXPECT_EQ(s.Bar(), 0.f);
    EXPECT_EQ(s.BarText(), "");
    const eng::Image& shadow = *s.warn().shadow;
    EXPECT_TRUE(shadow.enabled());
    const glm::vec4 authored = Level8Content().warnShadow;
    // Compared exactly, without a tolerance: the colour should arrive on the shadow unchanged.
    EXPECT_EQ(shadow.color, authored) << "its alpha the one a flash returns to";
}

TEST(Level8Install, OnlyTheLinkInstallsTheGameOnceWithTheLevelsOwnRecord) {
    Level8Scene s;
    Level_8& level = *s.level8();
    // Near misses: another case, a shortened name, a different link and the empty string. They
    // show that the level compares the whole link and its case.
    for (const char* other : {"citySkyline2", "CitySkyline", "fo3", ""})
        level.OnHyperLinkClick(other);
    s.d.Frames(2);
    EXPECT_EQ(s.City(), nullptr);
    EXPECT_EQ(s.CountSound("AddApp"), 0u);

    s.InstallTheCity();
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    // Compares addresses, not contents. The property dialog edits the icon's record and the checks
    // read the level's, so a copy here would leave the player's changes unseen.
    EXPECT_EQ(s.City()->proertySetting.get(), level.startSetting.get()) << "shared, not copied";
    const PropertySetting& start = Level8Content().startSetting;
    EXPECT_EQ(level.startSetting->IsCompatibility, start.IsCompatibility);
    EXPECT_EQ(level.startSetting->compatMode, start.compatMode);
    EXPECT_EQ(level.startSetting->IsLowResolution, start.IsLowResolution);
    // The catalogue's name for this app has a <br> between its two halves. The box shows it on one
    // line, so the tag must be gone.
    EXPECT_EQ(s.warn().appName->text(), "梦想都市");
    EXPECT_EQ(s.warn().appIcon->sprite, s.City()->iconImage->sprite);
    // A second click on the same link must add neither an icon nor a sound. The second that
    // follows gives a delayed installation time to show up.
    s.ClickLink(Level_8::kGameLink);
    s.d.Seconds(1.0);
    EXPECT_EQ(s.IconCount(Level_8::kGameAppId), 1);
    EXPECT_EQ(s.CountSound("AddApp"), 1u);

    // The icon only opens the launcher; the loading starts from its button.
    const size_t idle = level.RunningRoutineCount();
    // Other routines may be running already, so the test compares with the count taken just before
    // instead of with zero. Opening the launcher must leave that count unchanged, and pressing its
    // button must raise it by one.
    s.City()->OnLaunchInvoke();
    EXPECT_TRUE(s.LauncherShown());
    EXPECT_EQ(level.RunningRoutineCount(), idle);
    s.d.Seconds(1.0);
    EXPECT_FALSE(s.ScreenShown());
    s.ClickOn(*s.Launcher().LaunchButton);
    EXPECT_EQ(level.RunningRoutineCount(), idle + 1);
}

// Records every frame of one successful loading and checks the recording afterwards, so the bar,
// the screens and the texts are all judged on the same run.
TEST(Level8Loading, ThePhasesFillTheBarAndEachTextShowsAsTheBarReachesIt) {
    // With the right settings and both drivers no check stops the loading, so the recording runs
    // to the panel.
    Installed s(Level8Content().CorrectSetting,
                {Level_8::kDisplayDriverFile, Level_8::kSoundDriverFile});
    Level_8& level = *s.level8();
    const Timeline line = TimelineOf(level);
    struct Frame {
        double t;
        bool screen, city;
        float bar;
        std::string text;
    };
    std::vector<Frame> frames;
    const double pressed = s.world.time();
    level.LaunchGame();
    // Ends with the frame in which the fifth row appears, so the last recorded frame marks the
    // panel's time. The 15 second limit keeps a stuck loading from hanging the test.
    while (s.Rows().size() < 5 && s.world.time() - pressed < 15.0) {
        s.d.Frames(1);
        frames.push_back(
            {s.world.time() - pressed, s.ScreenShown(), s.CityShown(), s.Bar(), s.BarText()});
        ASSERT_FALSE(s.WarnUp());
    }
    ASSERT_EQ(s.Rows().size(), 5u);
    const double step = s.d.frameStep();

    // The screen after the launcher's pause; the bar at each check where the phases put it
    // (about 0.2, 0.6 and 0.8 after 2.5, 4.5 and 8.5 seconds).
    auto at = [&](double t) {
        // Returns the first frame at or after t. The result is dereferenced unchecked, so t must
        // lie within the recording.
        return *std::find_if(frames.begin(), frames.end(),
                             [&](const Frame& f) { return f.t >= t; });
    };
    // Looks one frame to either side of the delay, because the exact frame in which the screen
    // appears depends on how the steps add up.
    EXPECT_FALSE(at(Level_8::kStartDelay - step).screen);
    EXPECT_TRUE(at(Level_8::kStartDelay + step).screen);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(at(line.check[k]).bar, line.stop[k], 0.012f) << "check " << k;
    const auto full =
        std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.bar >= 1.f; });
    ASSERT_NE(full, frames.end());
    // A change is seen at the end of a frame, and the sum of the steps rounds, so moments are
    // compared to within two frames.
    EXPECT_NEAR(full->t, line.full, 2 * step);
    const auto city =
        std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.city; });
    ASSERT_NE(city, frames.end());
    EXPECT_NEAR(city->t, full->t + Level_8::kFullPause, 2 * step) << "the city after a pause";
    EXPECT_NEAR(frames.back().t, city->t + Level_8::kPanelDelay, 2 * step) << "then the panel";

    // Each text in its turn, in the frame that carries the bar over its threshold.
    std::vector<std::string> shown;
    // The bar one frame earlier. A text may appear in a frame if its threshold lies between this
    // value and the new one.
    float before = 0.f;
    std::string last;
    for (const Frame& f : frames) {
        // last starts empty, so the empty line before the loading screen is not recorded as a
        // text. Later a text is recorded once, however many frames it stays.
        if (f.text != last) {
            shown.push_back(f.text);
            // Finds the entry by its text, so the texts must differ from each other. With two
            // equal ones the first entry's threshold would be tested for both.
            const auto entry =
                std::find_if(level.LoadingTextList.begin(), level.LoadingTextList.end(),
                             [&](const auto& e) { return e.text == f.text; });
            ASSERT_NE(entry, level.LoadingTextList.end()) << f.text;
            // Equality counts at both ends: the first text has threshold 0 while the bar before it
            // is also 0.
            EXPECT_GE(entry->Percent, before) << f.text;
            EXPECT_LE(entry->Percent, f.bar) << f.text;
            last = f.text;
        }
        before = f.bar;
    }
    std::vector<std::string> authored;
    for (const auto& e : level.LoadingTextList)
        authored.push_back(e.text);
    // Comparing the whole sequences shows that no text was skipped, repeated or out of turn. This
    // needs thresholds far enough apart that one frame does not cross two of them, since a frame
    // shows a single text.
    EXPECT_EQ(shown, authored);
    ASSERT_EQ(level.LoadingTextList.front().Percent, 0.f);
    const auto first =
        std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.screen; });
    EXPECT_EQ(first->text, level.LoadingTextList.front().text)
        << "the 0 text with the first frame of the screen";
    EXPECT_EQ(full->text, level.LoadingTextList.back().text) << "the 1 text as the bar fills";
    EXPECT_TRUE(s.CityShown());
}

// Calls SetTextByPercent with chosen pairs instead of running a loading, which reaches steps that
// real frames would rarely make. The cases fix one rule: take the first threshold not below the
// old bar value, and show its text if the new value has reached it.
TEST(Level8Loading, TheTextShownIsTheFirstThresholdTheBarHasReached) {
    Level8Scene s;
    Level_8& level = *s.level8();
    // 0.3 and 0.35 lie close together so that one step can pass both. From 0.29 to 0.4 the first
    // threshold not below 0.29 is 0.3, so "三" is shown and "三五" is not.
    level.LoadingTextList = {{0.f, "零"}, {0.3f, "三"}, {0.35f, "三五"}, {1.f, "满"}};
    struct Case {
        const char* what;
        float before, percent;
        std::string shown;  // "" for no change
    } cases[] = {
        {"the first frame shows the 0 text", 0.f, 0.002f, "零"},
        {"below the next threshold nothing changes", 0.1f, 0.29f, ""},
        {"reaching a threshold exactly shows it", 0.29f, 0.3f, "三"},
        {"passing two thresholds shows only the first", 0.29f, 0.4f, "三"},
        {"the first not yet behind the bar decides", 0.31f, 0.36f, "三五"},
        {"the 1 text as the bar becomes full", 0.999f, 1.003f, "满"},
        {"past every threshold nothing changes", 1.003f, 1.2f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied before each case, so that "nothing changes" reads as "" and not as the text left
        // by the case before.
        level.LoadingText->SetText("");
        level.SetTextByPercent(c.before, c.percent);
        EXPECT_EQ(s.BarText(), c.shown);
    }
    level.LoadingTextList.clear();
    // Even a sweep over the whole bar must cope with an empty list and leave the line as it was.
    level.SetTextByPercent(0.f, 1.f);
    EXPECT_EQ(s.BarText(), "") << "no texts, an empty line under the bar";
}

// Each row of the table sets up one player and names the warning and the check expected to stop
// the loading. Together they show the order: settings at the first check, display driver at the
// second, sound driver at the third.
TEST(Level8Checks, TheFirstFailingCheckStopsTheBarWithItsWarning) {
    const PropertySetting right = Level8Content().CorrectSetting;
    PropertySetting otherFields = right;
    // These fields take no part in the level's comparison. Changing them while the loading still
    // succeeds shows that the player is not held to them.
    otherFields.IsColorMode = otherFields.IsfullScreenOptim = otherFields.IsRunByAdmin = true;
    otherFields.colorMode = game::ColorMode::_16Bit;
    otherFields.IsReResgister = otherFields.IsIccMode = true;
    PropertySetting noCompatibility = right, otherSystem = right, wrongResolution = right;
    noCompatibility.IsCompatibility = !right.IsCompatibility;
    // This case relies on the shipped answer being a system other than windos10. The resolution is
    // wrong as well, so it also shows which of the two warnings comes first.
    otherSystem.compatMode = CompatibilityMode::windos10;
    otherSystem.IsLowResolution = !right.IsLowResolution;
    wrongResolution.IsLowResolution = !right.IsLowResolution;
    const int kDisplay = Level_8::kDisplayDriverFile, kSound = Level_8::kSoundDriverFile;
    struct Case {
        const char* what;
        PropertySetting player;
        std::vector<int> files;
        int warning;  // -1: the city loads
        int check;    // the check that stops it
    } cases[] = {
        {"compatibility off", noCompatibility, {kDisplay, kSound}, Level_8::kWarnCompatibility, 0},
        {"another system, the resolution wrong too",
         otherSystem,
         {},
         Level_8::kWarnCompatibility,
         0},
        {"only the resolution wrong",
         wrongResolution,
         {kDisplay, kSound},
         Level_8::kWarnResolution,
         0},
        {"settings right, no file", right, {}, Level_8::kWarnDisplayDriver, 1},
        {"settings right, only the sound driver", right, {kSound}, Level_8::kWarnDisplayDriver, 1},
        {"settings right, only the display driver and a stray file",
         right,
         {kDisplay, 9},
         Level_8::kWarnSoundDriver,
         2},
        {"everything right, every other field different", otherFields, {kDisplay, kSound}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, since a run leaves a warning or a completed level behind. The
        // files are downloaded in a loop here because the constructor takes an initializer_list,
        // which cannot be made from the case's vector.
        Installed s(c.player, {});
        for (int id : c.files)
            s.Row(id)->DownloadSuccess();
        const Timeline line = TimelineOf(*s.level8());
        const double took = s.LaunchAndWait();
        EXPECT_EQ(s.WarnUp(), c.warning >= 0);
        // A successful case has check -1, so it must leave the loop before that value is used as
        // an index below.
        if (c.warning < 0) {
            EXPECT_TRUE(s.CityShown());
            EXPECT_EQ(s.CountSound("Warn"), 0u);
            continue;
        }
        // Each phase's timer may take a frame more to reach its length.
        EXPECT_NEAR(took, line.check[c.check], (c.check + 2) * s.d.frameStep());
        // The bar moves in whole frames and can end a little to either side of the computed stop,
        // hence the tolerance.
        EXPECT_NEAR(s.Bar(), line.stop[c.check], 0.012f);
        EXPECT_EQ(s.warn().warnText->text(), s.WarnText(c.warning));
        EXPECT_EQ(s.warn().warnIcon->sprite,
                  s.level8()->warnSo->WarnDatas.at(size_t(c.warning)).WarnIcon);
        EXPECT_TRUE(s.ErrorShown());
        EXPECT_EQ(s.CountSound("Warn"), 1u);
        // Stopped where it was until the player acknowledges.
        const float bar = s.Bar();
        // The three seconds that follow outlast the two-second second phase. A loading that
        // carried on after failing the first check would have moved the bar and reached its next
        // check by then.
        const std::string text = s.BarText();
        s.d.Seconds(3.0);
        EXPECT_EQ(s.Bar(), bar);
        EXPECT_EQ(s.BarText(), text);
        EXPECT_TRUE(s.ScreenShown());
        EXPECT_FALSE(s.CityShown());
        EXPECT_EQ(s.CountSound("Warn"), 1u) << "later checks are not made";
    }
}

TEST(Level8Failure, BesideTheBoxTheShadowFlashesAndTheButtonUndoesEveryDownload) {
    // The settings and the display driver are right and the sound driver is absent, so the failure
    // comes at the third check. Files 9 and 0 have no part in the checks; they are there to show
    // that the undo reaches them too.
    Installed s(Level8Content().CorrectSetting, {Level_8::kDisplayDriverFile, 9, 0});
    // LaunchGame alone does not open the launcher. It is opened here so that the test can see it
    // close after the failure.
    s.City()->OnLaunchInvoke();
    s.LaunchAndWait();
    ASSERT_TRUE(s.WarnUp());
    EXPECT_EQ(s.warn().warnText->text(), s.WarnText(Level_8::kWarnSoundDriver));

    // Nothing gets past the failure screen but its button; a click beside the box flashes its
    // shadow for a second.
    const glm::vec2 beside(150.f, 150.f);
    // Asks what would receive a click at this point. It must belong to the warning, or the click
    // would pass through to the desktop behind it.
    const eng::GameObject* top = s.d.TopAt(beside);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->IsChildOf(&s.warn().gameObject())) << top->path();
    // ClickOn reports false because the icon is covered. The click still lands on what covers it,
    // which is the first flash counted below.
    EXPECT_FALSE(s.d.ClickOn(s.City()->gameObject()));
    const float authored = Level8Content().warnShadow.a;
    EXPECT_FLOAT_EQ(s.warn().ShadowOgAlpha, authored);
    const size_t flashes = s.CountSound("ShadowShake");
    EXPECT_EQ(flashes, 1u) << "the click meant for the icon landed beside the box";
    s.d.Click(beside);
    EXPECT_EQ(s.CountSound("ShadowShake"), flashes + 1);
    // Started at the opposite ends, so the first sample replaces both values and the two end as
    // the real extremes.
    float lowest = 1.f, highest = 0.f;
    const double flashed = s.world.time();
    // Stops short of the flash's one second, so the samples come from the flash itself. The
    // further 0.2 seconds below carry the time past its end.
    while (s.world.time() - flashed < 0.9) {
        s.d.Frames(1);
        lowest = std::min(lowest, s.warn().shadow->color.a);
        highest = std::max(highest, s.warn().shadow->color.a);
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
    s.d.Seconds(0.2);
    // The second flash began without waiting for the first to finish. Had it taken the alpha of
    // that moment as its resting value, the shadow would settle somewhere other than the authored
    // alpha.
    EXPECT_FLOAT_EQ(s.warn().shadow->color.a, authored);
    EXPECT_TRUE(s.WarnUp()) << "the box stays";

    s.ClickOn(*s.warn().button);
    EXPECT_FALSE(s.WarnUp());
    EXPECT_FALSE(s.ErrorShown());
    EXPECT_FALSE(s.ScreenShown());
    EXPECT_FALSE(s.LauncherShown()) << "the launcher went down with the game";
    EXPECT_EQ(s.Bar(), 0.f);
    EXPECT_EQ(s.BarText(), "");
    EXPECT_FALSE(s.AnyDownloaded()) << "the crash took every download with it";
    // A row whose download was undone has to be clickable again, or the player could not fetch the
    // file a second time.
    for (auto& row : s.Site().fileList)
        EXPECT_TRUE(row->下载按钮->IsInteractable()) << row->GetFileId();
    EXPECT_TRUE(s.warn().shadow->enabled()) << "the shadow stays on for the next time";

    // Launched again as it is now: the display driver is missing this time.
    const size_t routines = s.level8()->RunningRoutineCount();
    // Shows that acknowledging the failure lifts the launch guard: one new routine starts. The
    // settings are kept, so the loading passes the first check and stops at the second, after
    // about 4.5 seconds, within the six allowed.
    s.level8()->LaunchGame();
    EXPECT_EQ(s.level8()->RunningRoutineCount(), routines + 1);
    s.RunUntil([&] { return s.WarnUp(); }, 6.0);
    EXPECT_EQ(s.warn().warnText->text(), s.WarnText(Level_8::kWarnDisplayDriver));
}

// Presses the real download buttons while the loading runs, so each download takes its usual time.
// The cases bracket that time: pressed at 5.5 a file is there for the check at 8.5, but pressed at
// 2.0 it misses the one at 4.5, so a download takes between 2.5 and 3 seconds.
TEST(Level8Downloads, FilesFetchedDuringTheLoadingCountIfTheyArriveBeforeTheirCheck) {
    struct Case {
        const char* what;
        double displayAt, soundAt;  // seconds after the launch button the download is pressed
        int warning;                // -1: the city loads
    } cases[] = {
        {"the display driver at once, the sound driver in phase 2", 0.0, 3.5, -1},
        {"the sound driver late in phase 3, just in time", 0.0, 5.5, -1},
        {"the sound driver too late for its check", 0.0, 6.2, Level_8::kWarnSoundDriver},
        {"the display driver too late for its check", 2.0, -1.0, Level_8::kWarnDisplayDriver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Installed s;
        game::控制器_下载弹窗& popup = *s.Site().downloadReminder;
        const double pressed = s.world.time();
        s.level8()->LaunchGame();
        bool display = false, sound = false;
        while (!s.WarnUp() && s.Rows().size() < 5 && s.world.time() - pressed < 15.0) {
            const double t = s.world.time() - pressed;
            // Checked before the frame is run, so a time of 0.0 presses the button at the same
            // moment as the launch. The flag keeps later frames from pressing it again.
            if (!display && t >= c.displayAt) {
                display = true;
                s.Row(Level_8::kDisplayDriverFile)->OnButtonClick();
            }
            // A negative time means that the file is not fetched in this case.
            if (!sound && c.soundAt >= 0.0 && t >= c.soundAt) {
                sound = true;
                // The downloads share one popup. The table starts the sound driver at 3.5 at the
                // earliest, after a display driver pressed at 0.0 has arrived.
                ASSERT_FALSE(popup.GetActive()) << "one download at a time";
                s.Row(Level_8::kSoundDriverFile)->OnButtonClick();
            }
            s.d.Frames(1);
        }
        if (c.warning < 0) {
            EXPECT_FALSE(s.WarnUp());
            EXPECT_EQ(s.Rows().size(), 5u);
        } else {
            // Asserted, because the text of a box that is not up would say nothing about this run.
            ASSERT_TRUE(s.WarnUp());
            EXPECT_EQ(s.warn().warnText->text(), s.WarnText(c.warning));
        }
    }
}

// Presses the launch in each state where it must be ignored: during a loading, on the failure
// screen and after the success. The routine count shows at once whether a second loading began.
TEST(Level8Launch, OneLoadingAtATimeAndNoneDuringTheFailureOrAfterTheSuccess) {
    Installed s(Setting(false, CompatibilityMode::windos95, false), {});
    Level_8& level = *s.level8();
    const size_t idle = level.RunningRoutineCount();
    level.LaunchGame();
    level.LaunchGame();
    EXPECT_EQ(level.RunningRoutineCount(), idle + 1) << "two presses, one loading";
    // The settings are wrong, so the first check fails after about 2.5 seconds, within the four
    // allowed.
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 4.0));
    EXPECT_EQ(level.RunningRoutineCount(), idle) << "the loading ended on the failure";
    level.LaunchGame();
    EXPECT_EQ(level.RunningRoutineCount(), idle) << "ignored on the failure screen";
    s.d.Seconds(3.0);
    EXPECT_EQ(s.CountSound("Warn"), 1u);

    s.ClickOn(*s.warn().button);
    *s.City()->proertySetting = level.CorrectSetting;
    // Downloaded after the button and not before it: acknowledging the failure undoes every
    // download, so files fetched earlier would be gone again.
    s.Row(Level_8::kDisplayDriverFile)->DownloadSuccess();
    s.Row(Level_8::kSoundDriverFile)->DownloadSuccess();
    level.LaunchGame();
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 15.0));
    level.LaunchGame();
    EXPECT_EQ(level.RunningRoutineCount(), idle) << "the city keeps running";
    // Longer than the roughly 11 seconds of a full loading. If the last press had started one, it
    // would have ended by now and shown up as more rows or a second "Victory".
    s.d.Seconds(12.0);
    EXPECT_EQ(s.Rows().size(), 5u);
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    EXPECT_TRUE(s.CityShown());
}

TEST(Level8Statistics, TheRowsCountTheWholeLevelTimeAndEveryAcknowledgedFailure) {
    Level8Scene s;
    Level_8& level = *s.level8();
    level.OnHyperLinkClick(Level_8::kGameLink);
    game::App& app = *s.City();
    *app.proertySetting = Setting(false, CompatibilityMode::windos95, false);
    // Fails twice with the wrong settings, acknowledging each time, to give the panel a count
    // other than 0 or 1. The second spent on the failure screen belongs to the level's time too.
    for (int failure = 0; failure < 2; ++failure) {
        level.LaunchGame();
        ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 4.0));
        s.d.Seconds(1.0);
        s.ClickOn(*s.warn().button);
    }
    *app.proertySetting = level.CorrectSetting;
    s.Row(Level_8::kDisplayDriverFile)->DownloadSuccess();
    s.Row(Level_8::kSoundDriverFile)->DownloadSuccess();
    // Launched 52.3 s into the level: the rows come 11 s later, at about 63.3 s.
    const double took = TimelineOf(level).full + Level_8::kFullPause + Level_8::kPanelDelay;
    // The condition is never true, so this just lets the time pass. With about 11 seconds for the
    // loading, the wait lasts until 52.3 minus the time already used. The two failures take only a
    // few seconds each, so that is well above zero.
    s.RunUntil([] { return false; }, 63.3 - took - s.world.time());
    level.LaunchGame();
    ASSERT_TRUE(s.RunUntil([&] { return s.Rows().size() == 5; }, 15.0));
    EXPECT_NEAR(s.world.time(), 63.3, 0.1);

    // 63.3 seconds become 1 minute 3 seconds, with the fraction dropped. Aiming at .3 keeps a
    // frame or two of drift from changing the displayed second.
    const std::vector<std::string> expected{"耗费了   1分钟3秒", "出现了   2次闪退",
                                            "解决了   刁民投诉", "处理了   污水排放",
                                            "恭喜你，这是最后一关了"};
    EXPECT_EQ(s.Rows(), expected);
    const auto& icons = Level8Content().contentIcons;
    ASSERT_EQ(icons.size(), 5u);
    const auto& shown = s.plate().contentRectTrans->gameObject().children();
    // The rows and the icons run in the same order, so the icon at position k of the content
    // belongs to row k. The size check above keeps icons[k] in range.
    for (size_t k = 0; k < 5; ++k) {
        const auto& sprite = shown[k]->GetComponent<game::CompleteContent>()->Icon->sprite;
        ASSERT_TRUE(sprite && icons[k].sprite);
        // Compared by name, so two sprite objects made from the same picture count as equal.
        EXPECT_EQ(sprite->name, icons[k].sprite->name) << k;
    }

    // 下一关 loads level 9.
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 2.0));
    // Waits for the panel first: until its fade is complete and it blocks raycasts, a click would
    // not count as a press of its button.
    s.ClickOn(*s.plate().button);
    s.d.Frames(1);
    const game::BasicLevel* next = s.parts.levelManager->currentLevel();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->levelId, 9);
    EXPECT_EQ(next->gameObject().name(), "Level_9(Clone)");
    EXPECT_EQ(s.City(), nullptr) << "level 8's game leaves the desktop with it";
}
