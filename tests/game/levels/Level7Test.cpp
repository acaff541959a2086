// Level 7's own rules in the real game scene: the installation and the launcher, the settings
// check at launch and the crash, the nuclear buttons' fades, the download check at the press,
// the blue screen's count, the reboot, the launch guard and the statistics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/levels/FrameWatch.hpp"
#include "tests/game/levels/Level7Scene.hpp"

using game::CompatibilityMode;
using game::Level7;
using game::PropertySetting;
using leveltest::FrameWatch;
using leveltest::Level7Scene;

using leveltest::ExpectNumberRow;

namespace {

// Timing tolerance of the whole suite. An event is noticed at a frame, so it may show up to one
// frame late; the extra 1e-6 in the checks absorbs rounding.
constexpr double kFrame = 0.02;

// Sets the three fields that the launch check compares. The other fields keep PropertySetting's
// defaults, so two results differ in these three at most.
PropertySetting Setting(bool on, CompatibilityMode mode, bool admin) {
    PropertySetting p;
    p.IsCompatibility = on;
    p.compatMode = mode;
    p.IsRunByAdmin = admin;
    return p;
}

// The game installed with `setting`, the given files downloaded on the site.
void Ready(Level7Scene& s, const PropertySetting& setting, const std::vector<int>& files) {
    // Calls the link handler directly, without waiting for the chat. A repeated link adds no
    // second icon, so a test may call Ready again in the same scene to change the setting or add
    // downloads.
    s.level7()->OnHyperLinkClick(Level7::kGameLink);
    ASSERT_NE(s.Wanderer(), nullptr);
    *s.Wanderer()->proertySetting = setting;
    // Adds to what is already downloaded and undoes nothing: a file from an earlier Ready stays
    // until a crash or a reboot clears it.
    for (int id : files) {
        ASSERT_NE(s.Row(id), nullptr) << "the site lists file " << id;
        s.Row(id)->DownloadSuccess();
    }
}
// The setting the level wants, whatever the shipped file says.
PropertySetting Right(const Level7Scene& s) {
    return s.level7()->CorrectSetting;
}
// Flips the administrator flag instead of clearing it, so the result differs from the wanted
// setting whichever value that one holds.
PropertySetting WithoutAdmin(const Level7Scene& s) {
    PropertySetting p = Right(s);
    p.IsRunByAdmin = !p.IsRunByAdmin;
    return p;
}

// Launched with the right setting, waits for the buttons, presses one from code.
void PressWhenShown(Level7Scene& s) {
    // Calls the level directly, past the launcher and the pointer. What follows the press depends
    // on the files given to Ready: the driver and the update without the universal patch give the
    // bomb, anything else the blue screen.
    s.level7()->LaunchGame();
    s.WaitForTheButtons();
    s.level7()->OnNuclearButtonClick();
}

// Looks at the three files that decide the press; other rows of the site are not examined.
bool NoneDownloaded(const Level7Scene& s) {
    for (int id : {Level7::kDriverFileId, Level7::kUpdateFileId, Level7::kWrongFileId})
        if (s.Downloaded(id)) return false;
    return true;
}

}  // namespace

