#pragma once
// One row of the completion panel: a small picture and a line of text.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/flow/ContentIcon.hpp"

namespace game {

class CompleteContent : public eng::Component {
public:
    eng::Handle<eng::Image> Icon;
    eng::Handle<eng::Label> text;

    void SetIconText(const eng::SpritePtr& sprite, glm::vec4 color, const std::string& str);
    void SetIconText(const ContentIcon& icon, const std::string& str);
};

}  // namespace game
