// Level 6's own rules in the real game scene: the download check, the cut scene and its
// skipping by clicks, the run counter, the system error's count, the reboot and the statistics.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/levels/FrameWatch.hpp"
#include "tests/game/levels/Level6Scene.hpp"

using game::Level6;
using game::PropertySetting;
using leveltest::FrameWatch;
using leveltest::Level6Scene;

using leveltest::ExpectNumberRow;

namespace {

// What the launch screen shows at the end of each frame.
struct Shot {
    // World time in seconds, read inside the frame's watch callback, so it can be compared
    // directly with the `world.time()` readings the tests take between steps.
    double time;
    // Entry k belongs to panel k. The tests index 0 to 3 directly, which works only while the
    // level has at least four panels.
    std::vector<float> alpha;  // per panel
    // True only while the level's layer is on view and the success picture is enabled, so a
    // picture left enabled under a hidden layer does not count.
    bool success;
    bool error;
};

// Films the launch screen into `film` from the next frame on.
void Film(Level6Scene& s, std::vector<Shot>& film) {
    // The watch sits on an object of its own in the scene's world. It holds `film` by reference,
    // so the caller must keep that vector alive for as long as frames still run.
    auto& watch = s.world.CreateObject("FrameWatch").AddComponent<FrameWatch>();
    watch.each = [&s, &film] {
        Shot shot{s.world.time(), {}, s.SuccessShown(), s.ErrorShown()};
        for (size_t k = 0; k < s.PanelCount(); ++k)
            shot.alpha.push_back(s.PanelAlpha(k));
        film.push_back(shot);
    };
}

// The first frame from `from` on at which `holds` is true; -1 when none.
double FirstTime(const std::vector<Shot>& film, double from,
                 const std::function<bool(const Shot&)>& holds) {
    // Shots are stored in time order, so the first match is the earliest one. The 1e-9 lets a
    // frame match when its own time was passed back in as `from`, as the chained searches do.
    for (const Shot& shot : film)
        if (shot.time >= from - 1e-9 && holds(shot)) return shot.time;
    // A moment that never came reads as -1, far enough from any expected time that the EXPECT_NEAR
    // checks built on it fail without an assert of their own.
    return -1.0;
}

// The game installed, the given files downloaded on the site.
void Ready(Level6Scene& s, const std::vector<int>& files) {
    // Calls the link's handler directly, so no chat has to be played first. The icon exists only
    // after this call. A failed ASSERT in here leaves just this helper, and the calling test
    // carries on.
    s.level6()->OnHyperLinkClick(Level6::kGameLink);
    ASSERT_NE(s.Assassin(), nullptr);
    for (int id : files) {
        ASSERT_NE(s.Row(id), nullptr) << "the site lists file " << id;
        // Runs the row's completion step directly instead of clicking its button and waiting for a
        // download.
        s.Row(id)->DownloadSuccess();
    }
}

// Length of one frame in seconds. Timing tolerances are written as multiples of it: 2.5 frames,
// for example, allow 0.05 s.
constexpr double kFrame = 0.02;

}  // namespace

TEST(Level6Check, FileSixWithoutFileZeroRunsTheGameWhateverTheSettings) {
    // A setting with all its switches on and unusual modes chosen. If the launch check looked at
    // any of these fields, the cases with `oddSettings` would be the ones to change.
    PropertySetting odd;
    odd.IsCompatibility = true;
    odd.compatMode = game::CompatibilityMode::windos95;
    odd.IsColorMode = odd.IsLowResolution = odd.IsRunByAdmin = odd.IsIccMode = true;
    odd.colorMode = game::ColorMode::_16Bit;
    struct Case {
        const char* what;
        std::vector<int> files;
        bool oddSettings;
        bool runs;
    } cases[] = {
        {"the right patch", {6}, false, true},
        {"the right patch, any settings", {6}, true, true},
        {"other files do not matter", {6, 4, 5, 8}, false, true},
        {"the universal patch breaks it", {6, 0}, false, false},
        {"the universal patch alone", {0}, true, false},
        {"nothing downloaded", {}, false, false},
    };
    // Each case gets a fresh scene, since a download or an unfinished launch left from the case
    // before would change the outcome.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Level6Scene s;
        Ready(s, c.files);
        // Has to follow Ready: the setting belongs to the icon, and there is no icon before the
        // install.
        if (c.oddSettings) *s.Assassin()->proertySetting = odd;
        s.Assassin()->OnLaunchInvoke();
        // Four panels of two seconds after half a second; the error comes a second later.
        ASSERT_TRUE(s.RunUntil([&] { return s.SuccessShown() || s.ErrorShown(); }, 10.0));
        // Success is due 8.5 s after the launch and the error at 9.5 s, both inside the 10 s
        // limit. The wait stops at whichever comes first, so the two checks also show that the
        // other one is absent.
        EXPECT_EQ(s.SuccessShown(), c.runs);
        EXPECT_EQ(s.ErrorShown(), !c.runs);
        EXPECT_EQ(s.CountSound("Crash"), c.runs ? 0u : 1u);
    }
}

