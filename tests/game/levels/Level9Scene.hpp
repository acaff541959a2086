#pragma once
// The real game headless, started at level 9 (the final fight), with the level made from the
// shipped content/levels/level9.json or from a tuned copy of its values (a tougher player,
// weaker enemies, shorter waves), and helpers to reach the fight's actors.

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.hpp"
#include "game/desktop/BackGroundController.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/levels/Level_9.hpp"
#include "game/levels/Level_9DataLoader.hpp"
#include "game/levels/Level_9Template.hpp"
#include "game/shooter/BasicEnemy.hpp"
#include "game/shooter/BasicPlayer.hpp"
#include "game/shooter/BossBullet.hpp"
#include "game/shooter/BossEnemy.hpp"
#include "game/shooter/EnemyManager.hpp"
#include "game/shooter/PlayerBullet.hpp"
#include "game/shooter/PlayerWeapon.hpp"
#include "tests/game/levels/LevelScene.hpp"

namespace leveltest {

// content/levels/level9.json, read once.
struct Level9Content {
    game::Level_9Data data;
    eng::Problems problems;

    static const Level9Content& Get() {
        static const Level9Content content;
        return content;
    }

private:
    Level9Content() {
        const RealContent& real = RealContent::Get();
        (void)real;
        game::ContentAssets assets(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR);
        data = game::Level_9DataLoader::Load(
            eng::LoadJsonFile(assets.contentDir() + "/levels/level9.json",
                              "content/levels/level9.json", problems),
            assets, problems);
    }
};

// The shipped values with `change` applied.
inline game::Level_9Data Tuned(const std::function<void(game::Level_9Data&)>& change) {
    game::Level_9Data data = Level9Content::Get().data;
    change(data);
    return data;
}

// A fight without spawns (the first wave never reaches its threshold): the tests bring in
// the enemies they need.
inline game::Level_9Data Quiet() {
    return Tuned([](game::Level_9Data& d) { d.waves[0].threshold = 1e9f; });
}

struct Level9Scene : LevelScene {
    std::vector<std::string> music;  // music asked for, in order

    // The real level list (level 9 as shipped), starting at level 9.
    Level9Scene() : LevelScene(Deferred{}) { Start(RealContent::Get().levels); }
    // Level 9 alone, made from `data`.
    explicit Level9Scene(const game::Level_9Data& data) : LevelScene(Deferred{}) {
        Start({{game::Level_9::kLevelId,
                game::Level_9Template::Build(data, RealContent::Get().art)}});
    }

    void Start(std::vector<game::LevelData> levels) {
        if (!Level9Content::Get().problems.empty())
            throw std::runtime_error(Level9Content::Get().problems.Report());
        Build(std::move(levels), game::Level_9::kLevelId);
        game::AudioManager::Instance()->OnBgmRequested += eng::Delegate<const std::string&>(
            [this](const std::string& name) { music.push_back(name); });
    }

    // ---- The actors ----

    game::Level_9* level9() const {
        return dynamic_cast<game::Level_9*>(parts.levelManager->currentLevel());
    }
    game::App* Simulator() const { return Icon(7); }
    game::BasicPlayer& player() const { return *level9()->player; }
    game::PlayerWeapon& weapon() const { return *player().weapon; }
    game::EnemyManager& spawner() const { return *level9()->enemyManager; }
    eng::Camera& camera() const { return *parts.cameraController->Camera; }
    game::BackGroundController& wallpaper() const { return *parts.desktop.background; }
    eng::Image& healthBar() const { return *parts.desktop.taskBar->taskBarImage; }
    bool FightOn() const { return level9()->BossFight->activeInHierarchy(); }
    // Enemies alive now, the boss among them.
    std::vector<game::BasicEnemy*> Alive() const {
        std::vector<game::BasicEnemy*> out;
        for (auto& e : spawner().enemyPool)
            if (e && e->gameObject().activeInHierarchy()) out.push_back(e.get());
        return out;
    }
    game::BossEnemy* Boss() const {
        for (auto& e : spawner().enemyPool)
            if (auto* boss = dynamic_cast<game::BossEnemy*>(e.get())) return boss;
        return nullptr;
    }
    std::vector<game::BossBullet*> BossBullets() const {
        return world.FindComponents<game::BossBullet>();
    }
    glm::vec2 Screen(glm::vec3 world) const { return camera().WorldToScreenPoint(world); }
    glm::vec2 Screen(const eng::Component& c) const { return Screen(c.transform().position()); }

    // ---- Playing ----

    // A double click on the simulator icon; the fight begins.
    // Tests hurt the player at once unless they ask for the opening's grace.
    bool grace = false;
    void LaunchSimulator() {
        ASSERT_NE(Simulator(), nullptr);
        if (!grace) level9()->graceSeconds = 0.f;
        DoubleClick(*Simulator());
        ASSERT_TRUE(RunUntil([&] { return FightOn(); }, 1.0)) << "the launch starts the fight";
    }
    // An enemy made by the spawner and placed at `at` (standing still without a player).
    game::BasicEnemy& EnemyAt(glm::vec2 at, float hp = 1e6f, float speed = 0.f,
                              bool chases = false) {
        game::BasicEnemy* enemy = nullptr;
        for (auto& e : spawner().enemyPool)
            if (e && !e->gameObject().activeSelf() && !dynamic_cast<game::BossEnemy*>(e.get()))
                enemy = e.get();
        if (!enemy) enemy = spawner().CreateNewEnemy();
        enemy->Init(spawner().AppSo->apps.at(2), hp, speed, {at.x, at.y, 0.f},
                    chases ? &player() : nullptr, &spawner());
        return *enemy;
    }
    // Moves an actor to a world point as code would (for set-ups, not play).
    void Teleport(eng::Component& c, glm::vec2 at) const {
        c.transform().SetPosition({at.x, at.y, c.transform().position().z});
        if (auto* body = c.GetComponent<eng::Rigidbody2D>()) body->SetVelocity({0.f, 0.f});
    }
};

}  // namespace leveltest
