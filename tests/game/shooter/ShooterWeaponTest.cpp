// The player's weapon: its fire rate, the choice and keeping of its target, long frames, the
// bullet pool, and what a bullet does on its way and when it hits.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/levels/Level9Scene.hpp"

using leveltest::Level9Scene;
using leveltest::Quiet;

namespace {

struct Fight : Level9Scene {
    Fight() : Level9Scene(Quiet()) {
        LaunchSimulator();
        Teleport(player(), {960.f, 300.f});
        d.Frames(1);
        sounds.clear();
    }
    std::vector<game::PlayerBullet*> Flying() const {
        std::vector<game::PlayerBullet*> out;
        for (auto& b : weapon().bulletsPool)
            if (b && b->gameObject().activeSelf()) out.push_back(b.get());
        return out;
    }
    // The unit direction a bullet flies in.
    static glm::vec2 Heading(const game::PlayerBullet& b) { return glm::normalize(b.Speed); }
    glm::vec2 Toward(const eng::Component& to) const {
        return glm::normalize(
            glm::vec2(to.transform().position() - weapon().transform().position()));
    }
};

}  // namespace

TEST(ShooterWeapon, FiresAtItsRateAtTheEnemyItChoseUntilThatEnemyIsGone) {
    Fight s;
    game::PlayerWeapon& w = s.weapon();
    game::BasicEnemy& near = s.EnemyAt({960.f, 700.f});
    game::BasicEnemy& far = s.EnemyAt({1700.f, 300.f});
    s.d.Seconds(2.0);
    EXPECT_EQ(w.TargetEnemy.get(), &near) << "the closest when it chose";
    // Ten intervals of 0.2 s: the first one chooses, each of the others fires once.
    const size_t shots = s.CountSound("Shoot");
    EXPECT_GE(shots, 8u);
    EXPECT_LE(shots, 10u);
    for (auto* b : s.Flying())
        EXPECT_EQ(glm::length(b->Speed), game::PlayerWeapon::kBulletSpeed);

    // A nearer enemy does not take the aim away.
    s.Teleport(far, {960.f, 420.f});
    s.sounds.clear();
    s.d.Seconds(0.5);
    EXPECT_EQ(w.TargetEnemy.get(), &near);
    const auto* last = s.Flying().back();
    EXPECT_GT(glm::dot(Fight::Heading(*last), s.Toward(near)), 0.999f);

    // The target dies: the next interval only chooses anew, the shot comes one later.
    near.gameObject().SetActive(false);
    s.sounds.clear();
    ASSERT_TRUE(s.RunUntil([&] { return w.TargetEnemy.get() == &far; }, 0.5));
    EXPECT_EQ(s.CountSound("Shoot"), 0u);
    const double chosen = s.world.time();
    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("Shoot") == 1; }, 0.5));
    EXPECT_NEAR(s.world.time() - chosen, 1.0 / w.fireRate, 0.021);
}

TEST(ShooterWeapon, WithNoEnemyItFiresNothingAndAsksOncePerInterval) {
    Fight s;
    s.d.Seconds(2.0);
    EXPECT_EQ(s.CountSound("Shoot"), 0u);
    EXPECT_TRUE(s.weapon().bulletsPool.empty());
    EXPECT_EQ(s.weapon().TargetEnemy.get(), nullptr);
    EXPECT_LE(s.weapon().time, 1.f / s.weapon().fireRate) << "each interval was spent asking";
}

TEST(ShooterWeapon, ALongFrameHandlesEveryIntervalItHoldsFromOnePosition) {
    Fight s;
    game::PlayerWeapon& w = s.weapon();
    game::BasicEnemy& target = s.EnemyAt({960.f, 900.f});
    w.TargetEnemy = &target;
    w.targetLife = target.life;
    const float interval = 1.f / w.fireRate;
    w.time = 2.5f * interval - 0.02f;  // the next frame brings it to 2.5 intervals
    s.d.Frames(1);
    ASSERT_EQ(s.CountSound("Shoot"), 2u) << "2.5 intervals: two shots, half an interval left";
    EXPECT_NEAR(w.time, 0.5f * interval, 1e-4);
    const auto flying = s.Flying();
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_EQ(flying[0]->transform().position(), flying[1]->transform().position());
}