TEST(Level6Panels, WithoutClicksEachPanelFadesInHoldsAndFadesOutInTwoSeconds) {
    Level6Scene s;
    ASSERT_EQ(s.PanelCount(), 4u) << "the shipped cut scene";
    Ready(s, {6});
    std::vector<Shot> film;
    Film(s, film);
    // Lets the film start before the launch time is read, so the searches from `launch` on cover
    // the whole run.
    s.d.Frames(1);
    const double launch = s.world.time();
    s.Assassin()->OnLaunchInvoke();
    s.d.Seconds(0.4);
    EXPECT_FALSE(s.LevelLayerShown()) << "the launch screen comes after half a second";
    // Brings the film to 9.4 s after the launch, past the 8.5 s at which the last panel ends and
    // the success picture appears.
    s.d.Seconds(9.0);

    // Each panel is measured from the filmed end of the one before, so small frame errors do not
    // pile up over four panels. Panel 0 is expected at launch + 0.5, panel 1 at about launch +
    // 2.5.
    double previousEnd = launch + 0.5;  // the launch screen comes up with the first panel
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const double shows = FirstTime(film, launch, [k](const Shot& f) { return f.alpha[k] > 0; });
        const double full =
            FirstTime(film, launch, [k](const Shot& f) { return f.alpha[k] >= 0.999f; });
        // Searched from `full`, because the alpha is below 0.5 during the fade in as well and an
        // earlier start would find that frame instead.
        const double half = FirstTime(film, full, [k](const Shot& f) { return f.alpha[k] < 0.5f; });
        const double gone = FirstTime(film, full, [k](const Shot& f) { return f.alpha[k] == 0; });
        // Frame times add up in floats: a step may take a frame more.
        EXPECT_NEAR(shows, previousEnd, kFrame + 1e-6) << "straight after the one before";
        EXPECT_NEAR(full - shows, 1.0, 1.5 * kFrame) << "a second of fading in";
        // 1.0 s of fading in, 0.5 s of hold and half of the 0.5 s fade out make 1.75 s. Checking
        // the midpoint also shows that the fade out is even and not a sudden drop.
        EXPECT_NEAR(half - shows, 1.75, 2.5 * kFrame) << "half a second held, half faded out";
        EXPECT_NEAR(gone - shows, 2.0, 2.5 * kFrame);
        previousEnd = gone;
        // One panel at a time.
        for (const Shot& f : film)
            for (size_t j = 0; j < 4; ++j)
                if (j != k && f.alpha[k] > 0) {
                    ASSERT_EQ(f.alpha[j], 0.f) << f.time;
                }
    }
    // Panel 3 runs from 6.5 to 8.5 s after the launch and has alpha 0 before that too. Starting
    // the search at 8.0 skips those early zeros and finds its real end.
    const double last =
        FirstTime(film, launch + 8.0, [](const Shot& f) { return f.alpha[3] == 0; });
    EXPECT_NEAR(last, launch + 8.5, 0.1) << "0.5 + 4 x 2 seconds";
    EXPECT_NEAR(FirstTime(film, launch, [](const Shot& f) { return f.success; }), last, kFrame)
        << "the game shows at once after the last panel";
}

