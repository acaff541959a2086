/*
 * Feeds the fight with enemies and keeps score. Update spends accumulated time on spawns; each
 * spawn is counted first, which may announce the next wave and start a pause, and then takes an
 * idle enemy from the pool or makes a new one. An enemyWave of -1 marks the pause and stops
 * spawning until a routine sets the next index. Dying enemies come back through Puff and
 * AddKillAmount, which replay a pooled effect and reward the player.
 */
#include "game/shooter/EnemyManager.hpp"

#include <limits>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/levels/Level_9.hpp"
#include "game/shell/Chrome.hpp"
#include "game/shooter/BasicEnemy.hpp"
#include "game/shooter/BasicPlayer.hpp"
#include "game/shooter/BossEnemy.hpp"
#include "game/shooter/EnemyPuff.hpp"

namespace game {

void EnemyManager::Update() {
    // Runs during the pause as well, so the time gained there counts toward the next wave's
    // threshold.
    time += static_cast<float>(world().deltaTime());
    if (enemyWave < 0 || enemyWave >= static_cast<int>(waves.size())) return;  // the pause
    const EnemyWave wave = waves[static_cast<size_t>(enemyWave)];
    if (time <= wave.threshold) return;
    // The threshold sets the first delay and the interval the later ones: with 3 and 1, the first
    // spawn comes just after 3 s, the clock falls back to about 2, and the next follows a second
    // later.
    time -= wave.interval;  // one spawn per frame at most

    // The enemy is made with the values of the wave it was counted in, even when its spawn
    // moves the fight on.
    BasicEnemy* enemy = GetEnemy();
    AppData record;
    if (wave.UsesRecord()) record = GetRandomAppData();
    // The one added to speedMax makes it reachable, because the upper bound of the draw is
    // exclusive.
    const float speed =
        static_cast<float>(world().random().Range(wave.speedMin, wave.speedMax + 1));
    const glm::vec3 position = GetRandomPosition();
    if (!enemy) return;
    // Picture and name are replaced independently, so a wave can show the virus picture and still
    // carry a record's name.
    if (!wave.virusPicture && !wave.name)
        enemy->Init(record, wave.hp, speed, position, player.get(), this);
    else
        enemy->Init(wave.virusPicture ? virusSprite : record.AppSprite,
                    wave.name ? *wave.name : record.AppName, wave.hp, speed, position, player.get(),
                    this);
}

BasicEnemy* EnemyManager::GetEnemy() {
    // Counted before the search, so a reused enemy advances the wave just as a new one does.
    UpEnemyWave();
    for (auto& handle : enemyPool)
        if (BasicEnemy* enemy = handle.get(); enemy && !enemy->gameObject().activeSelf())
            return enemy;
    return CreateNewEnemy();
}

BasicEnemy* EnemyManager::CreateNewEnemy() {
    if (!EnemyTemplate.valid()) return nullptr;
    eng::GameObject& copy = EnemyTemplate.Instantiate(world(), &gameObject());
    // Stays inactive until Init has given it its values and place; until then the pool regards it
    // as free.
    copy.SetActive(false);
    auto* enemy = copy.GetComponent<BasicEnemy>();
    if (!enemy) return nullptr;
    enemyPool.emplace_back(enemy);
    // The name is the enemy's position in the pool, counted from 1, because the entry has already
    // been added.
    copy.SetName(std::to_string(enemyPool.size()));
    return enemy;
}

AppData EnemyManager::GetRandomAppData() {
    if (!AppSo || AppSo->apps.empty()) return AppData();
    const int count = static_cast<int>(AppSo->apps.size());
    // The exclusive upper bound makes count itself impossible, so the index stays within the list.
    return AppSo->apps[static_cast<size_t>(world().random().Range(0, count))];
}

glm::vec3 EnemyManager::GetRandomPosition() {
    const eng::Camera* cam = eng::Camera::Main(world());
    if (!cam) return glm::vec3(0.f);
    const glm::vec3 c = cam->position();
    const float halfWidth = cam->orthographicSize() * cam->aspect();
    const float top = c.y + cam->orthographicSize();
    const float x = world().random().Range(c.x - halfWidth, c.x + halfWidth);
    // Places the enemy 100 to 149 units above the visible area. With the camera at the origin, a
    // size of 540 and an aspect of 16:9, x lies within 960 either way and y between 640 and 689.
    const float y = top + static_cast<float>(world().random().Range(100, 150));
    return {x, y, 0.f};
}

BasicEnemy* EnemyManager::GetClosetEnemy(glm::vec3 position) const {
    BasicEnemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& handle : enemyPool) {
        BasicEnemy* enemy = handle.get();
        // Pooled enemies that are switched off keep their last position and must not be picked as
        // targets. The result is null when none is active; on a tie the earlier pool entry wins.
        if (!enemy || !enemy->gameObject().activeInHierarchy()) continue;
        const float d = GetDistance(enemy->transform().position(), position);
        if (d < bestDistance) {
            bestDistance = d;
            best = enemy;
        }
    }
    return best;
}

