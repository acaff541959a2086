#pragma once
// One tab of the browser: its caption and the page it belongs to. Pressing it puts that page on
// view; the tab's colour (back image and the second image along its foot) shows whether it is
// the page on view.

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/desktop/BasicSelectLabel.hpp"

namespace game {

class ExplorerController;

class Title : public BasicSelectLabel {
public:
    int pageId = 0;
    eng::Handle<eng::Image> hiddenImage;  // always the same colour as the back image
    eng::Handle<game::ExplorerController> ExplorerController;
    eng::Handle<eng::Label> titleText;

    // Belongs to `expController`, shows `text`, stands for page `id`; its pictures take the
    // pointer only where they are not see-through.
    void Init(game::ExplorerController* expController, const std::string& text, int id);
    void SetTitle(const std::string& text, int id);
    void ChangeTitleColor(glm::vec4 color) override;
    void OnPointerDown(eng::PointerEventData& e) override;
};

}  // namespace game
