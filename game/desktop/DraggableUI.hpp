#pragma once
// A drag handle (a window's title bar): the window follows the pointer, and is brought back
// on screen when the drag ends.

#include "engine/core/Component.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/desktop/UIAdjustType.hpp"

namespace game {

class DraggableUI : public eng::Component, public eng::DragHandler, public eng::EndDragHandler {
public:
    eng::Handle<eng::RectTransform> DragTargetRect;
    UIAdjustType AdjustType = UIAdjustType::fullyDraggable;

    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

protected:
    void Start() override;

private:
    eng::Handle<eng::RectTransform> draggableRectTrans;
};

}  // namespace game