TEST(ShooterWeapon, BulletsArePooledAndComeBackAfterFiveSeconds) {
    Fight s;
    game::PlayerWeapon& w = s.weapon();
    game::PlayerBullet* first = w.GetBullet();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "1");
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(w.GetBullet(), first) << "a free bullet is handed out again";
    first->Init(w.sprites.front(), 40.f, 100.f, {100.f, 100.f, 0.f}, {0.f, -100.f});
    game::PlayerBullet* second = w.GetBullet();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->gameObject().name(), "2");
    EXPECT_EQ(first->spriteView->sprite, w.sprites.front());

    s.d.Seconds(1.0);
    EXPECT_NEAR(first->transform().position().y, 0.f, 2.5f) << "flies by its transform";
    s.d.Seconds(3.9);
    EXPECT_TRUE(first->gameObject().activeSelf());
    s.d.Seconds(0.2);
    EXPECT_FALSE(first->gameObject().activeSelf()) << "older than five seconds";
    EXPECT_EQ(w.GetBullet(), first);
    EXPECT_EQ(w.bulletsPool.size(), 2u);

    // In a long fight the pool levels off near fire rate x lifetime.
    s.EnemyAt({960.f, 300.f + 3000.f});  // far away: every bullet flies its five seconds
    s.d.Seconds(12.0);
    EXPECT_LE(w.bulletsPool.size(), size_t(w.fireRate * game::PlayerBullet::kLifetime) + 2);
}

TEST(ShooterWeapon, ABulletHitsOneEnemyPushesItAlongItsFlightAndGoesBack) {
    Fight s;
    // Two enemies side by side in the bullet's way; it starts on the player and passes it.
    game::BasicEnemy& a = s.EnemyAt({1300.f, 300.f});
    game::BasicEnemy& b = s.EnemyAt({1385.f, 300.f});
    const float hpA = a.nowHp, hpB = b.nowHp;
    game::PlayerBullet* bullet = s.weapon().GetBullet();
    bullet->Init(s.weapon().sprites.front(), 40.f, 100.f, {960.f, 300.f, 0.f}, {1000.f, 0.f});
    ASSERT_TRUE(s.RunUntil([&] { return !bullet->gameObject().activeSelf(); }, 1.0));
    EXPECT_LT(bullet->time, 1.f) << "it went back on a hit, not of age";
    EXPECT_FLOAT_EQ(hpA - a.nowHp, 40.f);
    EXPECT_FLOAT_EQ(hpB - b.nowHp, 0.f) << "one enemy per bullet";
    EXPECT_NEAR(a.rb2D->velocity().x, 100.f / a.rb2D->mass(), 1e-3) << "pushed along the flight";
    EXPECT_NEAR(a.rb2D->velocity().y, 0.f, 1e-3);
    EXPECT_FALSE(s.player().isInvincible) << "the player's own bullet does not touch it";
    EXPECT_EQ(s.CountSound("Hurt"), 0u);
}

// A killed target whose object a new spawn takes over within the same interval is not the
// target any more: the next interval picks the closest enemy, and no shot goes to the newcomer.
TEST(ShooterWeapon, AKilledTargetRespawnedWithinAnIntervalIsNeverAimedAtAgain) {
    Fight s;
    game::PlayerWeapon& w = s.weapon();
    game::BasicEnemy& target = s.EnemyAt({960.f, 700.f});
    game::BasicEnemy& other = s.EnemyAt({1500.f, 300.f});
    ASSERT_TRUE(s.RunUntil([&] { return w.TargetEnemy.get() == &target; }, 1.0));
    ASSERT_TRUE(s.RunUntil([&] { return s.CountSound("Shoot") > 0; }, 1.0));
    // Killed and, in the same frame, respawned far above the screen by the spawner.
    target.gameObject().SetActive(false);
    game::BasicEnemy& again = s.EnemyAt({200.f, 2400.f});
    ASSERT_EQ(&again, &target) << "the pool hands out the object just freed";
    s.d.Frames(1);  // the weapon's next update
    s.sounds.clear();
    size_t aimedAtNewcomer = 0;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            aimedAtNewcomer += w.TargetEnemy.get() == &again;
            return s.CountSound("Shoot") >= 3;
        },
        2.0));
    EXPECT_EQ(aimedAtNewcomer, 0u) << "frames with the respawned enemy as the target";
    EXPECT_EQ(w.TargetEnemy.get(), &other);
    EXPECT_GT(glm::dot(Fight::Heading(*s.Flying().back()), s.Toward(other)), 0.999f);
}