float EnemyManager::GetDistance(glm::vec3 v1, glm::vec3 v2) {
    return glm::distance(v1, v2);
}

void EnemyManager::UpEnemyWave() {
    // The last wave and the pause never move on.
    if (enemyWave < 0 || enemyWave + 1 >= static_cast<int>(waves.size())) return;
    const EnemyWave& wave = waves[static_cast<size_t>(enemyWave)];
    ++EnemyAmount;
    // The limit has to be exceeded: with a limit of 10, the eleventh count moves the fight on, and
    // that eleventh enemy still appears with the old wave's values.
    if (wave.limit && EnemyAmount > *wave.limit) {
        // Worked out before the routine starts, since that routine overwrites enemyWave with the
        // pause mark.
        const int next = enemyWave + 1;
        ChangeWave(next);
        StartRoutine(WhenSetEnemyWave(next));
        EnemyAmount = 0;
    }
}

void EnemyManager::ChangeWave(int next) {
    Level_9* level = Level.get();
    // Without a level only the announcement is lost; the caller still starts the pause and the
    // next wave.
    if (!level) return;
    switch (next) {
        case 1:
            level->IntoWave_1();
            break;
        case 2:
            level->IntoWave_2();
            break;
        case 3:
            level->IntoWave_3();
            break;
        case 4:
            level->IntoWave_4();
            break;
        default:
            break;
    }
}

eng::Routine EnemyManager::WhenSetEnemyWave(int wave) {
    // Update and UpEnemyWave both return early on a negative index, so nothing spawns or counts
    // until the wait is over.
    enemyWave = -1;
    co_await eng::Seconds(kWavePause);
    enemyWave = wave;
}

void EnemyManager::SetEnemyWave(int wave) {
    StartRoutine(WhenSetEnemyWave(wave));
}

void EnemyManager::Init(Level_9* level9) {
    Level = level9;
}

BossEnemy* EnemyManager::CreateBossEnemy() {
    if (!bossTemplate.valid()) return nullptr;
    Level_9* level = Level.get();
    eng::GameObject* parent = level && level->canvas ? &level->canvas->gameObject() : nullptr;
    eng::GameObject& copy = bossTemplate.Instantiate(world(), parent);
    copy.SetActive(false);
    auto* boss = copy.GetComponent<BossEnemy>();
    if (!boss) return nullptr;
    // Sharing the enemy pool makes the boss visible to GetClosetEnemy like any other target.
    enemyPool.emplace_back(boss);
    copy.SetName(std::to_string(enemyPool.size()));
    return boss;
}

void EnemyManager::CreateBoss() {
    BossEnemy* boss = CreateBossEnemy();
    if (!boss) return;
    // The manager's own position serves unless the level offers a system icon; then the icon is
    // hidden and the boss takes its centre, as if it had come alive.
    glm::vec3 position = transform().position();
    if (eng::Image* icon = Level ? Level->GetSystemIcon() : nullptr) {
        icon->gameObject().SetActive(false);
        if (eng::RectTransform* rect = icon->rectTransform())
            position = DesktopManager::GetCentrePosition(*rect);
    }
    boss->Init(position, player.get(), this);
}

void EnemyManager::Puff(const BasicEnemy& dead) {
    const eng::Image* picture = dead.spriteView.get();
    const eng::RectTransform* rect = picture ? picture->rectTransform() : nullptr;
    if (!rect) return;
    EnemyPuff* puff = nullptr;
    // Reuses a puff that has finished, so new ones are made only when all the others are still
    // playing.
    for (auto& handle : puffPool)
        if (EnemyPuff* p = handle.get(); p && !p->gameObject().activeSelf()) puff = p;
    if (!puff) {
        auto& go = chrome::Child(gameObject(), "Puff");
        go.rectTransform()->SetSizeDelta(rect->sizeDelta());
        // Takes no hits, so the effect does not catch presses meant for what lies beneath it.
        auto& image = chrome::Fill(go, nullptr, glm::vec4(1.f), false);
        image.preserveAspect = true;
        image.material.lit = true;
        image.material.flash = 1;  // drawn white, as a hit flashes
        puff = &go.AddComponent<EnemyPuff>();
        puff->image = &image;
        puffPool.emplace_back(puff);
    }
    puff->Play(DesktopManager::GetCentrePosition(*rect), picture->sprite);
}

void EnemyManager::AddKillAmount(int amount) {
    killAmount += amount;
    // The surplus carries over: with kKillsPerUpgrade at 10, the eleventh kill gives the first
    // upgrade and leaves 1, and later ones follow every ten kills. One call grants at most one
    // upgrade, however large the amount.
    if (killAmount > kKillsPerUpgrade) {
        killAmount -= kKillsPerUpgrade;
        if (BasicPlayer* p = player.get()) p->UpGrade();
    }
}

}  // namespace game