// Links are sent to the handler from code, while the launcher's two buttons are clicked with the
// pointer, so their wiring is tested too.
TEST(Level7Install, TheLinkInstallsTheGameOnceAndItsIconOnlyOpensTheLauncher) {
    Level7Scene s;
    Level7& level = *s.level7();
    // Two links that are not this game's must install nothing. They come first, while a missing
    // icon can still prove it.
    level.OnHyperLinkClick("assassin");
    level.OnHyperLinkClick("FO3");
    s.d.Frames(2);
    EXPECT_EQ(s.Wanderer(), nullptr);

    level.OnHyperLinkClick(Level7::kGameLink);
    level.OnHyperLinkClick(Level7::kGameLink);
    // A full second lets a late sound or hint arrive before the counts are taken.
    s.d.Seconds(1.0);
    EXPECT_EQ(s.IconCount(Level7::kGameAppId), 1);
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.CountSound("PetMessage"), 0u) << "no hint comes with this game";
    EXPECT_FALSE(s.LauncherShown()) << "installing opens nothing";

    // Whatever the settings, launching the icon opens the launcher and nothing else.
    *s.Wanderer()->proertySetting = Right(s);
    // Taken before the icon is launched, so a routine started by the launch would show as a higher
    // count 1.5 seconds later.
    const size_t idle = level.RunningRoutineCount();
    s.Wanderer()->OnLaunchInvoke();
    EXPECT_TRUE(s.LauncherShown());
    s.d.Seconds(1.5);
    EXPECT_FALSE(s.LevelLayerShown()) << "the game starts only from the launcher's button";
    EXPECT_EQ(level.RunningRoutineCount(), idle);

    // 退出 closes it and changes nothing else; 开始游戏 starts the game.
    s.ClickOn(*s.Launcher().ExitButton);
    EXPECT_FALSE(s.LauncherShown());
    s.d.Seconds(1.0);
    EXPECT_FALSE(s.LevelLayerShown());
    // Opens the launcher again after 退出, which shows that closing it does not block a later start.
    s.Wanderer()->OnLaunchInvoke();
    s.d.Frames(1);
    s.StartTheGame();
    s.WaitForTheButtons();
}

