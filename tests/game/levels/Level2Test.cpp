// Level 2's own rules in the real game scene: the installation with its shared settings record,
// the check and its two warnings, the launch's camera work and timings, the launch guard and the
// statistics.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/levels/Level2Scene.hpp"

using game::CompatibilityMode;
using game::Level2;
using game::PropertySetting;
using leveltest::Level2Scene;
using leveltest::View;

using leveltest::ExpectNumberRow;

namespace {

// These tests build a fresh Level2Scene, install the game through its link, write or save a
// settings record, launch, and then watch the camera, the images, the warning box and the panel as
// simulated time runs. The link has to come first, because the icon that Farm() returns does not
// exist before it. The icon and the level share one settings record, so writing through the icon's
// pointer decides whether the next launch succeeds or fails. A success runs on to the completion
// panel by itself, while a failure stops at the warning box until its button is clicked.
PropertySetting Setting(bool compatibility, bool fullScreenOptim,
                        CompatibilityMode mode = CompatibilityMode::windos95) {
    PropertySetting p;
    p.IsCompatibility = compatibility;
    p.IsfullScreenOptim = fullScreenOptim;
    p.compatMode = mode;
    return p;
}

// The corners of `rt` in world space contain the world rectangle [lo, hi].
void ExpectCovers(const eng::RectTransform& rt, glm::vec2 lo, glm::vec2 hi, const char* what) {
    const auto c = rt.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // Two opposite corners are enough as long as rt is not rotated. The slack is 0.01 world units:
    // with lo.x at -5, a left edge at -4.995 passes and one at -4.98 fails.
    EXPECT_LE(c[0].x, lo.x + 0.01f) << what;
    EXPECT_LE(c[0].y, lo.y + 0.01f) << what;
    EXPECT_GE(c[2].x, hi.x - 0.01f) << what;
    EXPECT_GE(c[2].y, hi.y - 0.01f) << what;
}

// Size on screen of `rt`, in pixels.
glm::vec2 ScreenSize(const Level2Scene& s, const eng::RectTransform& rt) {
    // Subtracting two projected corners cancels the camera's position, so only the size remains,
    // and it shrinks as the orthographic size grows. That makes it possible to compare a box
    // before and after a zoom.
    const auto c = rt.GetWorldCorners();
    return s.camera().WorldToScreenPoint(c[2]) - s.camera().WorldToScreenPoint(c[0]);
}

}  // namespace

TEST(Level2Install, OnlyTheFirstAoe2InstallsTheGameWithTheLevelsOwnRecord) {
    Level2Scene s;
    Level2& level = *s.level2();
    // These strings go straight to the handler, without the chat. They include near misses in
    // letter case and the empty string, so a loose comparison with the link would install an icon
    // here.
    for (const char* other : {"beachHead2000", "AOE2", "aoe", ""})
        level.OnHyperLinkClick(other);
    // Two frames give a late installation the chance to appear before its absence is checked.
    s.d.Frames(2);
    EXPECT_EQ(s.Farm(), nullptr);
    EXPECT_EQ(s.CountSound("AddApp"), 0u);

    // From here the real player's path is used: wait for the bubble, then click the link in it.
    s.ClickTheFarmLink();
    ASSERT_NE(s.Farm(), nullptr) << "the link installs the game";
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.warn().appName->text(), "农庄帝国");
    EXPECT_EQ(s.warn().appIcon->sprite, s.Farm()->iconImage->sprite);
    // The icon holds the level's record itself, as the level's file gives it.
    EXPECT_EQ(s.Farm()->proertySetting.get(), level.startSetting.get());
    // Sharing a pointer says nothing about its contents, so the fields are also compared with a
    // separate load of the level's file.
    const PropertySetting& start = leveltest::Level2Content().startSetting;
    EXPECT_EQ(level.startSetting->IsLowResolution, start.IsLowResolution);
    EXPECT_EQ(level.startSetting->IsCompatibility, start.IsCompatibility);
    EXPECT_EQ(level.startSetting->IsfullScreenOptim, start.IsfullScreenOptim);

    // The pauses let the first installation finish and give a second one time to show. Clicking
    // the link again must leave one icon and one sound.
    s.d.Seconds(1.0);
    s.ClickLink(Level2::kGameLink);
    s.d.Seconds(1.0);
    EXPECT_EQ(s.IconCount(Level2::kGameAppId), 1);
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_EQ(s.CountSound("PetMessage"), 0u) << "the level gives no hints";
    EXPECT_TRUE(s.PetHidden());
}

