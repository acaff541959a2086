/*
 * Gives drawable elements two shared helpers: the lookup of the layer above them, and the
 * conversion of a local rectangle's corners to world space with z dropped.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace eng {

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

void Graphic::WorldQuad(const Rect& r, glm::vec2 out[4]) const {
    glm::mat4 m = transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.f, 1.f)); };
    out[0] = at(r.x, r.y);
    out[1] = at(r.x, r.yMax());
    out[2] = at(r.xMax(), r.yMax());
    out[3] = at(r.xMax(), r.y);
}

}  // namespace eng
