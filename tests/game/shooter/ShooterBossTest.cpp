// The boss: how it rises in the system icon's place, its decisions, its chase, the three
// attacks and their bullets, its hits and the death that wins the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tests/game/levels/Level9Scene.hpp"

using leveltest::Level9Content;
using leveltest::Level9Scene;
using leveltest::Tuned;

namespace {

// A fight without spawns, a player nothing kills, and the boss raised.
struct BossFight : Level9Scene {
    // Null until the constructor has raised the boss. The tests use it without checking, so
    // nothing may read it before the wave has started.
    game::BossEnemy* boss = nullptr;
    // Addresses already reported by NewBullets. They are only compared, never followed, so entries
    // may outlive their bullets.
    std::set<game::BossBullet*> seen;

    // The order matters: the fight must be launched before the weapon, the player and the level
    // can be set up, and Boss() finds something only after IntoWave_4 has raised it.
    BossFight()
        : Level9Scene(Tuned([](game::Level_9Data& d) {
              d.waves[0].threshold = 1e9f;
              // At 1e6 a float still resolves steps of 0.0625, so a loss of 30 hit points compares
              // exactly. A player this far above half health isn't regenerating either, which
              // would blur the count.
              d.player.MaxHp = 1e6f;
          })) {
        LaunchSimulator();
        weapon().SetEnabled(false);  // no knock-back from the player's shots
        Teleport(player(), {960.f, 250.f});
        level9()->IntoWave_4();
        boss = Boss();
        // Drops what the launch and the rise played, so CountSound in a test starts from zero.
        sounds.clear();
    }
    // Boss bullets made since the last call.
    std::vector<game::BossBullet*> NewBullets() {
        std::vector<game::BossBullet*> out;
        // Asking also marks: insert reports true only the first time an address is met. A call
        // with its result ignored therefore discards the bullets made so far.
        for (auto* b : BossBullets())
            if (seen.insert(b).second) out.push_back(b);
        return out;
    }
    glm::vec3 BossAt() const { return boss->transform().position(); }
    glm::vec3 PlayerAt() const { return player().transform().position(); }
    // Runs frames for `seconds`, collecting the bullets as they leave (start and speed).
    struct Shot {
        // start is read after the frame that made the bullet, bossAt and playerAt before it. The
        // tests' half-unit tolerance on start needs a bullet that hasn't flown yet, as one 0.02 s
        // step at 1000 would carry it 20 units.
        glm::vec3 start, bossAt, playerAt;
        glm::vec2 velocity;
        float damage, strength, spin;
        eng::GameObject* parent;
        int frame;
    };
    // Whole frames only, so it may run up to one frame past `seconds`. Bullets nobody has
    // collected yet are credited to its first frame.
    std::vector<Shot> Collect(double seconds) {
        std::vector<Shot> shots;
        const double end = world.time() + seconds;
        while (world.time() < end) {
            // Taken before the frame because the boss aims during it; afterwards movement and hits
            // may have shifted both.
            const glm::vec3 b = BossAt(), p = PlayerAt();
            d.Frames(1);
            for (auto* bullet : NewBullets())
                shots.push_back({bullet->transform().position(), b, p, bullet->rb->velocity(),
                                 bullet->Damage, bullet->Strength, bullet->rb->angularVelocity(),
                                 bullet->gameObject().parent(), int(world.clock().frameCount)});
        }
        return shots;
    }
    // The unit vector from the boss to the player, and its quarter turn.
    static glm::vec3 Dir(const Shot& s) { return glm::normalize(s.playerAt - s.bossAt); }
    // Keeps z, so it is a true perpendicular only while boss and player share a depth. For
    // example, (0.6, 0.8, 0) gives (-0.8, 0.6, 0), and their dot product is 0.
    static glm::vec3 Side(const Shot& s) {
        const glm::vec3 d = Dir(s);
        return {-d.y, d.x, d.z};
    }
};

}  // namespace

