/*
 * Resizes an orthographic view and shifts the camera by the same change, so that one corner stays
 * where it was in the world. Awake records the start size, which the way back needs.
 */
#include "game/input/CameraController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void CameraController::Awake() {
    if (!Camera) return;
    cameraTransform = &Camera->transform();
    ogSize = Camera->orthographicSize();
}

float CameraController::GetSize() const {
    return Camera ? Camera->orthographicSize() : 0.f;
}

void CameraController::MultiSizeFixedLeftTop(float multi) {
    ChangeSizeWhenFixedLeftTop((multi - 1.f) * GetSize());
}

// The size is half the view's height, and aspect times size half its width. Size 5, aspect 2 at
// (0, 0) has its left top at (-10, 5); d = 1 gives size 6 at (2, -1), the same corner.
void CameraController::ChangeSizeWhenFixedLeftTop(float d) {
    if (!Camera) return;
    float a = Camera->aspect();
    Camera->SetOrthographicSize(Camera->orthographicSize() + d);
    auto& t = Camera->transform();
    glm::vec3 p = t.position();
    t.SetPosition({p.x + a * d, p.y - d, p.z});
}

void CameraController::ChangeSizeWhenFixedLeftBottom(float d) {
    if (!Camera) return;
    float a = Camera->aspect();
    Camera->SetOrthographicSize(Camera->orthographicSize() + d);
    auto& t = Camera->transform();
    glm::vec3 p = t.position();
    t.SetPosition({p.x + a * d, p.y + d, p.z});
}

void CameraController::BackToOgSizeWhenFixedLeftTop() {
    if (!Camera) return;
    ChangeSizeWhenFixedLeftTop(ogSize - Camera->orthographicSize());
}

}  // namespace game
