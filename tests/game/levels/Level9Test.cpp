// Level 9's staging in the real game scene: the stripped desktop, the launch, the four wave
// changes, the camera, the light, the end screens and the reboot that loads the level afresh.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/widgets/Button.hpp"
#include "tests/game/levels/Level9Scene.hpp"

using leveltest::Level9Content;
using leveltest::Level9Scene;
using leveltest::Tuned;

namespace {

// These four lines are compared with PetSays() by exact equality, markup tags included, so a
// change of wording or tags in the game has to be made here too. For waves 2 to 4 a mismatch shows
// up as a wait that runs out after 8 s, not as a text difference.
const char* kFightStart =
    "检测到大量病毒威胁！<br>警报级别：<color=#DF2020>高危！</color><br>请做好准备！";
const char* kWave2 = "更多威胁来袭！<br>请做好准备！";
const char* kWave3 = "<color=#DF2020><size=150%>系统内核破损！大量文件遭到感染！</color>";
const char* kWave4 = "<color=#DF2020><size=150%>系统内核已被感染！</color>";

// Turns 0 to 255 channels into the engine's 0 to 1 range with full alpha: Rgb(248, 202, 184) gives
// about (0.973, 0.792, 0.722, 1).
glm::vec4 Rgb(float r, float g, float b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1.f};
}

// One step of an 8-bit channel is about 0.0039, so the tolerance of 1e-4 absorbs float rounding
// but still catches a colour that is one step off.
void ExpectColor(glm::vec4 a, glm::vec4 b, const char* what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-4) << what << ", channel " << i;
}

// The view's bottom-left corner in the world.
glm::vec2 BottomLeft(const eng::Camera& cam) {
    // orthographicSize is half the view's height, and times the aspect it is half the width. At
    // position (0, 0) with size 5 and aspect 2 the corner is (-10, -5).
    const glm::vec3 p = cam.position();
    return {p.x - cam.orthographicSize() * cam.aspect(), p.y - cam.orthographicSize()};
}

// Looks the level up on each call, so after a reboot it would give the new level's button. The box
// must hold at least one button, as front() has no check for an empty list.
eng::Button& ErrorButton(Level9Scene& s) {
    return *s.level9()->systemError->GetComponentsInChildren<eng::Button>().front();
}

}  // namespace

TEST(Level9Desktop, OnlyTheSimulatorIsLeftAndNothingStirsBeforeItsLaunch) {
    Level9Scene s;
    ASSERT_NE(s.level9(), nullptr);
    // Hidden icons must still be found by id, because leaving the level has to switch the same two
    // on again.
    for (int id : {0, 1}) {
        ASSERT_NE(s.Icon(id), nullptr) << "icon " << id << " stays in the desktop's list";
        EXPECT_FALSE(s.Icon(id)->gameObject().activeSelf()) << "but is hidden";
    }
    ASSERT_NE(s.Simulator(), nullptr);
    EXPECT_EQ(s.IconCount(7), 1);
    EXPECT_TRUE(s.Simulator()->gameObject().activeInHierarchy());
    EXPECT_EQ(s.Simulator()->titleText->text(), "杀毒<br>模拟器");
    EXPECT_EQ(s.CountSound("AddApp"), 1u);
    EXPECT_FALSE(s.LayerShown(*s.parts.chatWindow));
    EXPECT_FALSE(s.LayerShown(*s.parts.browser));
    EXPECT_FLOAT_EQ(s.healthBar().fillAmount, 1.f);
    EXPECT_FALSE(s.FightOn());
    EXPECT_FALSE(s.level9()->ErrorShield->activeSelf());
    EXPECT_FALSE(s.level9()->BackGroundCanvas->enabled());
    EXPECT_FALSE(s.level9()->WiningCanvas->enabled());

    // A press held on the desktop for five seconds moves nothing and brings no enemy.
    const glm::vec3 at = s.player().transform().position();
    // The press is held through the whole wait. The position is then compared exactly, so the
    // slightest drift of the player fails.
    s.d.Press({1400, 300});
    s.d.Seconds(5);
    s.d.Release({1400, 300});
    EXPECT_TRUE(s.spawner().enemyPool.empty());
    EXPECT_EQ(s.player().transform().position(), at);
    EXPECT_TRUE(s.music.empty());
}

