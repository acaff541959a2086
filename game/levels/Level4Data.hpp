#pragma once
// The authored values of level 4 (content/levels/level4.json), as its template puts them on the
// level and its two UI layers.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/ContentIcon.hpp"

namespace game {

struct Level4Data {
    std::vector<int> ApplistId{3};  // the game first: the check reads the first application
    PropertySetting startSetting;   // what the game's icon arrives with
    PropertySetting CorrectSetting;
    std::vector<std::string> propertyTextReplaceList;  // the dialog's labels after the change
    std::shared_ptr<const WarnSo> warnSo = std::make_shared<WarnSo>();
    std::vector<ContentIcon> contentIcons;  // the five rows of the completion panel
    eng::SpritePtr gameSprite;              // the game's title while it starts
    eng::SpritePtr successSprite;           // the game running
};

}  // namespace game