// Each case gets its own scene and its own wanted setting, so neither an earlier case nor the
// shipped setting can change the outcome.
TEST(Level7Launch, ComparesCompatibilityItsModeAndAdministratorAndNothingElse) {
    const PropertySetting right = Setting(true, CompatibilityMode::windosXP, true);
    const PropertySetting none = Setting(false, CompatibilityMode::windos95, false);
    // Keeps the three compared fields of the right setting and changes the others, so a launch
    // that looked at one of those would fail this case.
    PropertySetting everythingElse = right;
    everythingElse.IsColorMode = everythingElse.IsLowResolution = true;
    everythingElse.colorMode = game::ColorMode::_16Bit;
    everythingElse.IsfullScreenOptim = everythingElse.IsReResgister = true;
    everythingElse.IsIccMode = true;
    struct Case {
        const char* what;
        PropertySetting correct, player;
        bool runs;
    } cases[] = {
        {"the right setting", right, right, true},
        {"every other field is ignored", right, everythingElse, true},
        {"without administrator", right, Setting(true, CompatibilityMode::windosXP, false), false},
        {"without compatibility", right, Setting(false, CompatibilityMode::windosXP, true), false},
        {"another system", right, Setting(true, CompatibilityMode::windos97, true), false},
        {"the mode counts with compatibility off", none,
         Setting(false, CompatibilityMode::windosXP, false), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Level7Scene s;
        s.level7()->CorrectSetting = c.correct;
        Ready(s, c.player, {});
        s.level7()->LaunchGame();
        // By 0.9 s both outcomes are settled: a right launch shows its picture at 0.5 s and
        // clickable buttons at 0.8 s, while a wrong one has already shown its picture and dropped
        // it.
        s.d.Seconds(0.9);
        EXPECT_EQ(s.GameShown(), c.runs);
        EXPECT_EQ(s.ButtonsClickable(), c.runs) << "the buttons come only for a running game";
    }
}

TEST(Level7Launch, AWrongSettingFlashesThePictureForATwentiethAndUndoesEveryDownload) {
    Level7Scene s;
    // Both needed files are downloaded, so the administrator flag is the one thing wrong, and
    // there is something for the crash to undo.
    Ready(s, WithoutAdmin(s), {Level7::kDriverFileId, Level7::kUpdateFileId});
    s.Wanderer()->OnLaunchInvoke();
    s.d.Frames(1);
    // The listener records the moment of the click itself, because frames may pass while the
    // pointer moves and clicks. The value -1 means that the click never reached the button.
    double pressed = -1.0;
    s.Launcher().LaunchButton->onClick.AddListener(
        eng::Delegate<>([&] { pressed = s.world.time(); }));
    s.StartTheGame();
    ASSERT_GE(pressed, 0.0);

    ASSERT_TRUE(s.RunUntil([&] { return s.GameShown(); }, 1.0));
    const double shown = s.world.time();
    EXPECT_NEAR(shown - pressed, Level7::kStartDelay, kFrame + 1e-6) << "the launcher thinks";
    // Checked while the picture is still up: the downloads must survive until the crash, not
    // vanish at the launch.
    EXPECT_TRUE(s.Downloaded(Level7::kDriverFileId)) << "nothing is undone before the crash";
    ASSERT_TRUE(s.RunUntil([&] { return !s.GameShown(); }, 1.0));
    EXPECT_NEAR(s.world.time() - shown, Level7::kCrashFlash, kFrame + 1e-6)
        << "on screen for a few frames";
    // The check above follows the constant to any value, so this one sets a lower limit on the
    // constant itself.
    EXPECT_GE(Level7::kCrashFlash, 0.1) << "long enough to be seen";
    EXPECT_EQ(s.CountSound("ShutDown"), 1u) << "heard as it goes";
    EXPECT_FALSE(s.LevelLayerShown()) << "back on the desktop";
    EXPECT_FALSE(s.LauncherShown()) << "the launcher went down with the game";
    EXPECT_TRUE(NoneDownloaded(s)) << "the crash undid the downloads";
    EXPECT_TRUE(s.Row(Level7::kDriverFileId)->下载按钮->interactable());
    EXPECT_EQ(s.CountSound("Warn"), 0u) << "no warning dialog";
    EXPECT_EQ(s.ButtonAlpha(0), 0.f);

    // Nothing to acknowledge: the launcher opens again and its button starts a new launch.
    s.Wanderer()->OnLaunchInvoke();
    s.d.Frames(1);
    s.StartTheGame();
    EXPECT_TRUE(s.RunUntil([&] { return s.GameShown(); }, 1.0));
}

// Films the overlay and reads the times of events from the shots. The first half covers launch to
// full buttons, the second the press to the bomb and the panel.
TEST(Level7Buttons, FadeInOverThePictureAndThePressFadesThemOutBeforeTheBomb) {
    Level7Scene s;
    // An assertion rather than an expectation, since the code below indexes buttons 0 and 1.
    ASSERT_EQ(s.ButtonCount(), 3u) << "the shipped console";
    Ready(s, Right(s), {Level7::kDriverFileId, Level7::kUpdateFileId});
    struct Shot {
        double time;
        std::vector<float> alpha;
        bool clickable, game, boom;
    };
    std::vector<Shot> film;
    // Registered before the launch, so the film also holds the frames in which nothing is shown
    // yet.
    FrameWatch::In(s.world, [&] {
        Shot shot{s.world.time(), {}, s.ButtonsClickable(), s.GameShown(), s.BoomShown()};
        for (size_t k = 0; k < s.ButtonCount(); ++k)
            shot.alpha.push_back(s.ButtonAlpha(k));
        film.push_back(shot);
    });
    const double launch = s.world.time();
    s.level7()->LaunchGame();
    s.d.Seconds(2.0);

    // Finds the time of the first shot that meets a condition, or -1 if none does, which then
    // fails the timing checks. It reads the film by reference, so it still works after the film is
    // cleared for the press.
    auto first = [&](auto holds) {
        for (const Shot& f : film)
            if (holds(f)) return f.time;
        return -1.0;
    };
    const double game = first([](const Shot& f) { return f.game; });
    const double clickable = first([](const Shot& f) { return f.clickable; });
    const double full = first([](const Shot& f) { return f.alpha[0] >= 1.f; });
    EXPECT_NEAR(game - launch, 0.5, kFrame + 1e-6) << "the game's picture";
    EXPECT_NEAR(clickable - game, 0.3, kFrame + 1e-6) << "the buttons a moment later";
    EXPECT_NEAR(full - clickable, 0.5, kFrame + 1e-6) << "faded in over half a second";
    for (const Shot& f : film) {
        for (float a : f.alpha)
            ASSERT_EQ(a, f.alpha[0]) << "all buttons alike, at " << f.time;
        // Before the buttons take clicks they must be fully transparent, so no half-visible button
        // ignores the player.
        if (f.time < clickable - 1e-9) {
            EXPECT_EQ(f.alpha[0], 0.f) << f.time;
        }
        // The fade rises by 2 a second: 0.1 s after the buttons become clickable, alpha should be
        // near 0.2. The tolerance of 2 * kFrame is what one frame adds, 0.04.
        if (f.time > clickable && f.time < full) {
            EXPECT_NEAR(f.alpha[0], 2.0 * (f.time - clickable), 2 * kFrame + 1e-4) << f.time;
        }
    }
    EXPECT_TRUE(s.ButtonsClickable());

    // A press on the middle button: they stop taking clicks at once and fade out.
    double pressed = -1.0;
    // Listens on the middle button itself, which gives the exact time of the press and proves that
    // the pointer reached it.
    s.level7()->buttonCGList[1]->GetComponent<eng::Button>()->onClick.AddListener(
        eng::Delegate<>([&] { pressed = s.world.time(); }));
    // Drops the fade-in, so that the searches and the loop below see the press and what follows.
    film.clear();
    s.PressButton(1);
    ASSERT_GE(pressed, 0.0) << "the button takes the player's click";
    EXPECT_FALSE(s.ButtonsClickable());
    s.d.Click(s.d.ScreenPointOf(s.ButtonGroup(0).gameObject()));  // a second press: no button
    s.d.Seconds(2.0);
    const double boom = first([](const Shot& f) { return f.boom; });
    EXPECT_NEAR(boom - pressed, Level7::kButtonsFadeOut, kFrame + 1e-6) << "the bomb after";
    // Starts at full alpha and then follows the film, so a single frame that brightens again fails
    // the test.
    float last = 1.f;
    for (const Shot& f : film) {
        if (f.time < pressed - 1e-9) continue;  // the pointer on its way
        EXPECT_FALSE(f.clickable) << f.time;
        EXPECT_LE(f.alpha[0], last) << "only fading, at " << f.time;
        last = f.alpha[0];
        if (f.time < boom) {
            // The fade-out falls from 1 to 0 in 0.3 s: 0.15 s after the press, alpha should be
            // near 0.5. The tolerance is two frames of that slope.
            EXPECT_NEAR(f.alpha[0], 1.0 - (f.time - pressed) / 0.3, 2 * kFrame / 0.3 + 1e-4);
        }
    }
    // The fade stops at its last step and does not write a final zero, so tests look for a small
    // alpha after a press, not for 0.
    EXPECT_GT(last, 0.f) << "left at the fade's last step";
    EXPECT_LT(last, 0.1f);
    EXPECT_TRUE(s.GameShown()) << "the game's picture stays under the bomb";
    EXPECT_EQ(s.CountSound("Victory"), 1u) << "one press, one panel";
    EXPECT_EQ(s.PanelRows().size(), 5u);
}

// The right setting is used throughout, so the downloads alone decide between the bomb and the
// blue screen.
TEST(Level7Downloads, TheBombNeedsTheDriverAndTheUpdateAndNotTheUniversalPatch) {
    constexpr int driver = Level7::kDriverFileId, update = Level7::kUpdateFileId,
                  universal = Level7::kWrongFileId;
    struct Case {
        const char* what;
        std::vector<int> files;
        // Replaces the player's setting once the buttons are up, to show that the press checks the
        // downloads and not the setting.
        bool settingsChangedMeanwhile;
        bool explodes;
    } cases[] = {
        {"the driver and the update", {driver, update}, false, true},
        {"other files do not matter", {driver, update, 4, 6}, false, true},
        {"the settings are not looked at again", {driver, update}, true, true},
        {"the universal patch breaks it", {driver, update, universal}, false, false},
        {"the driver alone", {driver}, false, false},
        {"the update alone", {update}, false, false},
        {"nothing downloaded", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Level7Scene s;
        Ready(s, Right(s), c.files);
        s.level7()->LaunchGame();
        s.WaitForTheButtons();
        // A default PropertySetting stands in for a player who edits the properties while the game
        // runs.
        if (c.settingsChangedMeanwhile) *s.Wanderer()->proertySetting = PropertySetting{};
        const double pressed = s.world.time();
        s.level7()->OnNuclearButtonClick();
        ASSERT_TRUE(s.RunUntil([&] { return s.BoomShown() || s.BlueShown(); }, 2.0));
        EXPECT_EQ(s.BoomShown(), c.explodes);
        EXPECT_EQ(s.BlueShown(), !c.explodes);
        // Both paths begin with the 0.3 s fade. The bomb follows at once; the blue screen needs
        // another 0.5 s, so it comes 0.8 s after the press.
        EXPECT_NEAR(s.world.time() - pressed, c.explodes ? 0.3 : 0.8, kFrame + 1e-6)
            << "the check after the fade; the blue screen half a second later";
        EXPECT_EQ(s.CountSound("Crash"), c.explodes ? 0u : 1u);
        if (c.explodes) {
            ASSERT_TRUE(s.RunUntil([&] { return s.PanelRows().size() == 5; }, 1.5));
            // The rows come 1.3 s after the press: 0.3 s of fade, then one second of the bomb,
            // which stays on screen behind them.
            EXPECT_NEAR(s.world.time() - pressed, 1.3, kFrame + 1e-6) << "a second of bomb";
            EXPECT_TRUE(s.BoomShown());
        }
    }
}

TEST(Level7BlueScreen, CountsToAHundredInThreeSecondsAndOnlyThenTakesTheClick) {
    Level7Scene s;
    // The driver without the update leads to the blue screen.
    Ready(s, Right(s), {Level7::kDriverFileId});
    std::vector<std::pair<double, std::string>> count;
    // Stores the text with its time while the blue screen is up, so the pace can be checked frame
    // by frame afterwards.
    FrameWatch::In(s.world, [&] {
        if (s.BlueShown()) count.emplace_back(s.world.time(), s.Percent());
    });
    PressWhenShown(s);
    ASSERT_TRUE(s.RunUntil([&] { return s.BlueShown(); }, 1.0));
    const double shown = s.world.time();
    EXPECT_EQ(s.Percent(), "0%") << "at once";
    EXPECT_FALSE(s.BoomShown());

    // Clicking the screen while it counts does nothing.
    s.d.Seconds(1.5);
    // Halfway through the count, the click must neither close the screen nor bring up the reboot
    // screen.
    s.ClickOn(*s.level7()->systemError);
    s.d.Frames(2);
    EXPECT_TRUE(s.BlueShown());
    EXPECT_EQ(s.RebootAlpha(), 0.f);

    ASSERT_TRUE(s.RunUntil([&] { return s.Percent() == "100%"; }, 2.0));
    EXPECT_NEAR(s.world.time() - shown, 3.0, kFrame + 1e-6) << "three seconds of counting";
    int last = -1;
    for (const auto& [time, text] : count) {
        SCOPED_TRACE(text);
        ASSERT_EQ(text.back(), '%');
        const std::string digits = text.substr(0, text.size() - 1);
        // Asserted before the conversion, because std::stoi throws on text without digits and
        // would accept a fraction by stopping at its point.
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << "a whole number";
        const int n = std::stoi(digits);
        EXPECT_GE(n, last);
        // At 1.5 s the count should read about 50. One frame is worth 0.67 points, so a margin of
        // 2 leaves room for that and for cutting to a whole number.
        EXPECT_NEAR(n, (time - shown) / 3.0 * 100.0, 2.0) << "evenly over three seconds";
        last = n;
    }

    // At 100% a click anywhere on it reboots, at once.
    s.d.Frames(1);
    s.ClickOn(*s.level7()->systemError);
    EXPECT_FALSE(s.BlueShown());
    EXPECT_EQ(s.RebootAlpha(), 1.f) << "the reboot screen comes at once, without fading in";
    EXPECT_TRUE(s.level7()->RebootFadeGroup->blocksRaycasts);
}

// All three files are downloaded, so the universal patch forces the blue screen and the reboot has
// three downloads to undo.
TEST(Level7Reboot, TheCapGoesOnceRoundFromTheTopThenTheDesktopComesBackWithNothingDownloaded) {
    Level7Scene s;
    Ready(s, Right(s), {Level7::kDriverFileId, Level7::kUpdateFileId, Level7::kWrongFileId});
    eng::RectTransform& cap = *s.level7()->rebootIconTrans;
    // Wherever the icon rests, its round starts at the top of the circle of radius y0.
    const glm::vec2 rest = cap.anchoredPosition() + glm::vec2(30.f, 0.f);
    // Moves the icon 30 units to the right, so that its resting place differs from the top of the
    // circle and the jump between the two can be seen.
    cap.SetAnchoredPosition(rest);
    const float r = rest.y;
    // The comparisons with 0.9 * r below prove a round trip only for a positive radius.
    ASSERT_GT(r, 0.f);
    PressWhenShown(s);
    ASSERT_TRUE(s.RunUntil([&] { return s.BlueShown() && s.Percent() == "100%"; }, 5.0));
    s.d.Frames(1);

    struct Shot {
        double time;
        glm::vec2 at;
        float z, black;
        bool game, launcher, layer;
    };
    std::vector<Shot> film;
    // Filming starts before the click, so shots with negative times are possible; they fall under
    // the resting check as well.
    FrameWatch::In(s.world, [&] {
        film.push_back({s.world.time(), cap.anchoredPosition(), cap.localEulerAngles().z,
                        s.BlackAlpha(), s.level7()->gameImageObj->activeSelf(), s.LauncherShown(),
                        s.LevelLayerShown()});
    });
    s.ClickOn(*s.level7()->systemError);
    const double clicked = s.world.time();
    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("Start") == 1; }, 5.0));
    // Half a second at rest, three seconds of circling, half a second more and a 0.3 s fade make
    // 4.3 s.
    EXPECT_NEAR(s.world.time() - clicked, 0.5 + 3.0 + 0.5 + 0.3, 2 * kFrame) << "the chime";
    EXPECT_FALSE(s.LevelLayerShown()) << "back on the desktop with it";

    size_t circling = 0;
    bool right = false, bottom = false, left = false;
    for (const Shot& f : film) {
        const double t = f.time - clicked;
        if (t < 0.5 - 1e-6) {
            EXPECT_EQ(f.at, rest) << "still during the first half second, at " << t;
        } else if (t < 3.5 - kFrame) {
            ++circling;
            // z grows 360 degrees a second; the icon is where a third of that turn puts it.
            const float a = 2.f * 3.14159265f * f.z / 360.f / 3.f;
            // The angle is not wrapped at 360: it climbs to about 1080 over the three seconds. The
            // tolerance is one frame's turn, 7.2 degrees, plus 0.5.
            EXPECT_NEAR(f.z, (t - 0.5) * 360.0, 360.0 * kFrame + 0.5) << t;
            // Sine for x and cosine for y make the icon go clockwise from the top. At t = 1.25, z
            // is 270 and a third of it is 90 degrees, which puts the icon at (r, 0).
            EXPECT_NEAR(f.at.x, r * std::sin(a), 0.01f * r) << t;
            EXPECT_NEAR(f.at.y, r * std::cos(a), 0.01f * r) << t;
            if (circling == 1) {
                EXPECT_EQ(f.at, glm::vec2(0.f, r)) << "from the top";
            }
            // Each flag stays set once its side has been reached. Together with the start at the
            // top they show a full round, not a swing to and fro.
            right = right || f.at.x > 0.9f * r;
            bottom = bottom || f.at.y < -0.9f * r;
            left = left || f.at.x < -0.9f * r;
        }
        if (t < 4.0 - kFrame) {
            EXPECT_TRUE(f.game && f.layer) << "the game's picture stays under it, at " << t;
            EXPECT_EQ(f.black, 1.f);
        }
    }
    EXPECT_GT(circling, 140u) << "three seconds, frame by frame";
    EXPECT_TRUE(right && bottom && left) << "once round";
    // Then the game's picture and the launcher go, and the overlay fades off the desktop.
    bool fading = false;
    for (const Shot& f : film)
        if (f.time - clicked > 4.0 + kFrame && f.layer) {
            EXPECT_FALSE(f.game);
            EXPECT_FALSE(f.launcher);
            // A shot with alpha between 0.2 and 0.8 proves a gradual fade; an overlay switched off
            // at once would leave none.
            fading = fading || (f.black > 0.2f && f.black < 0.8f);
        }
    EXPECT_TRUE(fading) << "over 0.3 seconds rather than at once";
    EXPECT_EQ(cap.anchoredPosition(), rest) << "the icon ends where it rested";
    EXPECT_EQ(cap.localEulerAngles().z, 0.f);
    // The black screen must return to full alpha after fading out, or the next reboot would begin
    // with it transparent.
    EXPECT_EQ(s.BlackAlpha(), 1.f) << "ready for the next launch";
    EXPECT_EQ(s.RebootAlpha(), 0.f);
    EXPECT_TRUE(NoneDownloaded(s)) << "every download undone";

    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.0)) << "the assistant's hint";
    EXPECT_EQ(s.PetSays(), Level7Scene::kRebootHint);
    // The two waits bracket the five seconds: the hint must still be there 4.3 s after it was
    // first seen, and gone at 5.3 s.
    s.d.Seconds(4.3);
    EXPECT_TRUE(s.PetShown()) << "shown for five seconds";
    s.d.Seconds(1.0);
    EXPECT_TRUE(s.PetHidden());

    // The game must be started again from the launcher.
    EXPECT_FALSE(s.LauncherShown());
    s.Wanderer()->OnLaunchInvoke();
    s.d.Frames(1);
    s.StartTheGame();
    s.WaitForTheButtons();
}

