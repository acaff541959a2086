#pragma once
// The level-complete statistics panel: rows of picture and text, a button to go on; it fades
// in over about a second and takes clicks only once the fade is complete.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/widgets/Button.hpp"
#include "game/flow/ContentIcon.hpp"

namespace game {

class CompletePlate : public eng::Component {
public:
    eng::Handle<eng::Button> button;
    eng::Handle<eng::FadeGroup> fadeGroup;
    eng::Handle<eng::RectTransform> contentRectTrans;
    eng::Template contentTemplate;

    void AddContent(const eng::SpritePtr& sprite, glm::vec4 color, const std::string& str);
    void AddContent(const ContentIcon& icon, const std::string& str);
    // Plays "Victory" and starts the fade-in.
    void StartAppear();

protected:
    void Start() override;

private:
    eng::Routine Appear();
};

}  // namespace game