TEST(Level6Panels, AClickCutsOnlyThePlayingPanelShortAndManyClicksActAsOne) {
    enum class When { FadingIn, Held, FadingOut };
    struct Case {
        const char* what;
        When when;
        int clicks;
    } cases[] = {
        {"one click while it fades in", When::FadingIn, 1},
        {"five clicks while it fades in", When::FadingIn, 5},
        {"a click while it is held", When::Held, 1},
        {"a click while it fades out", When::FadingOut, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Level6Scene s;
        Ready(s, {6});
        std::vector<Shot> film;
        Film(s, film);
        s.Assassin()->OnLaunchInvoke();
        // Panel 1, the second one, is the one clicked.
        ASSERT_TRUE(s.RunUntil([&] { return s.PanelAlpha(1) > 0; }, 3.0));
        // Taken when panel 1 first becomes visible; the phases below are measured from here and
        // not from the launch.
        const double start = s.world.time();
        switch (c.when) {
            case When::FadingIn:
                // At alpha 0.3 about 0.7 s of the fade is still to come, so a click that cuts it
                // short is easy to tell from a fade that simply finishes.
                ASSERT_TRUE(s.RunUntil([&] { return s.PanelAlpha(1) >= 0.3f; }, 1.0));
                break;
            case When::Held:
                ASSERT_TRUE(s.RunUntil([&] { return s.PanelAlpha(1) >= 1.f; }, 1.1));
                // 0.2 s into the half-second hold leaves about 0.3 s of it, enough to show that
                // the click does not end the hold early.
                s.d.Seconds(0.2);
                break;
            case When::FadingOut:
                ASSERT_TRUE(s.RunUntil([&] { return s.PanelAlpha(1) >= 1.f; }, 1.1));
                // The 0.8 s limit covers the 0.5 s hold and the first part of the fade out, which
                // passes 0.7 about 0.15 s after it begins.
                ASSERT_TRUE(s.RunUntil([&] { return s.PanelAlpha(1) < 0.7f; }, 0.8));
                break;
        }
        s.ClickTheLaunchScreen();
        // Read after the first click only, so the extra clicks of the five-click case cannot move
        // the moment at which the panel should react.
        const double clicked = s.world.time();  // the frame of the release
        for (int i = 1; i < c.clicks; ++i)
            s.ClickTheLaunchScreen();
        // Leaves time for the rest of panel 1, at most its half-second hold, and for the whole
        // fade in of panel 2, which is checked last.
        s.d.Seconds(3.0);

        const double full = FirstTime(film, start, [](const Shot& f) { return f.alpha[1] >= 1.f; });
        const double gone = FirstTime(film, full, [](const Shot& f) { return f.alpha[1] == 0; });
        switch (c.when) {
            case When::FadingIn:
                EXPECT_LT(full, start + 0.7) << "shown whole at once";
                EXPECT_NEAR(full, clicked, kFrame + 1e-6) << "on the click";
                EXPECT_NEAR(gone, full + 0.5, 0.03) << "held half a second";
                break;
            case When::Held:
                EXPECT_NEAR(full, start + 1.0, 0.05);
                // The click does not touch the hold but drops the fade out: the panel is gone 0.5
                // s after it was full, where an unclicked one takes 1.0 s.
                EXPECT_NEAR(gone, full + 0.5, 0.03) << "gone at the end of the hold";
                break;
            case When::FadingOut:
                EXPECT_NEAR(gone, clicked, kFrame + 1e-6) << "gone at once";
                break;
        }
        // A panel clicked while fading out has already been partly transparent, so only the other
        // two phases can demand a solid 1 between `full` and `gone`.
        if (c.when != When::FadingOut)
            for (const Shot& f : film)
                if (f.time > full && f.time < gone) {
                    EXPECT_EQ(f.alpha[1], 1.f) << "no fading out, at " << f.time;
                }
        // The next panel plays its full second of fading in, straight after.
        const double next = FirstTime(film, gone, [](const Shot& f) { return f.alpha[2] > 0; });
        const double nextFull =
            FirstTime(film, gone, [](const Shot& f) { return f.alpha[2] >= 0.999f; });
        EXPECT_NEAR(next, gone, kFrame);
        // A shorter fade here would mean that a click, or one of the five, had carried over to the
        // next panel.
        EXPECT_NEAR(nextFull - next, 1.0, 0.05);
    }
}

TEST(Level6Panels, TheClickCounterWrapsAtItsLimitAndStillCutsThePanelShort) {
    Level6Scene s;
    Level6& level = *s.level6();
    Ready(s, {6});
    // The handler is called directly, so no frames pass. From 0, these calls bring the counter to
    // its highest value reachable by clicks, 100000.
    for (int i = 0; i < Level6::kRunCounterWrap - 1; ++i)
        level.OnBlackScreenClick();
    EXPECT_EQ(level.RunCounter(), 100000);
    level.OnBlackScreenClick();
    EXPECT_EQ(level.RunCounter(), 0) << "the click after 100000 counts from 0";
    // Back up to 100000, so that the cut scene's own step for its first panel is the one that
    // crosses the limit.
    for (int i = 0; i < Level6::kRunCounterWrap - 1; ++i)
        level.OnBlackScreenClick();

    // The cut scene counts on past the limit: it does not wrap.
    s.Assassin()->OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelAlpha(0) > 0.2f; }, 2.0));
    EXPECT_EQ(level.RunCounter(), 100001);
    // This click takes the counter from 100001 down to 0. The cut scene has to react to any change
    // of the counter; a test for a larger value would miss this click.
    s.ClickTheLaunchScreen();
    EXPECT_EQ(level.RunCounter(), 0);
    s.d.Frames(1);
    EXPECT_EQ(s.PanelAlpha(0), 1.f) << "the wrapped click still cuts the panel short";
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelAlpha(1) > 0; }, 0.6));
    // Starting panel 1 adds one to the wrapped 0, just as starting panel 0 took 100000 to 100001.
    EXPECT_EQ(level.RunCounter(), 1);
}