TEST(Level9Launch, TheFightBeginsWhereTheIconStoodAndTheIconGoes) {
    Level9Scene s;
    // The icon's centre and the light's intensity are read before the launch, since the launch
    // deletes the icon and starts dimming the light.
    const glm::vec3 iconCentre =
        game::DesktopManager::GetCentrePosition(*s.Simulator()->iconImage->rectTransform());
    const float light = s.level9()->globalLight->intensity;
    s.LaunchSimulator();
    const double launched = s.world.time();
    EXPECT_EQ(s.music, (std::vector<std::string>{"ToiletStory4"}));
    EXPECT_NEAR(s.player().transform().position().x, iconCentre.x, 1.f);
    EXPECT_NEAR(s.player().transform().position().y, iconCentre.y, 1.f);
    EXPECT_EQ(s.IconCount(7), 0) << "the launch deletes the simulator: one launch per run";
    // The count is already zero right after the launch; the lookup for the icon itself is checked
    // one frame later.
    s.d.Frames(1);
    EXPECT_EQ(s.Simulator(), nullptr);

    // Together with the check on the elapsed time below, this puts the first message between 0.5
    // and 1.5 s after the launch.
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown(); }, 1.5));
    EXPECT_EQ(s.PetSays(), kFightStart);
    EXPECT_GE(s.world.time() - launched, 0.5);
    // A condition that is never true turns RunUntil into a plain wait. The length is what remains
    // up to 1.2 s after the launch: if the message came at 0.5 s, it waits 0.7 s more.
    s.RunUntil([] { return false; }, launched + 1.2 - s.world.time());
    EXPECT_NEAR(s.level9()->globalLight->intensity, light - 0.2f, 0.01f)
        << "the light dims to 0.8 over the first second";
    EXPECT_FALSE(s.spawner().enemyPool.empty()) << "the first enemy came at once";
}

TEST(Level9Launch, NothingHurtsThePlayerWhileItReadsHowToSteer) {
    Level9Scene s(leveltest::Quiet());
    // Must be set before LaunchSimulator(), which otherwise sets the level's graceSeconds to zero.
    s.grace = true;
    s.LaunchSimulator();
    const double launched = s.world.time();
    game::BasicPlayer& p = s.player();
    const float full = p.nowHp;
    // The hit comes 4 s into the fight, so the test relies on kGraceSeconds being longer than
    // that.
    s.RunUntil([] { return false; }, 4.0);
    p.GetDamage(50.f, {0.f, 0.f});
    EXPECT_FLOAT_EQ(p.nowHp, full) << "while the how-to line is up";
    s.RunUntil([] { return false; },
               launched + game::Level_9::kGraceSeconds + 0.1 - s.world.time());
    // The same hit as before, so the only difference between the two results is the time that has
    // passed.
    p.GetDamage(50.f, {0.f, 0.f});
    EXPECT_FLOAT_EQ(p.nowHp, full - 50.f) << "after the grace a hit costs as before";
}

