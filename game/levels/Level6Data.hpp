#pragma once
// The authored values of level 6 (content/levels/level6.json), as its template puts them on the
// level and its UI layer.

#include <string>
#include <vector>

#include "engine/ui/Sprite.hpp"
#include "game/flow/ContentIcon.hpp"

namespace game {

struct Level6Data {
    // One picture of the game's opening cut scene with its line of story.
    struct Panel {
        eng::SpritePtr picture;
        std::string caption;
    };

    std::vector<int> ApplistId{5};
    std::vector<Panel> panels;              // played in this order on every launch
    eng::SpritePtr successSprite;           // the game running
    eng::SpritePtr errorIcon;               // on the system error box
    std::string errorText;                  // the system error box's message
    eng::SpritePtr rebootIcon;              // spun on the reboot screen
    std::string rebootText;                 // under the spinning icon
    std::vector<ContentIcon> contentIcons;  // the five rows of the completion panel
};

}  // namespace game
