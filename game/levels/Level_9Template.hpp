#pragma once
// The template of level 9: the level and the scene's light on a plain root, three UI layers,
// and the templates of the fight's pooled and fired objects:
//
//   Level_9(Clone)             Level_9, GlobalLight
//     BackGroundCanvas         layer kBackdropOrder, in the camera's view: the corrupted screen
//     LevelCanvas              layer kFightOrder (under the task bar, the health bar), fitted
//                              to the view at the start; the boss and its bullets come here
//       ErrorShield            error boxes over the desktop (wave 1 on)
//       BossFight              inactive until the simulator is launched
//         Spawner              EnemyManager; the enemies are made under it
//         Player               BasicPlayer, body and collider, tag "Player"
//           Weapon             PlayerWeapon
//         PlayerBullets        parent of the player's bullets
//     WiningCanvas             layer kEndOrder, in the camera's view: the end screens
//       RebootScreen           black, the spinning emblem (RebootFadeGroup, rebootIconTrans)
//       WiningObj              the winning screen; its button shuts the computer down
//       SystemError            the system error; its button reboots

#include "engine/core/Template.hpp"
#include "game/levels/LevelArt.hpp"
#include "game/levels/Level_9Data.hpp"

namespace game {

class Level_9Template {
public:
    static constexpr int kBackdropOrder = -150;  // behind the desktop (-100)
    static constexpr int kFightOrder = 800;      // above the windows, below the task bar (900)
    static constexpr int kEndOrder = 1100;       // above the pet (950) and the menu (1000)

    static constexpr float kPlayerSize = 84.f;
    static constexpr float kEnemyWidth = 100.f, kEnemyHeight = 104.f;
    static constexpr float kBossSize = 300.f;

    static eng::Template Build(const Level_9Data& data, const LevelArt& art);
};

}  // namespace game
