/*
 * Gives the collider base a circular Box2D shape, with the radius carried in the x extent of the
 * geometry. Creation and reshaping share one helper, so both fill the shape alike.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
    if (!(radius > 0))
        Log::Warning("CircleCollider2D on '" + gameObject().path() + "': radius " +
                     std::to_string(radius) + " is not above 0; the circle is made tiny");
    radius_ = radius;
    UpdateShape();
}

glm::vec2 CircleCollider2D::ScaledExtents(glm::vec2 absScale) const {
    // The larger scale keeps it a circle: radius 50 at scale (2, 3) becomes 150. A negative radius
    // counts as 0, which ComputeGeometry raises to the minimum.
    float r = std::max(radius_, 0.f) * std::max(absScale.x, absScale.y);
    return {r, r};
}

static void Fill(b2CircleShape& shape, const b2Vec2& centre, float radius) {
    shape.m_p = centre;
    shape.m_radius = radius;
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def,
                                           const Geometry& g) const {
    b2CircleShape shape;
    Fill(shape, g.centre, g.extents.x);
    def.shape = &shape;
    // Box2D clones the shape, so the local one may go out of scope.
    return body.CreateFixture(&def);
}

void CircleCollider2D::Reshape(b2Shape& shape, const Geometry& g) const {
    Fill(static_cast<b2CircleShape&>(shape), g.centre, g.extents.x);
}

}  // namespace eng
