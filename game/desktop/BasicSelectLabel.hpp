#pragma once
// Base of the selectable labels in lists (chat contacts, browser tabs): the background picture's
// colour shows whether the label is the selected one, with a hover colour for the others. The
// list's owner decides which label is selected.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace game {

class BasicSelectLabel : public eng::Component,
                         public eng::PointerEnterHandler,
                         public eng::PointerExitHandler,
                         public eng::PointerDownHandler {
public:
    bool IsShow = false;
    eng::Handle<eng::Image> BackImage;
    glm::vec4 ShowTitleColor{1.f};
    glm::vec4 UnShowTitleColor{1.f};
    glm::vec4 HoverColor{1.f};

    void ChangeToShowState();
    void ChangeToUnShowState();
    // Paints the background picture; subclasses may colour more.
    virtual void ChangeTitleColor(glm::vec4 color);
    // Nothing here; subclasses select themselves.
    void OnPointerDown(eng::PointerEventData& e) override;

    void OnPointerEnter(eng::PointerEventData& e) final;
    void OnPointerExit(eng::PointerEventData& e) final;
};

}  // namespace game