// Each case sets both the correct record and the player's record, then expects either a particular
// warning or a running game. When both checked fields are wrong, the compatibility warning has to
// win.
TEST(Level2Check, CompatibilityFirstThenFullScreenOptimisationAndNothingElse) {
    // This record agrees with Setting(true, true) in the two checked flags and departs from it in
    // the mode and the other fields set below. It must still pass.
    PropertySetting everythingElse = Setting(true, true, CompatibilityMode::windosXP);
    everythingElse.IsColorMode = true;
    everythingElse.colorMode = game::ColorMode::_16Bit;
    everythingElse.IsLowResolution = everythingElse.IsRunByAdmin = true;
    everythingElse.IsReResgister = everythingElse.IsIccMode = true;
    struct Case {
        const char* what;
        PropertySetting correct, player;
        int warning;  // -1: the game runs
    } cases[] = {
        {"compatibility wrong, optimisation right", Setting(true, true), Setting(false, true),
         Level2::kWarnCompatibility},
        {"compatibility wrong, optimisation wrong too", Setting(true, true), Setting(false, false),
         Level2::kWarnCompatibility},
        {"only optimisation wrong", Setting(true, true), Setting(true, false),
         Level2::kWarnFullScreenOptim},
        {"both right, every other field different", Setting(true, true), everythingElse, -1},
        {"compatibility off is right: the mode does not count",
         Setting(false, false, CompatibilityMode::windos97),
         Setting(false, false, CompatibilityMode::windos10), -1},
        {"compatibility turned on where it must be off", Setting(false, false),
         Setting(true, false), Level2::kWarnCompatibility},
        {"optimisation box ticked where it must not be", Setting(false, false),
         Setting(false, true), Level2::kWarnFullScreenOptim},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own scene, so no zoomed camera or finished launch carries over from
        // the case before.
        Level2Scene s;
        Level2& level = *s.level2();
        level.CorrectSetting = c.correct;
        level.OnHyperLinkClick(Level2::kGameLink);
        ASSERT_NE(s.Farm(), nullptr);
        *s.Farm()->proertySetting = c.player;
        // The sentinel -1 must be sorted out before c.warning is used as an index, since
        // size_t(-1) would make at() throw.
        const bool runs = c.warning < 0;
        s.Farm()->OnLaunchInvoke();
        s.d.Seconds(0.55);  // just past the check
        EXPECT_TRUE(s.Shown(level.gameImage.get())) << "the title shows either way";
        // The box is filled in at the check, long before it is displayed, so its text and icon can
        // already be read at 0.55 s.
        if (!runs) {
            EXPECT_EQ(s.warn().warnText->text(), s.WarnText(c.warning));
            EXPECT_EQ(s.warn().warnIcon->sprite,
                      level.warnSo->WarnDatas.at(size_t(c.warning)).WarnIcon);
        }
        // This brings the clock to 0.55 + 2.5 = 3.05 s after the launch, past the warning box at
        // 2.7 s and past the start of the success picture at 1.5 s.
        s.d.Seconds(2.5);
        EXPECT_EQ(s.WarnUp(), !runs);
        EXPECT_EQ(s.Shown(level.successImage.get()), runs);
    }
}

