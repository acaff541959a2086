/*
 * Runs a pooled enemy from spawn to death. Init dresses and revives the object, each physics step
 * steers it toward the player, and GetDamage either starts a flash or retires it and reports to
 * the manager. Chase and knock-back meet in the body's velocity: a hit adds an impulse, and the
 * next chase step trims the result back to top speed. Awake fills the material and body pointers
 * that flashing and chasing need; without them both quietly do nothing.
 */
#include "game/shooter/BasicEnemy.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/shooter/BasicPlayer.hpp"
#include "game/shooter/EnemyManager.hpp"

namespace game {

namespace {

// The unit vector from `from` to `to` (3-D), zero when they (nearly) coincide.
glm::vec3 Toward(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 gap = to - from;
    const float dist = glm::length(gap);
    // Dividing by a length near zero would give huge or NaN components, and those would end up in
    // a body's velocity.
    return dist > 0.00001f ? gap / dist : glm::vec3(0.f);
}

}  // namespace

void BasicEnemy::Awake() {
    if (eng::Image* picture = spriteView.get()) material = &picture->material;
    rb2D = GetComponent<eng::Rigidbody2D>();
}

void BasicEnemy::SetFlash(int on) {
    if (material) material->flash = on;
}

void BasicEnemy::Init(const AppData& data, float Hp, float speed, glm::vec3 position,
                      BasicPlayer* player, EnemyManager* manager) {
    if (eng::Image* picture = spriteView.get()) picture->sprite = data.AppSprite;
    if (eng::Label* label = nameLabel.get()) label->SetText(data.AppName);
    // Must change on every reuse, because the object and its handles stay the same from one life
    // to the next.
    ++life;
    nowHp = maxHp = Hp;
    Speed = speed;
    transform().SetPosition(position);
    transform().SetEulerAngles(glm::vec3(0.f));
    Player = player;
    enemyManager = manager;
    // Death can cut a flash short with the parameter still on, so a reused enemy has to start with
    // it cleared.
    SetFlash(0);
    gameObject().SetActive(true);
}

void BasicEnemy::Init(eng::SpritePtr sprite, const std::string& text, float Hp, float speed,
                      glm::vec3 position, BasicPlayer* player, EnemyManager* manager) {
    Init(AppData(-1, text, std::move(sprite)), Hp, speed, position, player, manager);
}

void BasicEnemy::FixedUpdate() {
    ChaseStep(Speed);
}

void BasicEnemy::ChaseStep(float speed) {
    BasicPlayer* player = Player.get();
    eng::Rigidbody2D* body = rb2D.get();
    if (!player || !body) return;
    const glm::vec3 dir = Toward(transform().position(), player->transform().position());
    const float step = static_cast<float>(world().clock().fixedDeltaTime);
    // At a speed of 200 and a step of 0.02 s this adds 4 units per second, so a standing enemy
    // needs about one second to reach top speed.
    glm::vec2 v = body->velocity() + glm::vec2(dir.x, dir.y) * speed * step;
    const float length = glm::length(v);
    if (length > speed) v = length > 0.f ? v * (speed / length) : glm::vec2(0.f);
    body->SetVelocity(v);
}

void BasicEnemy::GetDamage(float damage, glm::vec2 force) {
    nowHp -= damage;
    if (eng::Rigidbody2D* body = rb2D.get()) body->AddImpulse(force);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayHurtSfx();
    // Exactly zero hit points still counts as alive.
    if (nowHp < 0.f) {
        gameObject().SetActive(false);  // back to the pool; its flash ends with it
        if (EnemyManager* manager = enemyManager.get()) {
            manager->Puff(*this);
            manager->AddKillAmount(1);
        }
        return;
    }
    StartRoutine(Flash());
}

eng::Routine BasicEnemy::Flash() {
    SetFlash(1);
    co_await eng::Seconds(kFlashSeconds);
    SetFlash(0);
}

void BasicEnemy::OnCollisionEnter2D(const eng::Collision2D& collision) {
    eng::GameObject& other = collision.gameObject();
    if (other.tag() != "Player") return;
    auto* player = other.GetComponent<BasicPlayer>();
    if (!player || player->isInvincible) return;
    const glm::vec3 dir = Toward(transform().position(), player->transform().position());
    player->GetDamage(Damage, glm::vec2(dir.x, dir.y) * strength);
}

}  // namespace game
