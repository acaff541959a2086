#pragma once
// A solid contact as one side sees it.

#include <glm/glm.hpp>

#include "engine/physics/Collider2D.hpp"

namespace eng {

class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;     // the other object's collider
    Collider2D* ownCollider = nullptr;  // this side's collider
    Rigidbody2D* rigidbody = nullptr;  // the other side's rigid body; nullptr for a static collider
    glm::vec2 point{0.f};              // where they touch, world units (zero at exit)
    glm::vec2 normal{0.f};             // unit, from this side toward the other (zero at exit)
    glm::vec2 relativeVelocity{0.f};   // the other's velocity minus this one's, units/s

    // The other object (its tag, its components).
    GameObject& gameObject() const { return collider->gameObject(); }
};

}  // namespace eng
