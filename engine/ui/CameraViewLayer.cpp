#include "engine/ui/CameraViewLayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"

namespace eng {

void CameraViewLayer::OnEnable() {
    Fit();
}

void CameraViewLayer::LateUpdate() {
    Fit();
}

void CameraViewLayer::Fit() {
    Camera* cam = camera ? camera.get() : Camera::Main(world());
    RectTransform* rt = gameObject().rectTransform();
    if (!cam || !rt) return;
    const Rect r = rt->rect();  // in the layer's own space, the pivot at the origin
    if (r.height <= 0.f) return;
    const float s = 2.f * cam->orthographicSize() / r.height;
    rt->SetLocalScale({s, s, 1.f});
    const glm::vec3 c = cam->position();
    const glm::vec2 centre = r.center() * s;  // from the pivot to the rect's centre
    rt->SetPosition({c.x - centre.x, c.y - centre.y, rt->position().z});
}

}  // namespace eng
