/*
 * Gives the collider base a rectangular Box2D polygon, built from the stored size and the geometry
 * the base computes. A size change goes through UpdateShape, which reshapes a live fixture in
 * place.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace eng {

void BoxCollider2D::SetSize(glm::vec2 size) {
    if (!(size.x > 0 && size.y > 0))
        Log::Warning("BoxCollider2D on '" + gameObject().path() + "': size (" +
                     std::to_string(size.x) + ", " + std::to_string(size.y) +
                     ") is not above 0; the box is made tiny");
    // Stored even after the warning: ScaledExtents turns a negative side into 0 and
    // ComputeGeometry raises that to the minimum extent.
    size_ = size;
    UpdateShape();
}

glm::vec2 BoxCollider2D::ScaledExtents(glm::vec2 absScale) const {
    // Half sizes: 128 x 64 at scale (1, 2) gives (64, 64).
    return glm::max(size_, glm::vec2(0.f)) * absScale * 0.5f;
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Geometry& g) const {
    b2PolygonShape shape;
    shape.SetAsBox(g.extents.x, g.extents.y, g.centre, g.angle);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void BoxCollider2D::Reshape(b2Shape& shape, const Geometry& g) const {
    static_cast<b2PolygonShape&>(shape).SetAsBox(g.extents.x, g.extents.y, g.centre, g.angle);
}

}  // namespace eng