TEST(Level2Launch, ASuccessShowsTheTitleThenFadesTheGameInThenThePanel) {
    Level2Scene s;
    Level2& level = *s.level2();
    level.OnHyperLinkClick(Level2::kGameLink);
    *s.Farm()->proertySetting = level.CorrectSetting;
    const View start = s.view();
    // Visible() returns bottom-left and top-right, so the top-left corner takes x from the first
    // and y from the second.
    const glm::vec2 topLeft{s.Visible()[0].x, s.Visible()[1].y};

    s.Farm()->OnLaunchInvoke();
    const double launched = s.world.time();
    EXPECT_TRUE(level.blackBackGroundCanvas->enabled());
    EXPECT_TRUE(level.canvas->enabled());
    // Halving the half-height while keeping the top-left corner means the camera must move too.
    // With half-height 5 at y = 0 the top is 5; at 2.5 the centre must rise to y = 2.5.
    EXPECT_EQ(s.view().halfHeight, start.halfHeight * 0.5f) << "magnified twofold at once";
    EXPECT_EQ(glm::vec2(s.Visible()[0].x, s.Visible()[1].y), topLeft) << "top-left kept";

    // A value of -1 means not seen yet, so each moment is recorded only the first time its
    // condition holds.
    double title = -1, fade = -1, rows = -1;
    float alphaAtFade = -1.f;
    View atTitle;
    // The predicate doubles as an observer that samples the scene as time advances. The result is
    // not checked here: if a stage never comes, its time stays -1 and the EXPECT_NEAR for it
    // fails.
    s.RunUntil(
        [&] {
            const double t = s.world.time() - launched;
            // The comma keeps both assignments under the one if, so the view is taken at the same
            // moment as the time.
            if (title < 0 && s.Shown(level.gameImage.get())) title = t, atTitle = s.view();
            if (fade < 0 && s.Shown(level.successImage.get()))
                fade = t, alphaAtFade = level.successImage->color.a;
            if (rows < 0 && !s.Rows().empty()) rows = t;
            return rows >= 0;
        },
        6.0);
    // The stages follow one another at 0.5 s for the title, 1.0 s later for the fade and 2.0 s
    // after that for the rows.
    EXPECT_NEAR(title, 0.5, 0.03);
    EXPECT_EQ(atTitle, start) << "the view is back at its size when the title shows";
    EXPECT_NEAR(fade, 1.5, 0.03);
    EXPECT_LT(alphaAtFade, 0.05f) << "the fade starts from transparent";
    EXPECT_NEAR(rows, 3.5, 0.05);
    EXPECT_GE(level.successImage->color.a, 1.f) << "opaque well before the rows";
    EXPECT_EQ(s.Rows().size(), 5u);
    EXPECT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 2.0));
    EXPECT_EQ(s.view(), start);
    EXPECT_FALSE(s.WarnUp());
    EXPECT_EQ(s.CountSound("Warn"), 0u);
}

