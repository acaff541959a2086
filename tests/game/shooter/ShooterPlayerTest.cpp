// The player's icon in the fight: regeneration, hits and the blink, death, movement toward the
// pressed point, upgrades and the health bar on the task bar.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/levels/Level9Scene.hpp"

using leveltest::Level9Scene;
using leveltest::Quiet;

namespace {

// A launched fight without spawns, the pointer released.
struct Fight : Level9Scene {
    Fight() : Level9Scene(Quiet()) {
        LaunchSimulator();
        d.Frames(2);
    }
    float Alpha() const { return player().sr->color.a; }
};

}  // namespace

TEST(ShooterPlayer, RegeneratesFourPerSecondUpToHalfItsHitPoints) {
    struct Case {
        float start;  // fraction of MaxHp
        float after;  // after two seconds
    } cases[] = {
        {0.2f, 0.2f + 8.f / 300.f},  // 4 a second
        {0.49f, 0.5f},               // stops at half
        {0.6f, 0.6f},                // above half: nothing
        {1.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Fight s;
        game::BasicPlayer& p = s.player();
        ASSERT_FLOAT_EQ(p.MaxHp, 300.f);
        p.nowHp = p.MaxHp * c.start;
        s.d.Seconds(2.0);
        EXPECT_NEAR(p.nowHp / p.MaxHp, c.after, 0.0015f);
        if (c.start < 0.5f) {
            EXPECT_FLOAT_EQ(s.healthBar().fillAmount, p.nowHp / p.MaxHp);
        }
    }
}

TEST(ShooterPlayer, AHitCostsPushesAndBlinksHalfASecondDuringWhichNothingHurts) {
    Fight s;
    game::BasicPlayer& p = s.player();
    const float hp = p.nowHp;
    auto& body = *p.rb2D;
    const float mass = body.mass();

    p.GetDamage(30.f, {120.f, -50.f});
    EXPECT_FLOAT_EQ(p.nowHp, hp - 30.f);
    EXPECT_FLOAT_EQ(s.healthBar().fillAmount, (hp - 30.f) / p.MaxHp);
    EXPECT_NEAR(body.velocity().x, 120.f / mass, 1e-3);
    EXPECT_NEAR(body.velocity().y, -50.f / mass, 1e-3);
    EXPECT_EQ(s.CountSound("Hurt"), 1u);
    EXPECT_TRUE(p.isInvincible);

    // While blinking: no hit points, no push, no sound.
    body.SetVelocity({0.f, 0.f});
    p.GetDamage(30.f, {500.f, 0.f});
    EXPECT_FLOAT_EQ(p.nowHp, hp - 30.f);
    EXPECT_EQ(body.velocity(), glm::vec2(0.f));
    EXPECT_EQ(s.CountSound("Hurt"), 1u);

    // One blink: opaque, see-through at a quarter second, opaque again at half a second.
    s.d.Seconds(0.24);
    EXPECT_LT(s.Alpha(), 0.05f);
    s.d.Seconds(0.2);
    EXPECT_TRUE(p.isInvincible);
    EXPECT_GT(s.Alpha(), 0.6f);
    s.d.Seconds(0.08);
    EXPECT_FALSE(p.isInvincible);
    EXPECT_FLOAT_EQ(s.Alpha(), 1.f);
    p.GetDamage(30.f, {0.f, 0.f});
    EXPECT_FLOAT_EQ(p.nowHp, hp - 60.f) << "after the blink hits count again";
}

TEST(ShooterPlayer, DeathNeedsHitPointsBelowZero) {
    struct Case {
        float beyondFull;  // damage minus the full hit points
        bool dies;
    } cases[] = {{-1.f, false}, {0.f, false}, {0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beyondFull);
        Fight s;
        s.player().GetDamage(s.player().MaxHp + c.beyondFull, {0.f, 0.f});
        EXPECT_EQ(s.level9()->systemError->activeSelf(), c.dies);
        EXPECT_EQ(s.FightOn(), !c.dies);
        EXPECT_EQ(s.CountSound("Crash"), c.dies ? 1u : 0u);
        s.d.Seconds(1.0);
        EXPECT_EQ(s.player().isInvincible, c.dies) << "only the dead stay invincible";
    }
}

TEST(ShooterPlayer, HeadsForThePressedPointAndHaltsWithin36Units) {
    Fight s;
    game::BasicPlayer& p = s.player();
    s.Teleport(p, {400.f, 400.f});
    s.d.Frames(1);

    // Held: the target follows the pointer; the speed never passes the top speed.
    const glm::vec2 a{1500.f, 700.f}, b{1200.f, 300.f};
    s.d.Press(s.Screen({a.x, a.y, 0.f}));  // one frame, one physics step
    EXPECT_TRUE(p.IsMoving);
    EXPECT_NEAR(p.targetPosition.x, a.x, 0.5f);
    const glm::vec2 v1 = p.rb2D->velocity();
    EXPECT_GT(glm::dot(v1, glm::normalize(a - glm::vec2(400.f))), 0.99f * glm::length(v1));
    EXPECT_LE(glm::length(v1), p.Speed * 4.f * 0.02f + 0.01f)
        << "four times its top speed a second";
    s.d.Move(s.Screen({b.x, b.y, 0.f}));
    EXPECT_NEAR(p.targetPosition.x, b.x, 0.5f);
    EXPECT_NEAR(p.targetPosition.y, b.y, 0.5f);
    s.d.Release(s.Screen({b.x, b.y, 0.f}));
    float fastest = 0.f;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            fastest = std::max(fastest, glm::length(p.rb2D->velocity()));
            return !p.IsMoving;
        },
        5.0));
    EXPECT_LE(fastest, p.Speed + 0.01f);
    EXPECT_GT(fastest, p.Speed * 0.9f);
    const glm::vec3 at = p.transform().position();
    EXPECT_LE(glm::distance(glm::vec2(at), b), 36.f + p.Speed * 0.02f);
    EXPECT_EQ(p.rb2D->velocity(), glm::vec2(0.f)) << "it halts dead";
    s.d.Seconds(0.5);
    EXPECT_EQ(p.transform().position(), at);

    // A click let go within the same frame still sets the target once.
    for (eng::InputKind kind : {eng::InputKind::Press, eng::InputKind::Release}) {
        eng::InputEvent e;
        e.kind = kind;
        e.position = s.Screen({300.f, 800.f, 0.f});
        s.d.events().Queue(e);
    }
    s.d.Frames(1);
    EXPECT_TRUE(p.IsMoving);
    EXPECT_NEAR(p.targetPosition.x, 300.f, 0.5f);
    EXPECT_NEAR(p.targetPosition.y, 800.f, 0.5f);
    s.d.Frames(5);
    EXPECT_LT(p.rb2D->velocity().x, 0.f) << "off toward it";

    // A tap within 36 units of the player stops it at once.
    s.d.Press(s.Screen({2000.f, 900.f, 0.f}));
    s.d.Release(s.Screen({2000.f, 900.f, 0.f}));
    s.d.Frames(5);
    ASSERT_GT(glm::length(p.rb2D->velocity()), 0.f);
    const glm::vec3 here = p.transform().position();
    s.d.Click(s.Screen(here + glm::vec3(20.f, 10.f, 0.f)));
    s.d.Frames(1);
    EXPECT_FALSE(p.IsMoving);
    EXPECT_EQ(p.rb2D->velocity(), glm::vec2(0.f));
}