TEST(ShooterBoss, RisesInTheSystemIconsPlaceFullAndFacingTheFront) {
    Level9Scene s(leveltest::Quiet());
    s.LaunchSimulator();
    eng::Image& emblem = *s.wallpaper().Icon;
    // Measured before CreateBoss, which switches the emblem off.
    const glm::vec3 centre = game::DesktopManager::GetCentrePosition(*emblem.rectTransform());
    s.spawner().CreateBoss();
    game::BossEnemy* boss = s.Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(emblem.gameObject().activeSelf());
    EXPECT_NEAR(boss->transform().position().x, centre.x, 1e-3);
    EXPECT_NEAR(boss->transform().position().y, centre.y, 1e-3);
    EXPECT_EQ(boss->transform().eulerAngles(), glm::vec3(0.f));
    EXPECT_EQ(boss->gameObject().parent(), &s.level9()->canvas->gameObject())
        << "on the level's layer, outside the fight object";
    EXPECT_EQ(boss->canvasTransform.get(), &s.level9()->canvas->transform());
    const auto& authored = Level9Content::Get().data.boss;
    EXPECT_EQ(boss->maxHp, authored.maxHp);
    EXPECT_EQ(boss->nowHp, authored.maxHp);
    EXPECT_EQ(boss->Speed, authored.Speed);
    EXPECT_EQ(boss->strength, 250.f);
    EXPECT_EQ(boss->statue, game::BossStatue::idle);
    // The boss must hold the image's own material, not a copy, or setting flash on it wouldn't
    // show on the picture.
    EXPECT_EQ(boss->material, &boss->image->material);
    EXPECT_EQ(boss->material->flash, 0);
    EXPECT_EQ(s.spawner().enemyPool.back().get(), boss);
}

TEST(ShooterBoss, DecidesAfterEveryHalfSecondOfIdlingAndRunsOneAttackAtATime) {
    BossFight s;
    using game::BossStatue;
    std::map<BossStatue, std::vector<double>> lengths;
    std::vector<double> idles;
    BossStatue was = s.boss->statue;
    double since = s.world.time();
    // Polls the state once a frame and records a stretch when it changes. The stretch still
    // running at the end is dropped, so a cut-off attack can't spoil the lengths.
    while (s.world.time() < 50.0) {
        s.d.Frames(1);
        const BossStatue now = s.boss->statue;
        if (now == was) continue;
        const double length = s.world.time() - since;
        if (was == BossStatue::idle)
            idles.push_back(length);
        else
            lengths[was].push_back(length);
        EXPECT_TRUE(now == BossStatue::idle || was == BossStatue::idle)
            << "attacks never follow one another without idling";
        was = now;
        since = s.world.time();
    }
    // Indexed by the state's number; entry 0 is never read. The 6 seconds of the second attack are
    // two of spinning up, three of spraying and one of spinning down.
    const double expected[] = {0.0, 2.0, 6.0, 7.0};
    for (BossStatue a : {BossStatue::attack1, BossStatue::attack2, BossStatue::attack3}) {
        SCOPED_TRACE(int(a));
        ASSERT_FALSE(lengths[a].empty()) << "every attack comes up";
        for (double l : lengths[a])
            EXPECT_NEAR(l, expected[int(a)], 0.1);
    }
    // A draw of 4 idles another half second: idle stretches are whole half seconds.
    ASSERT_GE(idles.size(), 6u);
    bool longer = false;
    for (double l : idles) {
        // The nearest count of half seconds. A stretch of 1.02 s gives round(2.04) = 2, and is
        // then held against 1.0 s, within the 0.06 allowed for frame steps.
        const double halves = std::round(l / 0.5);
        EXPECT_GE(halves, 1.0);
        EXPECT_NEAR(l, halves * 0.5, 0.06) << l;
        longer = longer || halves >= 2.0;
    }
    EXPECT_TRUE(longer) << "some decisions started nothing";
}