TEST(Level9Waves, EachWaveChangeStagesTheDesktopTheLightAndTheCamera) {
    // Short waves and a player nothing can kill: each wave ends with its second spawn, the
    // first one with its fourth (after 4.5 s, when the light of the start has settled).
    Level9Scene s(Tuned([](game::Level_9Data& d) {
        // The player has to outlive all the waves: a death would end the fight before the later
        // stages come.
        d.player.MaxHp = 1e9f;
        // The last wave keeps its shipped limit, as no wave change follows it here.
        for (size_t i = 0; i + 1 < d.waves.size(); ++i)
            d.waves[i].limit = i == 0 ? 3 : 1;
    }));
    game::Level_9& level = *s.level9();
    const float og = s.parts.cameraController->GetOgSize();
    s.LaunchSimulator();
    // A failed ASSERT inside the lambda leaves only the lambda, so the test itself goes on to the
    // next stage and may report further failures.
    auto waitForWave = [&](int wave) {
        ASSERT_TRUE(s.RunUntil([&] { return s.spawner().enemyWave == wave; }, 12.0))
            << "wave " << wave << " comes";
    };

    // Wave 1 has no message to wait for here, so its warning sound marks the moment. During the
    // pause between waves enemyWave is -1, which is why waitForWave() can tell the pause from the
    // wave that follows.
    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("Warn") == 1; }, 6.0)) << "wave 1";
    EXPECT_EQ(s.spawner().enemyWave, -1) << "the pause";
    EXPECT_TRUE(level.ErrorShield->activeSelf());
    s.d.Seconds(3.1);
    ExpectColor(s.wallpaper().Icon->color, Rgb(248, 202, 184), "the emblem after wave 1");
    EXPECT_NEAR(level.globalLight->intensity, 0.65f, 0.02f);
    waitForWave(1);

    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown() && s.PetSays() == kWave2; }, 8.0));
    EXPECT_TRUE(level.BackGroundCanvas->enabled());
    EXPECT_NEAR(s.wallpaper().BackGround->color.a, 0.1f, 1e-6);
    EXPECT_EQ(s.camera().clearMode(), eng::ClearMode::Nothing);
    // Taken as the message appears, to be compared with the corner after the zoom. A growing view
    // keeps this corner only if the camera's centre moves up and right as well.
    const glm::vec2 corner = BottomLeft(s.camera());
    s.d.Seconds(4.1);
    // 1 + 4/6 is about 1.667 times the original size. A zoom still growing by a sixth per second
    // since the message would be near 1.683 after 4.1 s, outside the 1% tolerance, so this also
    // shows that it has stopped.
    EXPECT_NEAR(s.camera().orthographicSize(), og * (1.f + 4.f / 6.f), og * 0.01f)
        << "four sixths bigger after four seconds";
    EXPECT_NEAR(BottomLeft(s.camera()).x, corner.x, 0.5f) << "the bottom-left corner stays";
    EXPECT_NEAR(BottomLeft(s.camera()).y, corner.y, 0.5f);
    EXPECT_NEAR(level.globalLight->intensity, 0.5f, 0.02f);
    EXPECT_FALSE(level.isFollow);
    waitForWave(2);

    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown() && s.PetSays() == kWave3; }, 8.0));
    EXPECT_TRUE(level.isFollow);
    EXPECT_NEAR(s.wallpaper().BackGround->color.a, 0.02f, 1e-6);
    // The content's colour has an alpha channel that the light lacks; the conversion to vec3 drops
    // it.
    EXPECT_EQ(level.globalLight->color, glm::vec3(Level9Content::Get().data.wave3Color));
    s.d.Seconds(3.1);
    ExpectColor(s.wallpaper().Icon->color, Rgb(154, 98, 219), "the emblem after wave 3");
    waitForWave(3);

    // Checked just before wave 4, so that finding a boss afterwards proves this change brought it
    // in.
    ASSERT_EQ(s.Boss(), nullptr);
    ASSERT_TRUE(s.RunUntil([&] { return s.PetShown() && s.PetSays() == kWave4; }, 8.0));
    ASSERT_NE(s.Boss(), nullptr) << "wave 4 raises the boss";
    EXPECT_TRUE(s.Boss()->gameObject().activeInHierarchy());
    EXPECT_FALSE(s.wallpaper().Icon->gameObject().activeSelf()) << "in the emblem's place";
    // Still one from wave 1: the later changes do not play this sound.
    EXPECT_EQ(s.CountSound("Warn"), 1u);
    waitForWave(4);
}

