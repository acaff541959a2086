#pragma once
// Keeps a UI layer over the camera's view, wherever the camera goes and however far it zooms:
// the layer's rect is centred on the camera and scaled so that its height is the view's
// height (a layer built as large as the view at the start covers the view exactly). Screens
// that belong to the view rather than to the world (an overlay, a backdrop) use it; it is
// refitted when enabled and after every frame's updates and routines, before drawing.
//
// Put it on the object of the layer (a Canvas with a RectTransform) at the root, or under
// parents that are neither scaled nor turned.

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"

namespace eng {

class CameraViewLayer : public Component {
public:
    Handle<Camera> camera;  // none: the world's main camera

    // Fits the layer to the camera's view now.
    void Fit();

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace eng
