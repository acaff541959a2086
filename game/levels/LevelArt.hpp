#pragma once
// What every level template shares with the shell: the old desktop's chrome and the
// assistant's pictures (the warning dialog is drawn with both), and the application catalogue
// that the levels' application ids are checked against.

#include <memory>

#include "game/assistant/AssistantLayout.hpp"
#include "game/desktop/ApplicationSo.hpp"
#include "game/desktop/DesktopLayout.hpp"

namespace game {

struct LevelArt {
    DesktopSprites chrome;
    AssistantSprites assistant;
    std::shared_ptr<const ApplicationSo> apps;  // none: application ids are not checked
};

}  // namespace game
