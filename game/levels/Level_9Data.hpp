#pragma once
// The authored values of level 9 (content/levels/level9.json), as its template puts them on the
// level, the player, the weapon, the spawner, the boss and the screens.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.hpp"
#include "game/levels/Level_9.hpp"
#include "game/shooter/EnemyWave.hpp"

namespace game {

struct Level_9Data {
    struct Player {
        eng::SpritePtr picture;
        float Speed = 500.f;
        float MaxHp = 300.f;
    };
    struct Weapon {
        float fireRate = 5.f;
        float Damage = 40.f;
        float Strength = 100.f;
        std::vector<eng::SpritePtr> bullets;  // each shot takes one at random
    };
    struct Enemy {
        eng::SpritePtr virusSprite;  // the look of the last waves
        float Damage = 30.f;
        float strength = 150.f;
    };
    struct Boss {
        eng::SpritePtr picture;
        float maxHp = 10000.f;
        float Speed = 150.f;
        float Damage = 30.f;
        eng::SpritePtr warnBullet, errorBullet, waitBullet;
    };
    // The texts of the end screens.
    struct Screens {
        std::string winTitle, winText, winButton;
        std::string errorTitle, errorText, errorButton;
        std::string rebootText;
        // The pause panel, and the name the task bar shows while it is the health bar.
        std::string pauseTitle, pauseText, pauseButton;
        std::string healthLabel;
    };

    Level9Announcements announcements;
    glm::vec4 wave3Color{0.7f, 0.35f, 1.f, 1.f};
    Player player;
    Weapon weapon;
    Enemy enemy;
    std::vector<EnemyWave> waves = EnemyWave::Defaults();
    Boss boss;
    Screens screens;
    std::vector<std::string> errorShield;  // the error boxes that come up in wave 1
    eng::SpritePtr backdrop;               // the corrupted screen behind the desktop
    eng::SpritePtr errorIcon;              // on the error boxes and the system error
};

}  // namespace game