TEST(Level2Camera, EachFailureZoomsAndTheAcknowledgementPutsTheCameraExactlyBack) {
    Level2Scene s;
    Level2& level = *s.level2();
    level.OnHyperLinkClick(Level2::kGameLink);
    *s.Farm()->proertySetting = Setting(!level.CorrectSetting.IsCompatibility, false);
    // The record just written has the compatibility flag inverted, so the launch fails whatever
    // value the level's file asks for.
    const View start = s.view();
    const float og = s.parts.cameraController->GetOgSize();
    // The sizes below are multiples of og while positions are compared with start, so the two must
    // agree from the beginning.
    ASSERT_EQ(start.halfHeight, og);
    const glm::vec2 topLeft{s.Visible()[0].x, s.Visible()[1].y};
    auto TopLeft = [&] { return glm::vec2(s.Visible()[0].x, s.Visible()[1].y); };
    // Measured before any zoom, this is the box's usual size in pixels, which the doubled view
    // must reproduce later.
    const glm::vec2 dialogOnScreen =
        ScreenSize(s, *s.warn().button->gameObject().parent()->rectTransform());

    // The second round starts from whatever the first left behind, so a camera not put back
    // exactly would show up there.
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        s.Farm()->OnLaunchInvoke();
        const double launched = s.world.time();
        EXPECT_EQ(s.view().halfHeight, og * 0.5f);
        ASSERT_TRUE(s.RunUntil([&] { return s.Shown(level.gameImage.get()); }, 1.0));
        // Magnified, the title still fills what the player sees.
        s.d.Frames(1);
        ExpectCovers(*level.gameImage->gameObject().rectTransform(), s.Visible()[0], s.Visible()[1],
                     "the title covers the magnified view");

        ASSERT_TRUE(s.RunUntil([&] { return !s.Shown(level.gameImage.get()); }, 1.0));
        EXPECT_NEAR(s.world.time() - launched, 1.2, 0.03);
        // The floats are compared for exact equality, so a size that only comes close to og would
        // time out here.
        ASSERT_TRUE(s.RunUntil([&] { return s.view().halfHeight == og; }, 1.0));
        EXPECT_NEAR(s.world.time() - launched, 1.5, 0.03);
        EXPECT_EQ(s.view(), start) << "the jump back lands on the start view";
        // For the top-left corner to stay put, a half-height going from 5 to 10 must lower the
        // centre by 5 and shift it right by the matching half-width.
        ASSERT_TRUE(s.RunUntil([&] { return s.view().halfHeight == 2.f * og; }, 1.0));
        EXPECT_NEAR(s.world.time() - launched, 1.7, 0.03);
        EXPECT_EQ(TopLeft(), topLeft) << "the view grows to the right and downwards";
        ASSERT_TRUE(s.RunUntil([&] { return s.Shown(level.BlackScreenImage.get()); }, 1.0));
        EXPECT_NEAR(s.world.time() - launched, 2.2, 0.03);
        ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 1.0));
        EXPECT_NEAR(s.world.time() - launched, 2.7, 0.03);
        EXPECT_EQ(s.CountSound("Warn"), size_t(failure));
        s.d.Seconds(1.0);
        EXPECT_EQ(s.view().halfHeight, 2.f * og) << "the view stays large while the box waits";

        // What the player sees: all black, the box in its middle at its usual size.
        ExpectCovers(*level.BlackScreenImage->gameObject().rectTransform(), s.Visible()[0],
                     s.Visible()[1], "the black screen covers the doubled view");
        const glm::vec3 box = s.warn().transform().position();
        const glm::vec3 centre = s.camera().transform().position();
        EXPECT_NEAR(box.x, centre.x, 0.5f);
        EXPECT_NEAR(box.y, centre.y, 0.5f);
        // In a view twice as large, an unchanged box would cover half as many pixels each way, so
        // equal pixel sizes mean its world size has doubled as well.
        const glm::vec2 onScreen =
            ScreenSize(s, *s.warn().button->gameObject().parent()->rectTransform());
        EXPECT_NEAR(onScreen.x, dialogOnScreen.x, 0.5f);
        EXPECT_NEAR(onScreen.y, dialogOnScreen.y, 0.5f);

        s.ClickOn(*s.warn().button);
        EXPECT_EQ(s.view(), start) << "exactly the start size and position";
        EXPECT_FALSE(s.WarnUp());
        EXPECT_FALSE(level.blackBackGroundCanvas->enabled());
        EXPECT_FALSE(level.canvas->enabled());
        EXPECT_FALSE(s.Shown(level.BlackScreenImage.get()));
        EXPECT_FALSE(s.Shown(level.gameImage.get()));
        // Two more frames show that nothing left of the launch moves the camera after the click.
        s.d.Frames(2);
        EXPECT_EQ(s.view(), start);
    }
}

TEST(Level2Settings, SavingInThePropertyDialogChangesTheRecordTheCheckReads) {
    Level2Scene s;
    s.ClickTheFarmLink();
    ASSERT_NE(s.Farm(), nullptr);
    // Keeping this handle lets the test compare the icon's record, and later the reloaded level's
    // record, with the original one.
    const game::PropertySettingPtr record = s.level2()->startSetting;
    s.SetFarmSettings(true, true);
    EXPECT_EQ(s.Farm()->proertySetting, record) << "the dialog wrote into the shared record";
    EXPECT_TRUE(record->IsCompatibility);
    EXPECT_TRUE(record->IsfullScreenOptim);
    EXPECT_EQ(record->IsLowResolution, leveltest::Level2Content().startSetting.IsLowResolution)
        << "the boxes left alone keep their values";

    s.Farm()->OnLaunchInvoke();
    // Nothing but the dialog has written to the record, so reaching the panel shows that the check
    // reads what the dialog saved. The rows come at about 3.5 s, which leaves the panel time to
    // fade in within the 5 s.
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 5.0)) << "the saved values run";
    EXPECT_EQ(s.CountSound("Warn"), 0u);

    // A new copy of the level starts from the file's record again.
    s.parts.levelManager->LoadLevelById(2);
    s.d.Frames(2);
    ASSERT_NE(s.level2(), nullptr);
    EXPECT_NE(s.level2()->startSetting, record);
    EXPECT_EQ(s.level2()->startSetting->IsCompatibility,
              leveltest::Level2Content().startSetting.IsCompatibility);
}

