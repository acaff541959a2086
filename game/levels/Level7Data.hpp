#pragma once
// The authored values of level 7 (content/levels/level7.json), as its template puts them on the
// level, its UI layer and the game's launcher.

#include <string>
#include <vector>

#include "engine/ui/Sprite.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/ContentIcon.hpp"

namespace game {

struct Level7Data {
    std::vector<int> ApplistId{4};  // the game first: the check reads the first application
    PropertySetting CorrectSetting;
    eng::SpritePtr launcherSprite;            // the launcher's title art, the whole window
    eng::SpritePtr launcherButtonSprite;      // the launcher's two buttons
    eng::SpritePtr gameSprite;                // the game running: the silo's control room
    eng::SpritePtr buttonSprite;              // one nuclear button
    std::vector<std::string> buttonCaptions;  // one button each, left to right over the console
    eng::SpritePtr boomSprite;                // the bomb going off
    eng::SpritePtr blueScreenIcon;            // the blue screen's picture
    std::string blueScreenTitle;              // its headline
    std::string blueScreenText;               // what happened
    std::string blueScreenNote;               // the small print under the count
    eng::SpritePtr rebootIcon;                // circles and spins on the reboot screen
    std::string rebootText;                   // under it
    std::vector<ContentIcon> contentIcons;    // the five rows of the completion panel
};

}  // namespace game