TEST(ShooterBoss, ClosesInOnlyWhileThePlayerIsFartherThan1080) {
    struct Case {
        float distance;
        bool chases;
    } cases[] = {{1000.f, false}, {1079.f, false}, {1200.f, true}, {2500.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // A fresh fight for each case, so no speed carries over from the one before.
        BossFight s;
        // Setting the state without starting the routine leaves nothing to return it to idle. The
        // chase still runs in this state.
        s.boss->statue = game::BossStatue::attack1;  // busy: no decisions meanwhile
        s.weapon().SetEnabled(false);
        const glm::vec3 b = s.BossAt();
        s.Teleport(s.player(), {b.x + c.distance, b.y});
        s.d.Frames(10);
        const glm::vec2 v = s.boss->rb2D->velocity();
        if (c.chases) {
            // Ten steps of 0.02 s make 0.2 s, so the boss gains its Speed value once per second: a
            // Speed of 100 would give 20 here.
            EXPECT_NEAR(v.x, s.boss->Speed * 10 * 0.02f, 1.f) << "toward the player";
        } else {
            EXPECT_EQ(v, glm::vec2(0.f));
        }
    }
}

TEST(ShooterBoss, TheWarnAttackDarkensItAndFiresHeavyBulletsFromALineAcrossIt) {
    BossFight s;
    // Read first, because StartRoutine runs the attack up to its first wait and the picture is
    // already dark when it returns.
    const glm::vec4 colour = s.boss->image->color;
    s.boss->StartRoutine(s.boss->Attack1());
    EXPECT_EQ(s.boss->statue, game::BossStatue::attack1);
    EXPECT_NEAR(s.boss->image->color.r, colour.r * 0.5f, 1e-5);
    EXPECT_NEAR(s.boss->image->color.g, colour.g * 0.5f, 1e-5);
    EXPECT_EQ(s.boss->image->color.a, 1.f) << "fully opaque";
    const auto shots = s.Collect(2.1);
    EXPECT_EQ(s.boss->statue, game::BossStatue::idle);
    EXPECT_EQ(s.boss->image->color, colour);
    // One every half second for two seconds.
    EXPECT_GE(shots.size(), 3u);
    EXPECT_LE(shots.size(), 4u);
    for (const auto& shot : shots) {
        // Split into two parts: along the aim, which must be zero, and along the line across it,
        // up to 400 either way.
        const glm::vec3 offset = shot.start - shot.bossAt;
        EXPECT_NEAR(glm::dot(offset, BossFight::Dir(shot)), 0.f, 0.5f) << "on the line across";
        EXPECT_LE(std::abs(glm::dot(offset, BossFight::Side(shot))), 400.5f);
        // All bullets fly parallel to the boss-to-player line rather than converging, so one that
        // starts 400 to the side passes 400 beside a player who stands still.
        EXPECT_NEAR(shot.velocity.x, BossFight::Dir(shot).x * 1000.f, 0.5f);
        EXPECT_NEAR(shot.velocity.y, BossFight::Dir(shot).y * 1000.f, 0.5f);
        EXPECT_EQ(shot.damage, s.boss->Damage * 2.f);
        EXPECT_EQ(shot.strength, 250.f);
        EXPECT_EQ(shot.parent, &s.level9()->canvas->gameObject());
    }
}

TEST(ShooterBoss, TheErrorAttackSpinsUpSpraysAroundThePlayerAndSpinsDown) {
    BossFight s;
    s.boss->StartRoutine(s.boss->Attack2());
    EXPECT_EQ(s.boss->statue, game::BossStatue::attack2);
    // Stops just short of two seconds, so the first bullet of the spray can't slip in.
    EXPECT_TRUE(s.Collect(1.98).empty()) << "two seconds of spinning up";
    EXPECT_NEAR(s.boss->rb2D->angularVelocity(), 720.f, 30.f);
    auto shots = s.Collect(1.5);
    // A frame four times as long fires every tenth of a second it holds.
    const size_t before = s.NewBullets().size();
    (void)before;
    // At one bullet per tenth of a second, 0.25 s holds at least two. Firing at most once a frame
    // would give one. These bullets are only counted, as no positions were noted before the frame.
    s.world.RunFrame(0.25);
    const size_t inOneFrame = s.NewBullets().size();
    EXPECT_GE(inOneFrame, 2u);
    // With the 1.5 s and the long frame this makes 3.15 s, enough to cover the whole three-second
    // spray.
    auto rest = s.Collect(1.4);
    shots.insert(shots.end(), rest.begin(), rest.end());
    EXPECT_NEAR(double(shots.size() + inOneFrame), 30.0, 2.0) << "ten a second for three";
    for (const auto& shot : shots) {
        EXPECT_NEAR(glm::length(shot.velocity), 1400.f, 0.5f);
        EXPECT_EQ(shot.damage, s.boss->Damage);
        EXPECT_EQ(shot.strength, 125.f);
        const glm::vec3 dir = BossFight::Dir(shot), side = BossFight::Side(shot);
        EXPECT_LE(std::abs(glm::dot(shot.start - shot.bossAt, side)), 200.5f);
        // Where the flight crosses the line through the player, across the aim.
        const glm::vec3 v{glm::normalize(shot.velocity), 0.f};
        // Distance to fly until the bullet is level with the player along the aim. With dir (1,
        // 0), the player at (1000, 0), a start at (0, 200) and v (0.96, 0.28), t is about 1042 and
        // the crossing lies about 492 to the side, inside the 600 allowed.
        const float t = glm::dot(shot.playerAt - shot.start, dir) / glm::dot(v, dir);
        const glm::vec3 cross = shot.start + v * t;
        EXPECT_LE(std::abs(glm::dot(cross - shot.playerAt, side)), 601.f);
    }
    ASSERT_TRUE(s.RunUntil([&] { return s.boss->statue == game::BossStatue::idle; }, 1.2));
    EXPECT_EQ(s.boss->rb2D->angularVelocity(), 0.f);
    EXPECT_NE(s.boss->transform().eulerAngles().z, 0.f) << "the angle it reached stays";
}

TEST(ShooterBoss, TheWaitAttackStandsTurnsEdgeOnAndStreamsSpinningBullets) {
    BossFight s;
    const glm::vec3 b = s.BossAt();
    // About 1530 away, beyond the 1080 at which the chase begins, so standing still has to come
    // from the attack itself.
    s.Teleport(s.player(), {b.x - 1500.f, b.y - 300.f});  // far: the boss would chase
    // Gives it some speed to lose; otherwise the check for stopping would prove nothing.
    s.boss->rb2D->SetVelocity({50.f, 0.f});
    s.boss->StartRoutine(s.boss->Attack3());
    const double started = s.world.time();
    EXPECT_EQ(s.boss->rb2D->velocity(), glm::vec2(0.f)) << "it stops";
    const glm::vec3 at = s.BossAt();
    auto shots = s.Collect(3.0);
    EXPECT_GT(std::abs(s.boss->transform().localEulerAngles().y), 1.f) << "turning edge-on";
    s.world.RunFrame(0.25);
    // Unlike the second attack, this one doesn't catch up: 0.25 s holds five intervals of 0.05 s,
    // yet one bullet leaves.
    EXPECT_EQ(s.NewBullets().size(), 1u) << "one bullet a frame at most";
    auto rest = s.Collect(3.5);
    shots.insert(shots.end(), rest.begin(), rest.end());
    ASSERT_TRUE(s.RunUntil([&] { return s.boss->statue == game::BossStatue::idle; }, 1.0));
    EXPECT_NEAR(s.world.time() - started, 7.0, 0.1);
    EXPECT_EQ(s.BossAt(), at) << "it stood still all along";
    // Only z is compared with itself, so any roll passes while x and y must be back at exactly
    // zero.
    EXPECT_EQ(s.boss->transform().localEulerAngles(),
              glm::vec3(0.f, 0.f, s.boss->transform().localEulerAngles().z))
        << "facing the front again";
    std::set<int> frames;
    for (const auto& shot : shots) {
        EXPECT_TRUE(frames.insert(shot.frame).second) << "two bullets in one frame";
        EXPECT_NEAR(glm::distance(shot.start, shot.bossAt), 0.f, 0.5f);
        // (The hits push the player a little between the look and the shot.)
        EXPECT_NEAR(shot.velocity.x, BossFight::Dir(shot).x * 1000.f, 1.5f);
        EXPECT_NEAR(shot.velocity.y, BossFight::Dir(shot).y * 1000.f, 1.5f);
        EXPECT_EQ(shot.damage, s.boss->Damage);
        EXPECT_EQ(shot.strength, 62.5f);
    }
    // One every 0.05 s for five seconds (frames of 0.02 s never hold two).
    EXPECT_NEAR(double(shots.size()), 5.0 / 0.05, 3.0);
    ASSERT_FALSE(shots.empty());
    for (const auto& shot : shots)
        EXPECT_NEAR(shot.spin, 720.f, 1e-3);
    s.d.Frames(5);
    EXPECT_GT(glm::length(s.boss->rb2D->velocity()), 0.f) << "idle and far: it closes in again";
}

TEST(ShooterBoss, ItsBulletsHurtThePlayerUnlessItBlinksAndFlyOnForFiveSeconds) {
    BossFight s;
    game::BasicPlayer& p = s.player();
    s.weapon().SetEnabled(false);
    s.boss->statue = game::BossStatue::attack1;  // no attacks of its own meanwhile
    const glm::vec3 at = s.PlayerAt();
    // Fires a bullet by hand under the canvas, where the attacks put theirs. It returns a handle,
    // which turns false once the bullet is destroyed, so the test can ask about it afterwards.
    auto fire = [&](glm::vec2 from, glm::vec2 velocity) {
        auto& copy =
            s.boss->WaitBulletTemplate.Instantiate(s.world, &s.level9()->canvas->gameObject());
        auto* bullet = copy.GetComponent<game::BossBullet>();
        bullet->Init(30.f, 62.5f, {from.x, from.y, 0.f}, velocity);
        return eng::Handle<game::BossBullet>(bullet);
    };
    const float hp = p.nowHp;
    auto first = fire({at.x - 200.f, at.y}, {1000.f, 0.f});
    const double fired = s.world.time();
    ASSERT_TRUE(s.RunUntil([&] { return p.nowHp < hp; }, 1.0));
    EXPECT_FLOAT_EQ(p.nowHp, hp - 30.f);
    EXPECT_GT(p.rb2D->velocity().x, 0.f) << "pushed on, away from the bullet";
    EXPECT_TRUE(first) << "the hit leaves it flying";

    // Covers its 200 units in about 0.2 s, well inside the half-second blink that the first hit
    // began.
    auto second = fire({at.x, at.y + 200.f}, {0.f, -1000.f});
    s.d.Seconds(0.3);
    EXPECT_FLOAT_EQ(p.nowHp, hp - 30.f) << "during the blink it costs nothing";
    EXPECT_TRUE(second);

    ASSERT_TRUE(s.RunUntil([&] { return !first; }, 5.0));
    EXPECT_NEAR(s.world.time() - fired, game::BossBullet::kLifetime, 0.05);
    EXPECT_TRUE(second) << "fired a moment later, it lives a moment longer";
    // It was fired only a fraction of a second after the first, so half a second is enough for it
    // to expire too.
    ASSERT_TRUE(s.RunUntil([&] { return !second; }, 0.5));

    // Once the fight is over a bullet in flight passes where the player was.
    s.level9()->Wining();
    const float before = p.nowHp;
    auto late = fire({at.x - 200.f, at.y}, {1000.f, 0.f});
    // Long enough to cross the 200 units and pass the spot, and far short of the bullet's
    // lifetime.
    s.d.Seconds(0.5);
    EXPECT_FLOAT_EQ(p.nowHp, before);
    EXPECT_TRUE(late);
}

TEST(ShooterBoss, HitsEatItsPictureAndItsDeathBelowZeroWinsTheGame) {
    BossFight s;
    game::BossEnemy& boss = *s.boss;
    boss.statue = game::BossStatue::attack1;  // keeps it from attacking meanwhile
    s.weapon().SetEnabled(false);
    const float max = boss.maxHp;
    // Starts from rest, so the speed read after the hit is the knock-back alone.
    boss.rb2D->SetVelocity({0.f, 0.f});
    boss.GetDamage(max * 0.5f, {400.f, 0.f});
    // The picture keeps half its fill at zero health: 0.5 + 0.5 * 0.5 = 0.75 here, and 0.5 once
    // the hit points reach 0.
    EXPECT_FLOAT_EQ(boss.image->fillAmount, 0.75f);
    EXPECT_NEAR(boss.rb2D->velocity().x, 400.f * 0.25f / boss.rb2D->mass(), 1e-3)
        << "a quarter of the knock-back";
    EXPECT_EQ(boss.material->flash, 1);
    // Lands in the same frame as the first hit and still counts: the boss has no blink like the
    // player's. Two exact halves bring it to exactly 0.
    boss.GetDamage(max * 0.5f, {0.f, 0.f});
    EXPECT_EQ(boss.nowHp, 0.f);
    EXPECT_TRUE(boss.gameObject().activeSelf()) << "at exactly 0 it lives";
    EXPECT_FLOAT_EQ(boss.image->fillAmount, 0.5f);
    EXPECT_EQ(s.CountSound("Victory"), 0u);

    const int kills = s.spawner().killAmount;
    // Takes it from 0 to -1, the first value below zero.
    boss.GetDamage(1.f, {0.f, 0.f});
    EXPECT_FALSE(boss.gameObject().activeSelf());
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    EXPECT_TRUE(s.level9()->WiningCanvas->enabled());
    EXPECT_TRUE(s.level9()->winingObj->activeInHierarchy());
    EXPECT_FALSE(s.FightOn());
    EXPECT_EQ(s.spawner().killAmount, kills + 1) << "the boss counts as a kill";
    s.d.Seconds(2.0);
    EXPECT_TRUE(s.level9()->winingObj->activeInHierarchy()) << "the game stays won";
}

TEST(ShooterBoss, AfterThePlayersDeathTheBossStandsStillBehindTheSystemError) {
    BossFight s;
    // One more than it has left, since exactly 0 wouldn't kill the player.
    s.player().GetDamage(s.player().nowHp + 1.f, {0.f, 0.f});
    ASSERT_FALSE(s.FightOn());
    EXPECT_TRUE(s.boss->gameObject().activeInHierarchy()) << "still to be seen, frozen";
    const glm::vec3 at = s.boss->transform().position();
    // Discards bullets made before the death, so only new ones can fail the check below.
    s.NewBullets();
    // Many times the half second between decisions, so a boss still deciding would almost surely
    // have attacked.
    s.d.Seconds(20.0);
    EXPECT_TRUE(s.NewBullets().empty()) << "no attack behind the system error";
    EXPECT_EQ(s.boss->transform().position(), at);
    EXPECT_TRUE(s.level9()->systemError->activeSelf());
}

// The boss sounds hurt like every enemy: four hits in five, over many hits.
TEST(ShooterBoss, HitsSoundHurtFourTimesInFive) {
    BossFight s;
    game::BossEnemy& boss = *s.boss;
    boss.statue = game::BossStatue::attack1;  // keeps it from attacking meanwhile
    s.weapon().SetEnabled(false);
    // Near 1e9 neighbouring floats lie 64 apart, so taking off 1 changes nothing and the boss
    // can't die during the hits.
    boss.nowHp = boss.maxHp = 1e9f;
    s.sounds.clear();
    constexpr int kHits = 60;
    for (int i = 0; i < kHits; ++i) {
        boss.GetDamage(1.f, {0.f, 0.f});
        s.d.Frames(1);
    }
    size_t hurt = 0;
    // A hurt sound may be any of the four, so their counts are added up.
    for (const char* n : {"Damage1", "Damage2", "Damage3", "Damage4"})
        hurt += s.CountSound(n);
    // Four in five of 60 is 48. The bounds, 36 and 57, leave room for chance, while the upper one
    // still demands at least three silent hits.
    EXPECT_GE(hurt, size_t(kHits * 6 / 10));
    EXPECT_LE(hurt, size_t(kHits - 3));
}
