#pragma once
// The authored values of level 1 (content/levels/level1.json), as its template puts them on the
// level and its UI layer.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/ContentIcon.hpp"

namespace game {

struct Level1Data {
    std::vector<int> ApplistId{2};  // the game first: the check reads the first application
    PropertySetting CorrectSetting;
    glm::vec4 GrayColor{0.25f, 0.25f, 0.25f, 1.f};
    std::shared_ptr<const WarnSo> warnSo = std::make_shared<WarnSo>();
    std::vector<ContentIcon> contentIcons;  // the five rows of the completion panel
    eng::SpritePtr successSprite;           // the game running
};

}  // namespace game