// Calls LaunchGame at each stage of a run. A refused launch must be dropped, not kept for later.
TEST(Level7Launch, OneRunFromTheLaunchToTheEndOfTheRebootAndNoneAfterASuccess) {
    Level7Scene s;
    Level7& level = *s.level7();
    // The universal patch alone sends the press to the blue screen, so the run goes through the
    // reboot.
    Ready(s, Right(s), {Level7::kWrongFileId});
    const size_t idle = level.RunningRoutineCount();
    level.LaunchGame();
    level.LaunchGame();
    EXPECT_EQ(level.RunningRoutineCount(), idle + 1) << "two launches, one run";

    // Neither while the buttons show, nor during the blue screen, nor during the reboot.
    s.WaitForTheButtons();
    level.LaunchGame();
    s.d.Seconds(1.0);
    // A second run would have started the fade again from zero, and alpha would not have stayed at
    // 1.
    EXPECT_EQ(s.ButtonAlpha(0), 1.f) << "the buttons wait, not fading in again";
    level.OnNuclearButtonClick();
    ASSERT_TRUE(s.RunUntil([&] { return s.BlueShown(); }, 1.0));
    level.LaunchGame();
    ASSERT_TRUE(s.RunUntil([&] { return s.Percent() == "100%"; }, 3.5));
    s.d.Frames(1);
    s.ClickOn(*level.systemError);
    // Two seconds after the click the reboot, which takes 4.3 s, is still circling its icon.
    s.d.Seconds(2.0);
    level.LaunchGame();
    ASSERT_TRUE(s.RunUntil([&] { return !s.LevelLayerShown(); }, 4.0));
    // A launch kept waiting would show its picture 0.5 s after it began, so three seconds are
    // enough to expose one.
    s.d.Seconds(3.0);
    EXPECT_EQ(s.CountSound("Crash"), 1u);
    EXPECT_EQ(s.CountSound("Start"), 1u);
    EXPECT_FALSE(s.LevelLayerShown()) << "nothing was left waiting to run";

    // The reboot has cleared the universal patch, so these two files now lead to the bomb.
    Ready(s, Right(s), {Level7::kDriverFileId, Level7::kUpdateFileId});
    PressWhenShown(s);
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelClickable(); }, 4.0));
    level.LaunchGame();
    s.d.Seconds(3.0);
    EXPECT_EQ(s.PanelRows().size(), 5u) << "no second run after the success";
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    EXPECT_LT(s.ButtonAlpha(0), 0.1f) << "the buttons did not come back";
}