TEST(Level6SystemError, CountsInWholePercentsToExactlyAHundredAndOnlyThenTakesTheClick) {
    Level6Scene s;
    // With no file downloaded the launch check fails, which is the shortest way to the system
    // error.
    Ready(s, {});
    std::vector<std::pair<double, std::string>> count;
    auto& watch = s.world.CreateObject("FrameWatch").AddComponent<FrameWatch>();
    watch.each = [&] {
        // Records only while the box is on view, so the first entry is its first frame and the
        // times can be compared with `shown`.
        if (s.ErrorShown()) count.emplace_back(s.world.time(), s.Percent());
    };
    s.Assassin()->OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.ErrorShown(); }, 10.0));
    const double shown = s.world.time();
    EXPECT_EQ(s.Percent(), "0%") << "at once";
    EXPECT_EQ(s.CountSound("Crash"), 1u);
    EXPECT_FALSE(s.LevelLayerShown() && s.level6()->successImage->enabled());

    // Pressing the box while it counts does nothing.
    s.d.Seconds(1.5);
    // Halfway through the three seconds the count stands near 50%, well away from the 100% at
    // which the button starts to work.
    s.ClickOn(*s.level6()->systemError);
    s.d.Frames(2);
    EXPECT_TRUE(s.ErrorShown());
    EXPECT_EQ(s.RebootAlpha(), 0.f);
    EXPECT_NE(s.Percent(), "100%");

    ASSERT_TRUE(s.RunUntil([&] { return s.Percent() == "100%"; }, 2.0));
    EXPECT_NEAR(s.world.time() - shown, 3.0, 0.05) << "three seconds of counting";
    // Below the first value, so the opening "0%" passes the check that the count never goes down.
    int last = -1;
    for (const auto& [time, text] : count) {
        SCOPED_TRACE(text);
        // At least one digit and the sign. Stopping here keeps an empty number from reaching
        // `std::stoi`, which would throw.
        ASSERT_GE(text.size(), 2u);
        ASSERT_EQ(text.back(), '%');
        const std::string digits = text.substr(0, text.size() - 1);
        // `std::stoi` would read "12.5" as 12 and hide the fraction, so the digits are checked
        // before parsing.
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << "a whole number";
        const int n = std::stoi(digits);
        // Equal neighbours are allowed: three seconds at 0.02 s are about 150 frames for 101
        // different values.
        EXPECT_GE(n, last) << "it only goes up";
        EXPECT_LE(n, 100);
        EXPECT_NEAR(n, (time - shown) / 3.0 * 100.0, 2.0) << "evenly over three seconds";
        last = n;
    }
    EXPECT_GT(count.size(), 100u) << "counted frame by frame";

    // At 100% the box's button reboots.
    s.d.Frames(1);
    s.ClickOn(*s.level6()->systemError);
    EXPECT_FALSE(s.ErrorShown());
    ASSERT_TRUE(s.RunUntil([&] { return s.RebootAlpha() >= 1.f; }, 0.5));
}

