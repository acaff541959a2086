#pragma once
// The collision layers of the final fight: who meets whom. The player meets enemies and the
// boss's bullets; enemies (the boss among them) meet the player, one another and the player's
// bullets; the player's bullets look only for enemies, the boss's bullets only for the player.

#include <cstdint>

namespace game {

struct ShooterLayers {
    static constexpr uint16_t kPlayer = 1u << 1;
    static constexpr uint16_t kEnemy = 1u << 2;
    static constexpr uint16_t kPlayerBullet = 1u << 3;
    static constexpr uint16_t kBossBullet = 1u << 4;

    static constexpr uint16_t kPlayerMeets = kEnemy | kBossBullet;
    static constexpr uint16_t kEnemyMeets = kPlayer | kEnemy | kPlayerBullet;
    static constexpr uint16_t kPlayerBulletMeets = kEnemy;
    static constexpr uint16_t kBossBulletMeets = kPlayer;
};

}  // namespace game
