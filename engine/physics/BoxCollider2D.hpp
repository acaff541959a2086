#pragma once
// A box collider: a rectangle of `size` (width, height) centred on the offset. Box2D keeps a
// skin of about 1.3 units (its polygon radius) around it.

#include "engine/physics/Collider2D.hpp"

namespace eng {

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(glm::vec2 size = {100, 100}) : size_(size) {}

    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);

protected:
    glm::vec2 ScaledExtents(glm::vec2 absScale) const override;
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Geometry& g) const override;
    void Reshape(b2Shape& shape, const Geometry& g) const override;

private:
    glm::vec2 size_;
};

}  // namespace eng
