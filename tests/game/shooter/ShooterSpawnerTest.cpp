// The spawner and its enemies: where and how fast they come, the pool, the chase, contact with
// the player, hits and death, kills turned into upgrades, the closest-enemy query and the wave
// changes that reach the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/desktop/DesktopManager.hpp"
#include "game/shooter/EnemyPuff.hpp"
#include "tests/game/levels/Level9Scene.hpp"

using leveltest::Level9Content;
using leveltest::Level9Scene;
using leveltest::Quiet;
using leveltest::Tuned;

namespace {

// The player stands at (960, 300) with its weapon switched off: the enemies are the tests'.
struct Fight : Level9Scene {
    // The steps run in this order so that a test starts from a settled scene: one frame passes
    // after the teleport, and the sound log is emptied last, so a count taken later leaves out
    // whatever the launch played.
    explicit Fight(const game::Level_9Data& data = Quiet()) : Level9Scene(data) {
        LaunchSimulator();
        weapon().SetEnabled(false);
        Teleport(player(), {960.f, 300.f});
        d.Frames(1);
        sounds.clear();
    }
};

// The view's top edge and its left and right ends.
struct Top {
    float y, left, right;
};
// The orthographic size is half the view's height, and the aspect turns it into half the width: at
// 16:9 a size of 540 reaches 540 up and 960 to each side. This holds for an unrotated camera.
Top TopOf(const eng::Camera& cam) {
    const glm::vec3 c = cam.position();
    const float hw = cam.orthographicSize() * cam.aspect();
    return {c.y + cam.orthographicSize(), c.x - hw, c.x + hw};
}

// Enemies are told apart by address, and the pool reuses objects. One that dies and respawns
// between two snapshots therefore looks old, which is why the callers take a new snapshot after
// every frame they examine.
std::set<game::BasicEnemy*> AliveSet(const Level9Scene& s) {
    auto alive = s.Alive();
    return {alive.begin(), alive.end()};
}

// The ordinary enemies that came alive since `before`.
std::vector<game::BasicEnemy*> NewSince(const Level9Scene& s,
                                        const std::set<game::BasicEnemy*>& before) {
    // The order of Alive() is kept, so the last element is the latest in that list. The cast drops
    // a boss, which would otherwise fail the checks on ordinary wave values.
    std::vector<game::BasicEnemy*> out;
    for (auto* e : s.Alive())
        if (!before.count(e) && !dynamic_cast<game::BossEnemy*>(e)) out.push_back(e);
    return out;
}

// The result points into the catalogue's own list, so it is good only while that list stays
// unchanged. The first record with the sprite wins, and null means that no record has it.
const game::AppData* RecordWithSprite(const Level9Scene& s, const eng::SpritePtr& sprite) {
    for (const auto& app : s.spawner().AppSo->apps)
        if (app.AppSprite == sprite) return &app;
    return nullptr;
}

}  // namespace

