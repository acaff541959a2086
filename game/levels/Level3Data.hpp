#pragma once
// The authored values of level 3 (content/levels/level3.json), as its template puts them on the
// level, its UI layer and the game's launcher.

#include <vector>

#include "engine/ui/Sprite.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/ContentIcon.hpp"

namespace game {

struct Level3Data {
    std::vector<int> ApplistId{4};  // the game first: the check reads the first application
    PropertySetting CorrectSetting;
    std::vector<ContentIcon> contentIcons;  // the five rows of the completion panel
    eng::SpritePtr gameSprite;              // the game running
    eng::SpritePtr launcherSprite;          // the launcher's title art, the whole window
    eng::SpritePtr launcherButtonSprite;    // the launcher's two buttons
};

}  // namespace game
