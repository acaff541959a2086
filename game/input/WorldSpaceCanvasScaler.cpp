/*
 * Measures the main camera once on waking; with no camera or rectangle nothing changes.
 */
#include "game/input/WorldSpaceCanvasScaler.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void WorldSpaceCanvasScaler::Awake() {
    canvas = GetComponent<eng::Canvas>();
    canvasRect = gameObject().rectTransform();
    auto* cam = eng::Camera::Main(world());
    if (!canvasRect || !cam) return;
    // The orthographic size is half the view's height: 5 at aspect 1.6 gives 16 by 10.
    float h = cam->orthographicSize(), a = cam->aspect();
    canvasRect->SetSize({2.f * h * a, 2.f * h});
    glm::vec3 p = cam->position();
    canvasRect->SetPosition({p.x, p.y, 0.f});
}

}  // namespace game
