#pragma once
// Base of every window: each window has its own UI layer; Show enables the layer and puts it
// on top of the others, UnShow disables it (its objects keep their state). Windows start
// hidden and register with the click router on their first frame.

#include "engine/core/Component.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

class LayeredCanvas : public eng::Component {
public:
    virtual void Show();
    virtual void UnShow();
    eng::Canvas* GetCanvas() const { return canvas.get(); }
    // The first UI layer on this object or an ancestor; logs and gives none without one.
    eng::Canvas* FindParentCanvas();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    eng::Handle<eng::Canvas> canvas;
};

}  // namespace game
