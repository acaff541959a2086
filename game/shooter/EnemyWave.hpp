#pragma once
// One wave of the spawner: how fast enemies come, what they look like, how tough and quick
// they are, and how many spawns the wave lasts.

#include <optional>
#include <string>
#include <vector>

namespace game {

struct EnemyWave {
    float threshold = 1.f;            // a spawn comes once the timer exceeds this, seconds
    float interval = 1.f;             // what a spawn takes off the timer, seconds
    bool virusPicture = false;        // the spawner's virus picture, else the record's picture
    std::optional<std::string> name;  // a fixed label, else the record's name
    float hp = 100.f;
    int speedMin = 100;  // top speed, a whole number from speedMin to speedMax (both included)
    int speedMax = 199;
    // The spawn that makes the wave's count exceed this moves the fight to the next wave; the
    // last wave has no limit.
    std::optional<int> limit;

    // Whether a spawn of this wave needs a random record of the catalogue.
    bool UsesRecord() const { return !virusPicture || !name; }

    // The fight as it was first tuned: five waves from the desktop's own applications to the
    // virus swarm around the boss.
    static std::vector<EnemyWave> Defaults() {
        return {
            {1.5f, 2.f, false, std::nullopt, 200.f, 100, 199, 10},
            {1.f, 1.f, false, std::nullopt, 300.f, 200, 299, 30},
            {0.75f, 0.75f, false, std::nullopt, 400.f, 300, 499, 40},
            {1.f, 1.f, true, std::nullopt, 600.f, 400, 599, 50},
            {1.5f, 1.5f, true, std::string("熊猫烧烤"), 800.f, 300, 499, std::nullopt},
        };
    }
};

}  // namespace game