TEST(ShooterSpawner, TheFirstWaveComesFromAboveTheViewAtItsPace) {
    Level9Scene s;  // the shipped fight
    const game::EnemyWave& wave = Level9Content::Get().data.waves[0];
    s.LaunchSimulator();
    const double launched = s.world.time();
    std::vector<double> times;
    std::set<game::BasicEnemy*> before;
    // The ten-second bound lets a spawner that has stalled fail at the count below instead of
    // looping forever.
    while (times.size() < 4 && s.world.time() < launched + 10.0) {
        s.d.Frames(1);
        const auto fresh = NewSince(s, before);
        ASSERT_LE(fresh.size(), 1u) << "one spawn a frame at most";
        if (!fresh.empty()) {
            times.push_back(s.world.time());
            const game::BasicEnemy& e = *fresh.front();
            const Top top = TopOf(s.camera());
            const glm::vec3 p = e.transform().position();
            EXPECT_GE(p.y - top.y, 100.f);
            EXPECT_LT(p.y - top.y, 150.f);
            EXPECT_EQ(p.y - top.y, std::floor(p.y - top.y)) << "a whole number above the edge";
            EXPECT_GE(p.x, top.left);
            EXPECT_LE(p.x, top.right);
            EXPECT_EQ(e.maxHp, wave.hp);
            EXPECT_EQ(e.nowHp, wave.hp);
            EXPECT_GE(e.Speed, float(wave.speedMin));
            EXPECT_LE(e.Speed, float(wave.speedMax));
            EXPECT_EQ(e.Speed, std::floor(e.Speed));
            const game::AppData* record = RecordWithSprite(s, e.spriteView->sprite);
            ASSERT_NE(record, nullptr) << "an application of the catalogue";
            EXPECT_EQ(e.nameLabel->text(), record->AppName);
            EXPECT_EQ(e.Player.get(), &s.player());
        }
        // Replacing the snapshot here, after the checks, makes each arrival count once. Left as it
        // was, the same enemy would appear fresh in every later frame.
        before = AliveSet(s);
    }
    ASSERT_EQ(times.size(), 4u);
    EXPECT_LE(times[0] - launched, 0.05) << "the first at once (the timer starts full)";
    // The timer starts at 3 s: after the first spawn it holds 3 - interval, and the second
    // comes once that passes the threshold; every later one takes a whole interval.
    const double second = std::max(0.02, double(wave.threshold) - (3.0 - wave.interval));
    // Spawns can happen only on frame boundaries, so a measured gap may be off by a frame of 0.02
    // s; the tolerance is one and a half frames.
    EXPECT_NEAR(times[1] - times[0], second, 0.03);
    EXPECT_NEAR(times[2] - times[1], wave.interval, 0.03);
    EXPECT_NEAR(times[3] - times[2], wave.interval, 0.03);
}

TEST(ShooterSpawner, SpawnPointsFollowTheViewAsItMovesAndGrows) {
    Fight s;
    eng::Camera& cam = s.camera();
    for (float zoom : {1.f, 1.5f}) {
        cam.SetOrthographicSize(540.f * zoom);
        // The two passes put the top edge at -800 + 540 = -260 and at -800 + 810 = 10, so valid
        // heights run from -160 to -111 and then from 110 to 159. Heights or widths remembered
        // from the first view would fail in the second.
        cam.transform().SetPosition({2500.f * zoom, -800.f, -10.f});
        const Top top = TopOf(cam);
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 300; ++i) {
            const glm::vec3 p = s.spawner().GetRandomPosition();
            EXPECT_GE(p.x, top.left);
            EXPECT_LE(p.x, top.right);
            EXPECT_GE(p.y - top.y, 100.f);
            EXPECT_LE(p.y - top.y, 149.f);
            EXPECT_EQ(p.z, 0.f);
            lowest = std::min(lowest, p.x);
            highest = std::max(highest, p.x);
        }
        // With 300 even draws, leaving more than a tenth of the width untouched at the ends is
        // practically impossible, so a failure points to a narrowed range and not to bad luck.
        EXPECT_GT(highest - lowest, 0.9f * (top.right - top.left)) << "anywhere along the width";
    }
}

