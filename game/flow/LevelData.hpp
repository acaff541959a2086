#pragma once
// One loadable level: its id and its template.

#include "engine/core/Template.hpp"

namespace game {

struct LevelData {
    int levelId = 0;
    eng::Template levelTemplate;
};

}  // namespace game
