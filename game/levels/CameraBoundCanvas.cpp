#include "game/levels/CameraBoundCanvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"

namespace game {

void CameraBoundCanvas::Bind(eng::Camera* bound) {
    camera = bound;
    Fit();
}

void CameraBoundCanvas::Fit() {
    eng::Camera* cam = camera.get();
    eng::RectTransform* rt = gameObject().rectTransform();
    if (!cam || !rt) return;
    const float height = rt->size().y;  // the layer's own height: the start view's
    if (height <= 0.f) return;
    const float s = 2.f * cam->orthographicSize() / height;
    rt->SetLocalScale({s, s, 1.f});
    const glm::vec3 p = cam->position();
    rt->SetPosition({p.x, p.y, 0.f});
}

void CameraBoundCanvas::LateUpdate() {
    // After the frame's routines, which are where the levels zoom.
    Fit();
}

}  // namespace game