TEST(Level6Reboot, SpinsThreeTurnsThenUndoesEveryDownloadAndPointsToTheBrowser) {
    Level6Scene s;
    // File 6 alone would run the game. File 0 beside it forces the error and leaves two downloads
    // for the reboot to undo.
    Ready(s, {6, 0});
    s.Assassin()->OnLaunchInvoke();
    // The box comes at 9.5 s and counts for 3 s, so 100% is due at 12.5 s. Percent() reads the
    // label whether or not the box is on view, hence the second condition.
    ASSERT_TRUE(s.RunUntil([&] { return s.Percent() == "100%" && s.ErrorShown(); }, 14.0));
    s.d.Frames(1);

    std::vector<float> turns;  // the icon's z rotation, frame by frame
    std::vector<std::pair<double, float>> overlay;
    auto& watch = s.world.CreateObject("FrameWatch").AddComponent<FrameWatch>();
    watch.each = [&] {
        turns.push_back(s.level6()->rebootIconTrans->localEulerAngles().z);
        overlay.emplace_back(s.world.time(), s.level6()->WholeFadeGroup->alpha);
    };
    s.d.Frames(1);
    s.ClickOn(*s.level6()->systemError);
    const double pressed = s.world.time();
    ASSERT_TRUE(s.RunUntil([&] { return s.RebootAlpha() >= 1.f; }, 0.5));
    EXPECT_NEAR(s.world.time() - pressed, 0.3, 0.05) << "the reboot screen fades in";
    EXPECT_TRUE(s.LevelLayerShown());

    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("Start") == 1; }, 5.0));
    // 0.3 s of fading in, a 0.5 s pause, three one-second turns and another 0.5 s pause: the chime
    // is due 4.3 s after the press.
    EXPECT_NEAR(s.world.time() - pressed, 0.3 + 0.5 + 3.0 + 0.5, 0.1) << "the start-up chime";
    ASSERT_TRUE(s.RunUntil([&] { return !s.LevelLayerShown(); }, 0.5)) << "back on the desktop";
    EXPECT_NEAR(s.world.time() - pressed, 4.6, 0.1) << "after the overlay faded for 0.3 s";

    // One full turn a second, anticlockwise from 0 to -360, and back at 0 in the end.
    int wraps = 0;
    float lowest = 0.f;
    for (size_t i = 0; i < turns.size(); ++i) {
        EXPECT_LE(turns[i], 0.f);
        EXPECT_GE(turns[i], -360.f);
        lowest = std::min(lowest, turns[i]);
        // A frame turns the icon by 360 x 0.02 = 7.2 degrees downwards. Only the return from near
        // -360 to near 0 can rise by more than 300, so each such jump marks one finished turn.
        if (i > 0 && turns[i] - turns[i - 1] > 300.f) ++wraps;
    }
    EXPECT_EQ(wraps, 3) << "three turns, the last one ending in the reset to 0";
    EXPECT_LT(lowest, -355.f);
    EXPECT_EQ(turns.back(), 0.f);
    // The overlay faded out over the last 0.3 s rather than vanishing.
    bool fading = false;
    // The overlay rests at 1, so a middle value can only come from a fade. Over 0.3 s, or about 15
    // frames, several land between 0.2 and 0.8.
    for (const auto& [time, alpha] : overlay)
        fading = fading || (alpha > 0.2f && alpha < 0.8f);
    EXPECT_TRUE(fading);

    // Every download is undone, and the game can be launched again.
    EXPECT_FALSE(s.Downloaded(0));
    EXPECT_FALSE(s.Downloaded(6));
    EXPECT_TRUE(s.Row(6)->下载按钮->interactable());
    EXPECT_TRUE(s.Row(0)->下载按钮->interactable());
    // Both groups must be back at their resting values: a reboot screen left at 1 or a whole
    // overlay left at 0 would spoil the view of the next launch.
    EXPECT_EQ(s.RebootAlpha(), 0.f);
    EXPECT_EQ(s.level6()->WholeFadeGroup->alpha, 1.f);

    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.5)) << "the assistant's hint";
    EXPECT_EQ(s.PetSays(), Level6Scene::kRebootHint);
    EXPECT_LT(s.PetAt().x, 200.f) << "in the bottom-left corner, as near the origin as it fits";
    EXPECT_LT(s.PetAt().y, 400.f);
    // 4.3 s and then 5.3 s after the hint appeared lie on either side of its five seconds.
    s.d.Seconds(4.3);
    EXPECT_TRUE(s.PetShown()) << "shown for five seconds";
    s.d.Seconds(1.0);
    EXPECT_TRUE(s.PetHidden());

    s.Assassin()->OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelAlpha(0) > 0; }, 1.0)) << "a new launch plays";
}

