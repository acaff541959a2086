#pragma once
// Keeps the camera's start size and changes the visible area with one corner of the view held
// in place (levels zoom out on their black screens; the final level widens the view).

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"

namespace game {

class CameraController : public eng::Component {
public:
    eng::Handle<eng::Camera> Camera;
    eng::Handle<eng::Transform> cameraTransform;

    float GetOgSize() const { return ogSize; }
    float GetSize() const;
    void MultiSizeFixedLeftTop(float multi);
    void ChangeSizeWhenFixedLeftTop(float AddSize);
    void ChangeSizeWhenFixedLeftBottom(float AddSize);
    void BackToOgSizeWhenFixedLeftTop();

protected:
    void Awake() override;

private:
    float ogSize = 0.f;
};

}  // namespace game