TEST(ShooterSpawner, EnemiesArePooledAndAFreedOneComesBackFresh) {
    Fight s;
    game::BasicEnemy& e = s.EnemyAt({400.f, 800.f}, 100.f);
    EXPECT_EQ(s.spawner().enemyPool.size(), 1u);
    EXPECT_EQ(e.gameObject().name(), "1");
    e.GetDamage(40.f, {0.f, 0.f});
    ASSERT_EQ(e.material->flash, 1) << "the hit flash";
    // The wait is shorter than the flash of a tenth of a second, so the next hit, which takes
    // health from 60 to -10, lands while the flash is still on.
    s.d.Seconds(0.06);
    e.GetDamage(70.f, {0.f, 0.f});  // dies in the middle of its flash
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(s.spawner().killAmount, 1);
    // This outlasts the rest of the interrupted flash, so anything it left pending has had its
    // time before the object is used again.
    s.d.Seconds(0.2);

    // Asking for an enemy does not claim it: the object stays free until it is set up and
    // activated, so EnemyAt below receives the same one.
    game::BasicEnemy* next = s.spawner().GetEnemy();
    EXPECT_EQ(next, &e) << "the free one is handed out again";
    game::BasicEnemy& again = s.EnemyAt({500.f, 800.f}, 250.f);
    EXPECT_EQ(&again, &e);
    EXPECT_EQ(s.spawner().enemyPool.size(), 1u);
    EXPECT_EQ(again.material->flash, 0) << "it starts unflashed";
    EXPECT_EQ(again.nowHp, 250.f);
    EXPECT_EQ(again.maxHp, 250.f);
    s.EnemyAt({600.f, 800.f});
    EXPECT_EQ(s.spawner().enemyPool.size(), 2u) << "a new copy only when none is free";
}

TEST(ShooterSpawner, AKillPuffsTheEnemysPictureOutWhereItStood) {
    Fight s;
    game::BasicEnemy& e = s.EnemyAt({400.f, 800.f}, 10.f);
    // The place is taken from the picture's rectangle, not from the enemy's own position, and is
    // read before the hit, while the enemy is still in play.
    const glm::vec3 at = game::DesktopManager::GetCentrePosition(*e.spriteView->rectTransform());
    e.GetDamage(20.f, {0.f, 0.f});
    ASSERT_EQ(s.spawner().puffPool.size(), 1u);
    game::EnemyPuff& puff = *s.spawner().puffPool.front();
    ASSERT_TRUE(puff.gameObject().activeInHierarchy()) << "the kill shows";
    EXPECT_NEAR(puff.transform().position().x, at.x, 0.5f);
    EXPECT_NEAR(puff.transform().position().y, at.y, 0.5f);
    EXPECT_EQ(puff.image->sprite, e.spriteView->sprite) << "the dead enemy's own picture";
    s.d.Seconds(0.1);
    EXPECT_GT(puff.transform().localScale().x, 1.2f) << "swelling";
    EXPECT_LT(puff.image->color.a, 0.8f) << "fading";
    s.d.Seconds(0.2);
    EXPECT_FALSE(puff.gameObject().activeSelf()) << "gone after a fifth of a second";

    // The next kill reuses it; two at once take two.
    s.EnemyAt({700.f, 800.f}, 10.f).GetDamage(20.f, {0.f, 0.f});
    // No frame passes between these two kills, so the first puff is still showing when the second
    // is needed. One comes from the pool and one is made, which gives two.
    s.EnemyAt({900.f, 800.f}, 10.f).GetDamage(20.f, {0.f, 0.f});
    EXPECT_EQ(s.spawner().puffPool.size(), 2u);
}