TEST(Level9Camera, FollowsThePlayerOnlyFromWave3AndOnlyOutsideTheCentralBox) {
    Level9Scene s(leveltest::Quiet());
    game::Level_9& level = *s.level9();
    s.LaunchSimulator();
    eng::Camera& cam = s.camera();
    const glm::vec3 start = cam.position();
    const float h = cam.orthographicSize(), a = cam.aspect();

    // Far outside the box, so a camera that already followed would surely move within the second.
    s.Teleport(s.player(), {start.x + 3000.f, start.y - 2000.f});
    s.d.Seconds(1);
    EXPECT_EQ(cam.position(), start) << "waves 0 to 2 leave the camera alone";

    // Called directly, which switches following on without playing through the earlier waves.
    level.IntoWave_3();
    // Gaps are given in half heights (h) and half widths (h * a) of the view, so the cases hold
    // for any camera size. The box reaches 0.75 of each, and its edge still counts as inside.
    struct Case {
        const char* where;
        glm::vec2 gap;  // from the camera to the player
        bool moves;
    } cases[] = {
        {"inside the box", {0.74f * h * a, -0.74f * h}, false},
        {"on its right edge", {0.75f * h * a, 0.f}, false},
        {"just right of it", {0.76f * h * a, 0.f}, true},
        {"just below it", {0.f, -0.76f * h}, true},
        {"far away", {2500.f, 1800.f}, true},
    };
    // Each gap is measured from where the camera stands now, since the moving cases shift it for
    // the ones after them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const glm::vec3 before = cam.position();
        s.Teleport(s.player(), {before.x + c.gap.x, before.y + c.gap.y});
        EXPECT_EQ(level.JudgeDistance(cam.transform(), s.player().transform()), c.moves);
        // Exactly one frame, so the movement is a single step: for the gap of 2500 by 1800 that is
        // 25 by 18 units.
        s.d.Frames(1);
        const glm::vec3 p = s.player().transform().position();
        const glm::vec3 gap = p - before;
        const glm::vec3 moved = cam.position() - before;
        if (c.moves) {
            // A fraction of frame time x 0.5 of the gap (0.01 at 0.02 s a frame).
            EXPECT_NEAR(moved.x, gap.x * 0.01f, 0.02f);
            EXPECT_NEAR(moved.y, gap.y * 0.01f, 0.02f);
        } else {
            EXPECT_EQ(moved, glm::vec3(0.f));
        }
        // Following is flat: the camera must keep its own depth and not drift towards the
        // player's.
        EXPECT_EQ(cam.position().z, start.z);
    }
}