TEST(ShooterPlayer, AnUpgradeAddsHitPointsSpeedAndFirePower) {
    Fight s;
    game::BasicPlayer& p = s.player();
    game::PlayerWeapon& w = s.weapon();
    p.nowHp = 50.f;
    s.d.Frames(1);
    const float fill = s.healthBar().fillAmount;
    const float hp = p.nowHp, max = p.MaxHp, speed = p.Speed;
    const float rate = w.fireRate, strength = w.Strength, damage = w.Damage;
    p.UpGrade();
    EXPECT_FLOAT_EQ(p.MaxHp, max + 100.f);
    EXPECT_FLOAT_EQ(p.nowHp, hp + 100.f);
    EXPECT_FLOAT_EQ(p.Speed, speed + 50.f);
    EXPECT_FLOAT_EQ(w.fireRate, rate + 1.f);
    EXPECT_FLOAT_EQ(w.Strength, strength + 20.f);
    EXPECT_FLOAT_EQ(w.Damage, damage + 5.f);
    EXPECT_FLOAT_EQ(s.healthBar().fillAmount, fill) << "redrawn only at the next step";
    s.d.Frames(1);
    EXPECT_NEAR(s.healthBar().fillAmount, p.nowHp / p.MaxHp, 1e-6)
        << "still below half of the new maximum: regeneration redraws it";
}

TEST(ShooterPlayer, TheTaskBarIsFullAgainWhenTheLevelGoes) {
    Level9Scene s(Quiet());  // the level alone: leaving it loads nothing
    s.LaunchSimulator();
    s.player().GetDamage(100.f, {0.f, 0.f});
    ASSERT_LT(s.healthBar().fillAmount, 1.f);
    s.parts.levelManager->LoadLevelById(5);
    s.d.Frames(1);
    EXPECT_EQ(s.world.FindComponents<game::BasicPlayer>(true).size(), 0u);
    EXPECT_FLOAT_EQ(s.healthBar().fillAmount, 1.f);
}
