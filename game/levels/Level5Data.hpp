#pragma once
// The authored values of level 5 (content/levels/level5.json), as its template puts them on the
// level and its UI layer.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/ContentIcon.hpp"

namespace game {

struct Level5Data {
    std::vector<int> ApplistId{2};  // the game first: the check reads the first application
    PropertySetting CorrectSetting;
    glm::vec4 GrayColor{0.25f, 0.25f, 0.25f, 1.f};
    std::vector<std::string> propertyTextReplaceList;  // the dialog's labels after the virus
    std::shared_ptr<const WarnSo> warnSo = std::make_shared<WarnSo>();
    std::vector<ContentIcon> contentIcons;  // the five rows of the completion panel
    eng::SpritePtr successSprite;           // the game running
    eng::SpritePtr VirusSprite;             // what the icons and the assistant turn into
};

}  // namespace game
