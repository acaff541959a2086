#pragma once
// A circle collider. Its radius scales with the larger of the transform's x and y scales.

#include "engine/physics/Collider2D.hpp"

namespace eng {

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 50) : radius_(radius) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    glm::vec2 ScaledExtents(glm::vec2 absScale) const override;
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Geometry& g) const override;
    void Reshape(b2Shape& shape, const Geometry& g) const override;

private:
    float radius_;
};

}  // namespace eng
