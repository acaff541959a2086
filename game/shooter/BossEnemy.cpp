/*
 * Drives the boss as a small state machine around statue. FixedUpdate closes the distance and,
 * while idle, counts up to the next random choice; each attack is a routine that sets its own
 * state, runs over many frames and returns to idle at its end, which lets the counting resume. The
 * attacks share AimAtPlayer for directions and Fire for making bullets. Hits shrink the picture's
 * fill, and the fatal one reports the win through the manager's level.
 */
#include "game/shooter/BossEnemy.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/levels/Level_9.hpp"
#include "game/shooter/BasicPlayer.hpp"
#include "game/shooter/BossBullet.hpp"
#include "game/shooter/EnemyManager.hpp"

namespace game {

namespace {

constexpr float kWarnSpeed = 1000.f, kErrorSpeed = 1400.f, kWaitSpeed = 1000.f;
constexpr float kWaitBulletSpin = 720.f;  // degrees per second

float FrameTime(const eng::World& world) {
    return static_cast<float>(world.deltaTime());
}

}  // namespace

// Replaces the base version without calling it, so the body has to be fetched here too. The flash
// material comes from image instead of spriteView.
void BossEnemy::Awake() {
    if (eng::Image* picture = image.get()) material = &picture->material;
    rb2D = GetComponent<eng::Rigidbody2D>();
    strength = 250.f;
}

// Null when the manager, its level or the canvas is absent; Fire then creates bullets without a
// parent.
eng::Transform* BossEnemy::LevelLayer() const {
    EnemyManager* manager = enemyManager.get();
    Level_9* level = manager ? manager->Level.get() : nullptr;
    return level && level->canvas ? &level->canvas->transform() : nullptr;
}

void BossEnemy::Init(glm::vec3 position, BasicPlayer* player, EnemyManager* manager) {
    transform().SetPosition(position);
    transform().SetEulerAngles(glm::vec3(0.f));
    Player = player;
    enemyManager = manager;
    // Hit points and speed are not parameters here, so maxHp and Speed must already hold the
    // boss's values.
    nowHp = maxHp;
    // Has to follow the enemyManager assignment, since the layer is looked up through it.
    canvasTransform = LevelLayer();
    SetFlash(0);
    gameObject().SetActive(true);
}

void BossEnemy::FixedUpdate() {
    BasicPlayer* player = Player.get();
    if (!player || statue == BossStatue::attack3) return;  // the wait attack stands still
    // The two other attacks do not stop the chase, so the boss can close in while it fires them.
    // Idle time also runs on during a chase.
    if (glm::distance(player->transform().position(), transform().position()) > kChaseDistance)
        ChasePlayer();
    if (statue != BossStatue::idle) return;
    IdleTime += static_cast<float>(world().clock().fixedDeltaTime);
    if (IdleTime > kIdleSeconds) {
        IdleTime = 0.f;
        DecideAttack();
    }
}

void BossEnemy::ChasePlayer() {
    ChaseStep(Speed);
}

void BossEnemy::DecideAttack() {
    // The upper bound is exclusive, so the draw gives 1 to 4.
    switch (world().random().Range(1, 5)) {
        case 1:
            StartRoutine(Attack1());
            break;
        case 2:
            StartRoutine(Attack2());
            break;
        case 3:
            StartRoutine(Attack3());
            break;
        default:
            break;  // another half second of idling
    }
}

void BossEnemy::GetDamage(float damage, glm::vec2 force) {
    nowHp -= damage;
    // Maps the share of hit points to the upper half of the fill: full health gives 1, half gives
    // 0.75 and none gives 0.5.
    if (eng::Image* picture = image.get())
        picture->fillAmount = 0.5f + 0.5f * (maxHp != 0.f ? nowHp / maxHp : 0.f);
    // The boss takes a quarter of the knock-back an ordinary enemy gets from the same force.
    if (eng::Rigidbody2D* body = rb2D.get()) body->AddImpulse(force * 0.25f);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayHurtSfx();
    if (nowHp < 0.f) {
        EnemyManager* manager = enemyManager.get();
        // The level hears of the win before the boss is switched off and the kill is counted. The
        // base version is not called, so no puff appears.
        if (Level_9* level = manager ? manager->Level.get() : nullptr) level->Wining();
        gameObject().SetActive(false);
        if (manager) manager->AddKillAmount(1);
        return;
    }
    StartRoutine(Flash());
}

BossEnemy::Aim BossEnemy::AimAtPlayer() const {
    Aim aim;
    if (BasicPlayer* player = Player.get()) {
        const glm::vec3 gap = player->transform().position() - transform().position();
        const float dist = glm::length(gap);
        if (dist > 0.00001f) aim.dir = gap / dist;
    }
    // A quarter turn maps (x, y) to (-y, x): aiming right along (1, 0) gives a side of (0, 1). If
    // boss and player coincide, both vectors stay zero.
    aim.side = {-aim.dir.y, aim.dir.x, aim.dir.z};
    return aim;
}

void BossEnemy::Fire(const eng::Template& bullet, eng::Transform* parent, float damage,
                     float bulletStrength, glm::vec3 start, glm::vec2 velocity, float spin) {
    if (!bullet.valid()) return;
    eng::GameObject& copy = bullet.Instantiate(world(), parent ? &parent->gameObject() : nullptr);
    auto* shot = copy.GetComponent<BossBullet>();
    if (!shot) return;
    // Init comes after the copy has its parent and sets its position outright, so the template's
    // own placement does not matter.
    shot->Init(damage, bulletStrength, start, velocity);
    if (spin != 0.f)
        if (eng::Rigidbody2D* body = shot->rb.get()) body->SetAngularVelocity(spin);
}

// The warn attack: the boss darkens for two seconds and fires a heavy bullet every half second
// from a random point of a line across it.
eng::Routine BossEnemy::Attack1() {
    statue = BossStatue::attack1;
    const glm::vec4 c = image ? image->color : glm::vec4(1.f);
    // Halves the colour but not the opacity: an alpha of 1 becomes 1.5 and is clamped back to 1.
    // The original colour in c is put back when the attack ends.
    if (eng::Image* picture = image.get())
        picture->color = {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, std::min(c.a * 0.5f + 1.f, 1.f)};
    float timer = 0.f, elapsed = 0.f;
    do {
        timer += FrameTime(world());
        if (timer > 0.5f) {
            // Subtracting instead of zeroing carries the remainder over, so a shot at 0.52 s
            // leaves 0.02 s toward the next and the rhythm does not drift.
            timer -= 0.5f;
            const Aim aim = AimAtPlayer();
            // The starting point slides up to 400 units to either side, but the flight direction
            // stays that from boss to player, so the shots run parallel to that line.
            const float r = world().random().Range(-400.f, 400.f);
            Fire(WarnBulletTemplate, canvasTransform.get(), Damage * 2.f, strength,
                 transform().position() + aim.side * r,
                 {aim.dir.x * kWarnSpeed, aim.dir.y * kWarnSpeed});
        }
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
    } while (elapsed < 2.f);
    if (eng::Image* picture = image.get()) picture->color = c;
    statue = BossStatue::idle;
}

// The error attack: the boss spins up for two seconds, sprays fast bullets around the player
// for three, and spins down for one.
eng::Routine BossEnemy::Attack2() {
    statue = BossStatue::attack2;
    eng::Rigidbody2D* body = rb2D.get();
    // Both helpers refer to body by reference; it lives in the coroutine's frame and therefore
    // survives each co_await.
    auto spin = [&] { return body ? body->angularVelocity() : 0.f; };
    auto setSpin = [&](float v) {
        if (body) body->SetAngularVelocity(v);
    };
    float timer = 0.f, elapsed = 0.f;
    while (elapsed < 2.f) {
        // The added spin grows with elapsed time: 360 times t summed over two seconds comes to
        // about 720 degrees per second, the level the spray phase then holds.
        setSpin(spin() + elapsed * FrameTime(world()) * 360.f);
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
    }
    elapsed = 0.f;
    while (elapsed < 3.f) {
        if (spin() < 720.f) setSpin(spin() + FrameTime(world()) * 360.f);
        timer += FrameTime(world());
        // A loop lets a slow frame catch up: 0.25 s on the timer fires two bullets and keeps 0.05
        // s.
        while (timer > 0.1f) {
            timer -= 0.1f;
            const Aim aim = AimAtPlayer();
            const glm::vec3 start =
                transform().position() + aim.side * world().random().Range(-200.f, 200.f);
            // Start and aim point are scattered separately, up to 200 units beside the boss and up
            // to 600 beside the player, so the paths cross instead of running parallel.
            const glm::vec3 aimAt = (Player ? Player->transform().position() : start) +
                                    aim.side * world().random().Range(-600.f, 600.f);
            const glm::vec3 gap = aimAt - start;
            const float dist = glm::length(gap);
            const glm::vec3 dir = dist > 0.00001f ? gap / dist : glm::vec3(0.f);
            Fire(ErrorBulletTemplate, LevelLayer(), Damage, strength * 0.5f, start,
                 {dir.x * kErrorSpeed, dir.y * kErrorSpeed});
        }
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
    }
    elapsed = 0.f;
    while (elapsed < 1.f) {
        // Braking by 720 degrees per second uses up the spin in about the one second given; the
        // line after the loop removes what frame times leave over.
        if (spin() > 0.1f) setSpin(spin() - 720.f * FrameTime(world()));
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
    }
    setSpin(0.f);
    statue = BossStatue::idle;
}

// The wait attack: the boss stops, turns on its vertical axis (edge-on and back) and streams
// spinning bullets straight at the player for five seconds.
eng::Routine BossEnemy::Attack3() {
    statue = BossStatue::attack3;
    // The attack3 state stops the chase steps but not the body, which would drift on at its last
    // velocity.
    if (eng::Rigidbody2D* body = rb2D.get()) body->SetVelocity({0.f, 0.f});
    auto turn = [this](float degrees) {
        glm::vec3 e = transform().localEulerAngles();
        e.y += degrees;
        transform().SetLocalEulerAngles(e);
    };
    float timer = 0.f, elapsed = 0.f;
    while (elapsed < 1.f) {
        // The turning rate climbs from 0 to 360 degrees per second, half a turn in all, and so
        // meets the steady rate of the next phase without a jump.
        turn(elapsed * FrameTime(world()) * 360.f);
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
    }
    elapsed = 0.f;
    while (elapsed < 5.f) {
        turn(FrameTime(world()) * 360.f);
        timer += FrameTime(world());
        if (timer > 0.05f) {  // one bullet a frame at most
            timer -= 0.05f;
            const Aim aim = AimAtPlayer();
            Fire(WaitBulletTemplate, LevelLayer(), Damage, strength * 0.25f, transform().position(),
                 {aim.dir.x * kWaitSpeed, aim.dir.y * kWaitSpeed}, kWaitBulletSpin);
        }
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
    }
    // The wind-down second eases the picture round to face the front again.
    const float from = transform().localEulerAngles().y;
    // Rounds up to the next full turn so the picture keeps turning the same way: from 190 it goes
    // on to 360, not back to 0.
    const float to = std::ceil(from / 360.f) * 360.f;
    elapsed = 0.f;
    while (elapsed < 1.f) {
        co_await eng::NextFrame();
        elapsed += FrameTime(world());
        const float t = std::clamp(elapsed, 0.f, 1.f);
        glm::vec3 e = transform().localEulerAngles();
        // The smoothstep curve starts and ends at zero speed. Halfway, t of 0.5 gives a factor of
        // 0.5, so a turn from 190 to 360 stands at 275.
        e.y = from + (to - from) * t * t * (3.f - 2.f * t);
        transform().SetLocalEulerAngles(e);
    }
    // A full turn looks like zero but is stored as a plain 0 here, so no leftover angle goes into
    // the next attack. The z angle is kept, as it belongs to the body's spin in the picture plane.
    transform().SetLocalEulerAngles({0.f, 0.f, transform().localEulerAngles().z});
    statue = BossStatue::idle;
}

}  // namespace game
