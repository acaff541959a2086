#pragma once
// A UI layer that stays over what the camera shows: once bound to a camera it sits on the
// camera's centre and is scaled with the camera's half-height, so that a layer made as large as
// the start view covers the view, and its dialogs keep their size and place on screen, however
// far the camera is zoomed. (Plain world-space layers stay where the start view was.)

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"

namespace eng {
class RectTransform;
}

namespace game {

class CameraBoundCanvas : public eng::Component {
public:
    // From now on the layer follows `camera` (none: it stays where it is).
    void Bind(eng::Camera* camera);
    eng::Camera* boundCamera() const { return camera.get(); }
    // Puts the layer over the camera's current view at once.
    void Fit();

protected:
    void LateUpdate() override;

private:
    eng::Handle<eng::Camera> camera;
};

}  // namespace game
