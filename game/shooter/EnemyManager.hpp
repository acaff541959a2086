#pragma once
// The spawner of the final fight: brings enemies in from above the view on a timer whose pace,
// looks, hit points and speeds follow the current wave, moves the fight through its waves as
// spawns add up (telling the level at each change, and raising the boss in the last one out of
// the desktop's system icon), answers the weapon's question for the closest enemy, and turns
// kills into upgrades of the player. Enemies are pooled: made when none is free, never
// destroyed while the fight lives.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/desktop/ApplicationSo.hpp"
#include "game/shooter/EnemyWave.hpp"

namespace game {

class BasicEnemy;
class EnemyPuff;
class BasicPlayer;
class BossEnemy;
class Level_9;

class EnemyManager : public eng::Component {
public:
    static constexpr float kWavePause = 5.f;  // seconds without spawns after a wave change
    static constexpr int kKillsPerUpgrade = 15;

    eng::Handle<Level_9> Level;
    std::vector<eng::Handle<BasicEnemy>> enemyPool;  // every enemy made, the boss included
    std::vector<eng::Handle<EnemyPuff>> puffPool;    // the signs of kills, reused when done
    eng::Handle<BasicPlayer> player;
    eng::Template bossTemplate;                  // its root carries BossEnemy
    eng::Template EnemyTemplate;                 // its root carries BasicEnemy
    std::shared_ptr<const ApplicationSo> AppSo;  // its `apps` give the first waves their looks
    eng::SpritePtr virusSprite;
    float time = 3.f;     // the spawn timer, seconds
    int enemyWave = 0;    // 0 to 4, or -1 during the pause after a change
    int killAmount = 0;   // kills not yet turned into an upgrade
    int EnemyAmount = 0;  // spawns since the last wave change
    std::vector<EnemyWave> waves = EnemyWave::Defaults();  // the wave table, wave 0 first

    // Counts the spawn (which may change the wave), then a free enemy or a new one.
    BasicEnemy* GetEnemy();
    BasicEnemy* CreateNewEnemy();
    AppData GetRandomAppData();
    // Just above the top edge of the view, anywhere along its width.
    glm::vec3 GetRandomPosition();
    // The active enemy nearest to `position` (the earlier in the pool on a tie), or none.
    BasicEnemy* GetClosetEnemy(glm::vec3 position) const;
    static float GetDistance(glm::vec3 v1, glm::vec3 v2);
    void UpEnemyWave();
    // The pause: no wave at once, `wave` five seconds later.
    eng::Routine WhenSetEnemyWave(int wave);
    void SetEnemyWave(int wave);
    void Init(Level_9* level9);
    BossEnemy* CreateBossEnemy();
    // The system icon leaves the desktop and the boss stands in its place.
    void CreateBoss();
    void AddKillAmount(int amount);
    // The sign of a kill: the enemy's picture puffs out where it stood.
    void Puff(const BasicEnemy& dead);

protected:
    void Update() override;

private:
    void ChangeWave(int next);
};

}  // namespace game