TEST(Level9Light, EachChangeMovesByItsDifferenceOverOneSecondAndChangesAddUp) {
    // The simulator is not launched, so no wave changes the light while the cases run.
    Level9Scene s;
    game::Level_9& level = *s.level9();
    eng::GlobalLight& light = *level.globalLight;
    struct Case {
        const char* what;
        std::vector<float> targets;  // started together from intensity 1
        float after;
    } cases[] = {
        {"one change", {0.8f}, 0.8f},
        {"two at once add their steps", {0.5f, 0.5f}, 0.f},
        {"up and down cancel", {1.4f, 0.6f}, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        light.intensity = 1.f;
        // Each change adds its own difference from the intensity at its start. Two changes from 1
        // to 0.5 take off 0.5 each and end at 0, where blending towards a fixed target would end
        // at 0.5.
        for (float t : c.targets)
            level.StartRoutine(level.SetLightIntensity(t));
        s.d.Seconds(1.0);
        s.d.Frames(3);
        // The tolerance is just over one frame's step: two changes of -0.5 per second together
        // move 0.02 in a 0.02 s frame.
        EXPECT_NEAR(light.intensity, c.after, 0.021f);
        const float settled = light.intensity;
        s.d.Frames(10);
        EXPECT_EQ(light.intensity, settled) << "not snapped, and over after a second";
    }
}

TEST(Level9Death, TheSystemErrorRebootsIntoAFreshLevelWithTheDesktopRestored) {
    Level9Scene s(leveltest::Quiet());
    eng::Camera& cam = s.camera();
    // The camera and wallpaper are saved before the launch, while the desktop is untouched, as the
    // values the reboot must bring back.
    const glm::vec3 camStart = cam.position();
    const float sizeStart = cam.orthographicSize();
    const glm::vec4 wallpaper = s.wallpaper().BackGround->color;
    const glm::vec4 emblem = s.wallpaper().Icon->color;
    // After the reload only this pointer's address is used, to show that the current level is a
    // different object.
    game::Level_9* first = s.level9();
    s.LaunchSimulator();
    // Waves 2 and 3 zoom, clear nothing, fade the wallpaper; the camera follows away.
    first->IntoWave_2();
    first->IntoWave_3();
    s.Teleport(s.player(), {camStart.x + 2500.f, camStart.y});
    s.d.Seconds(4.2);
    // Without these two checks the later ones could pass even if nothing had been put back,
    // because nothing had changed.
    ASSERT_GT(cam.orthographicSize(), sizeStart);
    ASSERT_NE(cam.position(), camStart);

    // One more than the remaining health, so a single hit kills. It lands because
    // LaunchSimulator() took the grace away.
    s.player().GetDamage(s.player().nowHp + 1.f, {0.f, 0.f});
    EXPECT_TRUE(first->systemError->activeInHierarchy());
    EXPECT_TRUE(first->WiningCanvas->enabled());
    EXPECT_FALSE(s.FightOn());
    // The error box and the winning picture share this canvas, so an enabled canvas alone does not
    // tell which ending is shown.
    EXPECT_FALSE(first->winingObj->activeSelf());
    EXPECT_EQ(s.CountSound("Crash"), 1u);
    EXPECT_TRUE(s.player().isInvincible) << "the dead player stays out of reach";

    s.d.Frames(1);
    ASSERT_TRUE(
        s.Reachable(ErrorButton(s).gameObject(), s.d.ScreenPointOf(ErrorButton(s).gameObject())));
    s.ClickOn(ErrorButton(s));
    // All the reboot's timings below are measured from this click.
    const double clicked = s.world.time();
    EXPECT_FALSE(first->systemError->activeSelf());
    s.d.Seconds(0.1);
    // A third of the 0.3 s fade has passed, so alpha should be near 0.33.
    EXPECT_NEAR(first->RebootFadeGroup->alpha, 0.1f / 0.3f, 0.1f) << "fading in";
    s.d.Seconds(0.3);
    EXPECT_FLOAT_EQ(first->RebootFadeGroup->alpha, 1.f);
    // Half-way through a turn of the spinner: the eased turn is at -180 degrees.
    s.RunUntil([] { return false; }, clicked + 0.3 + 0.5 + 1.5 - s.world.time());
    // Read 2.3 s after the click: 0.3 s of fade, 0.5 s before the turn and 1.5 s of turning.
    EXPECT_NEAR(first->rebootIconTrans->localEulerAngles().z, -180.f, 15.f);
    EXPECT_EQ(s.CountSound("Start"), 0u);

    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("Start") == 1; }, 3.0));
    EXPECT_NEAR(s.world.time() - clicked, 4.3, 0.1);
    // Fetched anew, since the reload has replaced the current level.
    game::Level_9* fresh = s.level9();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    s.d.Frames(1);
    EXPECT_EQ(s.world.FindComponents<game::Level_9>(true).size(), 1u) << "the old level went";
    EXPECT_EQ(cam.clearMode(), eng::ClearMode::SolidColor);
    // Size and position are compared exactly: the saved values must be put back, not nearly
    // reached by zooming or moving back.
    EXPECT_EQ(cam.orthographicSize(), sizeStart);
    EXPECT_EQ(cam.position(), camStart);
    EXPECT_EQ(fresh->ogCamPosition, camStart) << "saved after the old level put it back";
    EXPECT_EQ(s.wallpaper().BackGround->color, wallpaper);
    EXPECT_TRUE(s.wallpaper().Icon->gameObject().activeSelf());
    EXPECT_EQ(s.wallpaper().Icon->color, emblem);
    EXPECT_EQ(s.IconCount(7), 1) << "the simulator is back";
    EXPECT_FALSE(s.FightOn());
    EXPECT_FLOAT_EQ(s.healthBar().fillAmount, 1.f);
}

TEST(Level9Leave, LeavingTheLevelPutsTheDesktopBack) {
    Level9Scene s;  // the real list: level 1 is there to go to
    eng::Camera& cam = s.camera();
    const glm::vec3 camStart = cam.position();
    s.LaunchSimulator();
    s.level9()->IntoWave_2();
    s.d.Seconds(1);
    // Leaves in the middle of the fight, without a death or a reboot, so the clean-up must not
    // depend on the end screens.
    s.parts.levelManager->LoadLevelById(1);
    s.d.Frames(2);
    EXPECT_EQ(s.world.FindComponents<game::Level_9>(true).size(), 0u);
    for (int id : {0, 1})
        EXPECT_TRUE(s.Icon(id)->gameObject().activeSelf()) << "icon " << id;
    EXPECT_EQ(s.camera().clearMode(), eng::ClearMode::SolidColor);
    EXPECT_EQ(cam.orthographicSize(), s.parts.cameraController->GetOgSize());
    EXPECT_EQ(cam.position(), camStart);
    EXPECT_EQ(eng::GlobalLight::Main(s.world), nullptr) << "the light went with the level";
}