TEST(Level2Launch, OneRoutineAtATimeAndNoRelaunchAfterASuccess) {
    Level2Scene s;
    Level2& level = *s.level2();
    level.OnHyperLinkClick(Level2::kGameLink);
    game::App& app = *s.Farm();
    s.d.Frames(2);
    // The level may have routines running already, so the launch is counted against this baseline.
    const size_t idle = level.RunningRoutineCount();
    const View start = s.view();

    app.OnLaunchInvoke();
    // No frame passes between the two calls, so the guard must take effect within the first one. A
    // second zoom would leave a quarter of the start size instead of half.
    app.OnLaunchInvoke();
    EXPECT_EQ(level.RunningRoutineCount(), idle + 1) << "two launches, one routine";
    EXPECT_EQ(s.view().halfHeight, start.halfHeight * 0.5f) << "zoomed once, not twice";
    ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 3.5));
    app.OnLaunchInvoke();  // while the failure screen waits
    // A failing launch needs 2.7 s to reach its warning, so 3.5 s would be enough for an unwanted
    // second one to sound.
    s.d.Seconds(3.5);
    EXPECT_EQ(s.CountSound("Warn"), 1u);
    EXPECT_EQ(s.view().halfHeight, start.halfHeight * 2.f);

    s.ClickOn(*s.warn().button);
    *app.proertySetting = level.CorrectSetting;
    app.OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.PlateClickable(); }, 5.0))
        << "the acknowledged failure let this launch through";

    app.OnLaunchInvoke();
    // Rows appear 3.5 s after a launch, so a second run would have added its rows and sound within
    // these 4 s.
    s.d.Seconds(4.0);
    EXPECT_EQ(s.Rows().size(), 5u) << "no second run after the success";
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    EXPECT_EQ(s.view(), start);
}

TEST(Level2Statistics, TheRowsCountTheWholeLevelTimeAndTheAcknowledgedErrors) {
    Level2Scene s;
    Level2& level = *s.level2();
    level.OnHyperLinkClick(Level2::kGameLink);
    game::App& app = *s.Farm();
    // The loop leaves the record as installed, so it relies on the level file's start setting
    // failing the check. Each warning is clicked away, which both counts it and lets the next
    // launch through.
    for (int failure = 0; failure < 3; ++failure) {
        app.OnLaunchInvoke();
        ASSERT_TRUE(s.RunUntil([&] { return s.WarnUp(); }, 3.5));
        s.ClickOn(*s.warn().button);
    }
    // Launched 121.0 s into the level: the rows come 3.5 s later, at 124.5 s.
    s.RunUntil([] { return false; }, 121.0 - s.world.time());
    *app.proertySetting = level.CorrectSetting;
    // The wait above has a predicate that never holds, so it runs for the whole remainder: if the
    // failures took 10 s, it lasts 111 s.
    app.OnLaunchInvoke();
    ASSERT_TRUE(s.RunUntil([&] { return s.Rows().size() == 5; }, 4.0));

    const auto rows = s.Rows();
    // 124.5 s is 2 minutes and 4.5 seconds, and the row drops the fraction.
    EXPECT_EQ(rows[0], "耗费了   2分钟4秒") << "the time since the level began, chat included";
    EXPECT_EQ(rows[1], "弹出了   3次报错");
    struct Made {
        size_t row;
        std::string prefix, suffix;
        int lo, hi;
    } made[] = {
        {2, "建造了   ", "座磨坊", 20, 39},
        {3, "轮种了   ", "片农田", 200, 599},
        {4, "回忆了   ", "%的童年", 5, 9},
    };
    // These numbers are checked against a range rather than one exact value.
    for (const auto& m : made)
        ExpectNumberRow(rows[m.row], m.prefix, m.suffix, m.lo, m.hi);
    const auto& icons = leveltest::Level2Content().contentIcons;
    const auto& shown = s.plate().contentRectTrans->gameObject().children();
    ASSERT_EQ(shown.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        const eng::SpritePtr& sprite =
            shown[k]->GetComponent<game::CompleteContent>()->Icon->sprite;
        ASSERT_TRUE(sprite && icons[k].sprite) << k;
        // The expected icons come from a separate load of the level's file, so pictures are
        // matched by name and not by pointer.
        EXPECT_EQ(sprite->name, icons[k].sprite->name) << "row " << k << " shows its own picture";
    }
}