TEST(Level7Statistics, ACrashAndARebootCountTwoAndTheBombIsAlwaysOne) {
    Level7Scene s;
    // No downloads here: the first launch crashes on the setting, and the second, with the setting
    // put right, ends in the blue screen.
    Ready(s, WithoutAdmin(s), {});
    s.level7()->LaunchGame();
    ASSERT_TRUE(s.RunUntil([&] { return s.GameShown(); }, 1.0));
    ASSERT_TRUE(s.RunUntil([&] { return !s.GameShown(); }, 0.5)) << "one crash at launch";
    *s.Wanderer()->proertySetting = Right(s);
    PressWhenShown(s);
    s.RebootAfterTheBlueScreen();

    // Pressed 74 s into the level: the rows come 0.3 + 1 s later.
    Ready(s, Right(s), {Level7::kDriverFileId, Level7::kUpdateFileId});
    s.level7()->LaunchGame();
    s.WaitForTheButtons();
    // Keeps the wait below positive, so the press really falls at 74 s.
    ASSERT_LT(s.world.time(), 70.0);
    // The condition never holds, so this just runs the scene until the clock reaches 74 s; the
    // result is ignored on purpose.
    s.RunUntil([] { return false; }, 74.0 - s.world.time());
    s.level7()->OnNuclearButtonClick();
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelRows().size() == 5; }, 2.0));
    EXPECT_NEAR(s.world.time(), 75.3, 0.05);

    const auto rows = s.PanelRows();
    // The press at 74 s plus 1.3 s gives 75.3 s, shown in whole seconds as 1 minute 15.
    EXPECT_EQ(rows[0], "耗费了   1分钟15秒") << "the time since the level began, chat included";
    EXPECT_EQ(rows[1], "出现了   2次闪退") << "the crash at launch and the reboot";
    EXPECT_EQ(rows[2], "引爆了   1个核弹");
    // Rows whose number is checked by its range, not by an exact value: lo and hi are the limits
    // passed to ExpectNumberRow.
    struct Made {
        size_t row;
        std::string prefix, suffix;
        int lo, hi;
    } made[] = {
        {3, "遭遇了   ", "个道德抉择", 20, 59},
        {4, "回忆了   ", "%的童年", 2, 6},
    };
    for (const auto& m : made)
        ExpectNumberRow(rows[m.row], m.prefix, m.suffix, m.lo, m.hi);
    // Each row shows its own picture.
    const auto& icons = s.level7()->contentIcons;
    const auto& shown = s.Panel()->contentRectTrans->gameObject().children();
    // Asserted first, because the loop indexes five children.
    ASSERT_EQ(shown.size(), 5u);
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(shown[k]->GetComponent<game::CompleteContent>()->Icon->sprite, icons.at(k).sprite)
            << k;
}