TEST(ShooterSpawner, HitsKnockBackFlashAndKillOnlyBelowZero) {
    // Health of exactly zero still counts as alive. 200 at 40 a hit reaches 0 after five hits and
    // dies on the sixth; 300 has 20 left after seven and dies on the eighth; 100 at 30 has 10 left
    // after three and dies on the fourth.
    struct Case {
        float hp, damage;
        int hitsToDie;
    } cases[] = {{200.f, 40.f, 6}, {300.f, 40.f, 8}, {100.f, 30.f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Fight s;
        game::BasicEnemy& e = s.EnemyAt({400.f, 800.f}, c.hp);
        int hits = 0;
        while (e.gameObject().activeSelf() && hits < 20) {
            // Knockback adds to the speed the body already has. Starting from rest makes the speed
            // after the hit equal to that one impulse divided by the mass.
            e.rb2D->SetVelocity({0.f, 0.f});
            e.GetDamage(c.damage, {0.f, 60.f});
            ++hits;
            if (e.gameObject().activeSelf()) {
                EXPECT_NEAR(e.rb2D->velocity().y, 60.f / e.rb2D->mass(), 1e-3);
                EXPECT_EQ(e.material->flash, 1);
                s.d.Seconds(0.12);
                EXPECT_EQ(e.material->flash, 0) << "a tenth of a second";
            }
        }
        EXPECT_EQ(hits, c.hitsToDie);
        // Only an upper bound is possible here, because a hit may stay silent by chance; with so
        // few hits, even none heard would prove nothing.
        size_t hurt = 0;
        for (const char* n : {"Damage1", "Damage2", "Damage3", "Damage4"})
            hurt += s.CountSound(n);
        EXPECT_LE(hurt, size_t(hits));
    }
}

TEST(ShooterSpawner, EnemiesChaseTheAcceleratingAtTheirTopSpeedPerSecond) {
    Fight s;
    game::BasicEnemy& e = s.EnemyAt({960.f, 1100.f}, 1e6f, 200.f, true);
    game::BasicEnemy& idle = s.EnemyAt({300.f, 900.f}, 1e6f, 200.f, false);
    s.d.Frames(1);
    EXPECT_NEAR(e.rb2D->velocity().x, 0.f, 1e-3);
    EXPECT_NEAR(e.rb2D->velocity().y, -200.f * 0.02f, 1e-3) << "top speed per second, toward";
    // Gaining 200 per second, the enemy reaches its top speed after one second. It covers about
    // 200 of the 800 units to the player in this time, so contact cannot disturb the reading.
    s.d.Seconds(1.5);
    EXPECT_LE(glm::length(e.rb2D->velocity()), 200.f + 1e-3);
    EXPECT_GT(glm::length(e.rb2D->velocity()), 199.f);
    EXPECT_EQ(idle.rb2D->velocity(), glm::vec2(0.f)) << "an enemy without a player stands";
}

TEST(ShooterSpawner, ContactHurtsAndPushesThePlayerButNotDuringItsBlink) {
    Fight s;
    game::BasicPlayer& p = s.player();
    const float hp = p.nowHp;
    const auto& enemy = Level9Content::Get().data.enemy;
    game::BasicEnemy& e = s.EnemyAt({960.f, 460.f}, 1e6f, 300.f, true);
    ASSERT_TRUE(s.RunUntil([&] { return p.nowHp < hp; }, 2.0));
    EXPECT_FLOAT_EQ(p.nowHp, hp - enemy.Damage);
    // The enemy comes from above, so the push points down. Half of strength over mass is enough to
    // pass; the exact speed is not checked.
    EXPECT_LT(p.rb2D->velocity().y, -enemy.strength / p.rb2D->mass() * 0.5f)
        << "pushed away from the enemy";
    EXPECT_EQ(e.nowHp, 1e6f) << "the enemy takes nothing itself";

    // A second one touching it while it blinks costs nothing.
    const glm::vec3 at = p.transform().position();
    // The push has moved the player, so the second enemy is placed relative to where the player is
    // now, 70 units to its left, and not to the starting point.
    s.EnemyAt({at.x - 70.f, at.y}, 1e6f, 300.f, true);
    s.d.Seconds(0.3);
    EXPECT_FLOAT_EQ(p.nowHp, hp - enemy.Damage);
}

TEST(ShooterSpawner, EveryFifteenKillsPastTheFirstUpgradeThePlayer) {
    struct Case {
        // The count must pass 15, and it goes back to 1, not 0. So the 16th kill brings the first
        // upgrade, and kills 17 to 31 take the count from 1 to 16 again for the second: 31 kills,
        // two upgrades, 1 left.
        int kills, upgrades, left;
    } cases[] = {{15, 0, 15}, {16, 1, 1}, {30, 1, 15}, {31, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        Fight s;
        const float max = s.player().MaxHp;
        for (int i = 0; i < c.kills; ++i)
            s.spawner().AddKillAmount(1);
        EXPECT_FLOAT_EQ(s.player().MaxHp, max + 100.f * float(c.upgrades));
        EXPECT_EQ(s.spawner().killAmount, c.left);
    }
}

TEST(ShooterSpawner, TheClosestActiveEnemyTheEarlierOnATieTheBossIncluded) {
    Fight s;
    game::EnemyManager& m = s.spawner();
    const glm::vec3 q{1000.f, 500.f, 0.f};
    EXPECT_EQ(m.GetClosetEnemy(q), nullptr);
    game::BasicEnemy& first = s.EnemyAt({1100.f, 500.f});
    game::BasicEnemy& tie = s.EnemyAt({900.f, 500.f});
    game::BasicEnemy& gone = s.EnemyAt({1010.f, 500.f});
    // At 10 units this one is by far the nearest, against 100 for the other two, so it would win
    // if inactive enemies were considered.
    gone.gameObject().SetActive(false);
    EXPECT_EQ(m.GetClosetEnemy(q), &first) << "equal distances: the earlier in the pool";
    tie.transform().SetPosition({950.f, 500.f, 0.f});
    EXPECT_EQ(m.GetClosetEnemy(q), &tie);
    m.CreateBoss();
    game::BossEnemy* boss = s.Boss();
    ASSERT_NE(boss, nullptr);
    boss->transform().SetPosition({1000.f, 520.f, 0.f});
    EXPECT_EQ(m.GetClosetEnemy(q), boss);
    // Depth counts as well: 9 + 16 + 144 = 169, whose root is 13. Without z the result would be 5.
    EXPECT_FLOAT_EQ(game::EnemyManager::GetDistance({0, 0, 0}, {3, 4, 12}), 13.f);
}

TEST(ShooterSpawner, EachWaveEndsAtTheSpawnPastItsLimitAndTheLevelHearsOfIt) {
    const std::vector<int> limits{2, 8, 9, 8};  // longer than the bursts after the pauses
    game::Level_9Data data = Tuned([&](game::Level_9Data& d) {
        // Enemies reach the player during this long run, and its health has to last through all
        // the waves.
        d.player.MaxHp = 1e9f;
        for (size_t i = 0; i < limits.size(); ++i)
            d.waves[i].limit = limits[i];
    });
    Fight s(data);
    game::Level_9& level = *s.level9();
    game::EnemyManager& m = s.spawner();
    // What the level shows once it has heard of wave n.
    auto staged = [&](int wave) {
        switch (wave) {
            case 1:
                return s.CountSound("Warn") == 1;
            case 2:
                return level.BackGroundCanvas->enabled();
            case 3:
                return level.isFollow;
            default:
                return s.Boss() != nullptr;
        }
    };
    for (int wave = 0; wave < 4; ++wave) {
        SCOPED_TRACE(wave);
        ASSERT_TRUE(s.RunUntil([&] { return m.enemyWave == wave; }, 8.0));
        int spawns = m.EnemyAmount;  // those of this wave so far (the first wave's first)
        // The snapshot already holds the enemies included in EnemyAmount, among them the burst
        // after a pause, so the loop below does not count them twice.
        std::set<game::BasicEnemy*> before = AliveSet(s);
        game::BasicEnemy* last = nullptr;
        while (m.enemyWave == wave && s.world.time() < 200.0) {
            EXPECT_FALSE(staged(wave + 1));
            s.d.Frames(1);
            for (auto* e : NewSince(s, before)) {
                ++spawns;
                last = e;
                // The values are looked up by the loop's own wave number. In the frame of the last
                // spawn the manager's number is already -1, although that enemy was made with this
                // wave's values.
                const auto& values = data.waves[size_t(wave)];
                EXPECT_EQ(e->maxHp, values.hp) << "made with its own wave's values";
                EXPECT_EQ(e->spriteView->sprite == data.enemy.virusSprite, values.virusPicture);
                const auto& apps = m.AppSo->apps;
                EXPECT_TRUE(std::any_of(apps.begin(), apps.end(), [&](const game::AppData& a) {
                    return a.AppName == e->nameLabel->text();
                })) << "the application's name";
            }
            before = AliveSet(s);
        }
        EXPECT_EQ(spawns, limits[size_t(wave)] + 1);
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(staged(wave + 1)) << "in the frame of the spawn that passed the limit";
        EXPECT_EQ(m.enemyWave, -1);
        EXPECT_EQ(m.EnemyAmount, 0);

        // The pause: nothing for five seconds, then a burst in consecutive frames.
        const double paused = s.world.time();
        before = AliveSet(s);
        ASSERT_TRUE(s.RunUntil(
            [&] {
                // The condition does checking of its own: each time it is asked, it compares the
                // living with the previous snapshot and then renews it.
                EXPECT_TRUE(NewSince(s, before).empty()) << "a spawn in the pause";
                before = AliveSet(s);
                return m.enemyWave == wave + 1;
            },
            6.0));
        EXPECT_NEAR(s.world.time() - paused, game::EnemyManager::kWavePause, 0.03);
        // The spawn timer runs on through the pause, and a spawn takes just one interval off it.
        // What remains is still past the threshold, so the following frames spawn too, one enemy
        // each.
        int burst = 0;
        for (int frame = 0; frame < 3; ++frame) {
            s.d.Frames(1);
            burst += int(NewSince(s, before).size());
            before = AliveSet(s);
        }
        EXPECT_GE(burst, 2) << "the timer held five seconds more";
    }
    // Wave 4 goes on until the boss dies: viruses, all with the wave's own name.
    std::set<game::BasicEnemy*> before = AliveSet(s);
    int spawned = 0;
    // 300 frames of 0.02 s make six seconds.
    for (int frame = 0; frame < 300; ++frame) {
        s.d.Frames(1);
        for (auto* e : NewSince(s, before)) {
            ++spawned;
            EXPECT_EQ(e->maxHp, data.waves[4].hp);
            EXPECT_EQ(e->nameLabel->text(), *data.waves[4].name);
            EXPECT_EQ(e->spriteView->sprite, data.enemy.virusSprite);
        }
        before = AliveSet(s);
    }
    EXPECT_GE(spawned, 4);
    EXPECT_EQ(m.enemyWave, 4);
}

// Every hit asks for a hurt sound, four in five of them heard, drawn from all four recordings:
// over many hits the count lies well inside what chance allows, and silence fails it.
TEST(ShooterSpawner, HitsSoundHurtFourTimesInFive) {
    Fight s;
    // Health this large cannot run out in 60 hits of 1, so every hit lands on a living enemy.
    game::BasicEnemy& e = s.EnemyAt({400.f, 800.f}, 1e9f);
    constexpr int kHits = 60;
    for (int i = 0; i < kHits; ++i) {
        e.GetDamage(1.f, {0.f, 0.f});
        s.d.Frames(1);
    }
    size_t hurt = 0, kinds = 0;
    for (const char* n : {"Damage1", "Damage2", "Damage3", "Damage4"}) {
        hurt += s.CountSound(n);
        kinds += s.CountSound(n) > 0;
    }
    // The bounds are 36 and 57, about four spreads below the mean and three above. The upper one
    // also fails a sound at every hit, which would give 60.
    EXPECT_GE(hurt, size_t(kHits * 6 / 10)) << "mean 48, spread about 3";
    EXPECT_LE(hurt, size_t(kHits - 3));
    // Each recording is expected about 12 times in 60 hits, so one that is missing altogether
    // means it is not being drawn.
    EXPECT_EQ(kinds, 4u);
}