TEST(Level6Launch, OneRunFromTheLaunchToTheEndOfTheRebootAndNoneAfterASuccess) {
    Level6Scene s;
    Level6& level = *s.level6();
    Ready(s, {0});
    // The level may have routines of its own running already, so the launches are measured against
    // this count and not against zero.
    const size_t idle = level.RunningRoutineCount();
    s.Assassin()->OnLaunchInvoke();
    s.Assassin()->OnLaunchInvoke();
    EXPECT_EQ(level.RunningRoutineCount(), idle + 1) << "two launches, one run";

    // Neither during the cut scene, nor the system error, nor the reboot.
    s.d.Seconds(3.0);
    // Three seconds in, panel 1 is playing: it runs from 2.5 to 4.5 s after the launch.
    s.Assassin()->OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.Percent() == "100%" && s.ErrorShown(); }, 12.0));
    s.Assassin()->OnLaunchInvoke();
    s.d.Frames(1);
    s.ClickOn(*level.systemError);
    s.d.Seconds(2.0);
    // Two seconds after the press the icon is still turning, since its turns last from about 0.8
    // to 3.8 s.
    s.Assassin()->OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return !s.LevelLayerShown(); }, 4.0));
    // Longer than the 9.5 s from a launch to its error, so a launch that had been queued instead
    // of dropped would have crashed a second time by now.
    s.d.Seconds(10.0);
    EXPECT_EQ(s.CountSound("Crash"), 1u);
    EXPECT_EQ(s.CountSound("Start"), 1u);
    EXPECT_FALSE(s.LevelLayerShown()) << "nothing was left waiting to run";

    // The reboot has undone file 0, so file 6 now stands alone and the same game runs.
    s.Row(6)->DownloadSuccess();
    s.Assassin()->OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelClickable(); }, 12.0));
    s.Assassin()->OnLaunchInvoke();
    s.d.Seconds(10.0);
    EXPECT_EQ(s.PanelRows().size(), 5u) << "no second run after the success";
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    for (size_t k = 0; k < s.PanelCount(); ++k)
        EXPECT_EQ(s.PanelAlpha(k), 0.f);
}

TEST(Level6Statistics, TwoRebootsThenASuccessCountTheCutScenesSeenAndTheReboots) {
    Level6Scene s;
    Ready(s, {});
    for (int failure = 0; failure < 2; ++failure) {
        s.Assassin()->OnLaunchInvoke();
        s.RebootAfterTheError();
    }
    // Launched 70.8 s into the level: the rows come 0.5 + 4 x 2 + 1 s later, at 80.3 s.
    ASSERT_LT(s.world.time(), 70.0);
    // The condition never holds, so this only passes time. A failed run lasts about 17 s from
    // launch to desktop, and two of them leave the clock well short of 70.8 s.
    s.RunUntil([] { return false; }, 70.8 - s.world.time());
    s.Row(6)->DownloadSuccess();
    s.Assassin()->OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelRows().size() == 5; }, 11.0));
    EXPECT_NEAR(s.world.time(), 80.3, 0.1);

    const auto rows = s.PanelRows();
    // 80.3 s are shown as 1 minute 20 seconds with the fraction dropped. Aiming 0.3 s past the
    // full second keeps a few frames of drift from changing the text.
    EXPECT_EQ(rows[0], "耗费了   1分钟20秒") << "the time since the level began, chat included";
    // Only the two failed runs count, six each; the four panels of the successful run add nothing.
    EXPECT_EQ(rows[1], "看到了   12遍过场动画") << "2 x (4 panels + 2)";
    EXPECT_EQ(rows[2], "重启了   2次电脑");
    struct Made {
        size_t row;
        std::string prefix, suffix;
        int lo, hi;
    } made[] = {
        {3, "收集了   ", "个可收集物", 20, 49},
        {4, "遭遇了   ", "次门闩解谜", 1000, 5999},
    };
    // These two rows have no fixed number, so only the words around it and its range are checked.
    for (const auto& m : made)
        ExpectNumberRow(rows[m.row], m.prefix, m.suffix, m.lo, m.hi);
    // Each row shows its own picture.
    const auto& icons = s.level6()->contentIcons;
    const auto& shown = s.Panel()->contentRectTrans->gameObject().children();
    // Asserted before the loop, which indexes the five rows and matches row k with icon k.
    ASSERT_EQ(shown.size(), 5u);
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(shown[k]->GetComponent<game::CompleteContent>()->Icon->sprite, icons.at(k).sprite)
            << k;
}
