#pragma once
// Makes its world-space UI layer exactly as large as the main camera's view at start, centred
// on the camera, so that one UI unit is one world unit.

#include "engine/core/Component.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

class WorldSpaceCanvasScaler : public eng::Component {
protected:
    void Awake() override;

private:
    eng::Handle<eng::Canvas> canvas;
    eng::Handle<eng::RectTransform> canvasRect;
};

}  // namespace game