// A press while the buttons still fade in: the fade-in stops there, and from the press on they
// only fade out, to the bomb (they never come back at full alpha, unclickable).
TEST(Level7Buttons, APressDuringTheFadeInEndsItAndTheyFadeOut) {
    Level7Scene s;
    Ready(s, Right(s), {Level7::kDriverFileId, Level7::kUpdateFileId});
    s.level7()->LaunchGame();
    // Catches the fade between 0.2 and 0.8, about 0.1 to 0.4 s after the buttons begin to take
    // clicks, which leaves time for the pointer to press before it ends.
    ASSERT_TRUE(s.RunUntil([&] { return s.ButtonsClickable() && s.ButtonAlpha(0) > 0.2f; }, 2.0));
    ASSERT_LT(s.ButtonAlpha(0), 0.8f) << "still fading in";
    s.PressButton(0);
    EXPECT_FALSE(s.ButtonsClickable());
    // Read after the press, since alpha may still rise while the pointer is on its way.
    float last = s.ButtonAlpha(0);
    // At 0.02 s a frame this covers two seconds, longer than the rest of the fade-in, the fade-out
    // and the second of bomb. A fade-in still running would raise alpha and fail here.
    for (int f = 0; f < 100; ++f) {
        s.d.Frames(1);
        EXPECT_LE(s.ButtonAlpha(0), last + 1e-6f) << "frame " << f << " after the press";
        last = s.ButtonAlpha(0);
    }
    EXPECT_LT(last, 0.1f);
    EXPECT_FALSE(s.ButtonsClickable());
    EXPECT_EQ(s.CountSound("Victory"), 1u) << "the press still counts";
}
