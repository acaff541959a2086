#pragma once
// What the boss is doing: idling between decisions, or one of its three attacks.

namespace game {

enum class BossStatue { idle = 0, attack1 = 1, attack2 = 2, attack3 = 3 };

}  // namespace game
