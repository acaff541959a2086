#pragma once
// Base of the 2-D colliders. A collider belongs to the nearest simulated Rigidbody2D on its
// object or an ancestor; without one it is static (a Box2D static body of its own, moved by its
// transform). It exists in the simulation while enabled on an active object.
//
// Sizes and the offset are in the object's local units: the transform's scale applies to them,
// and a collider on a child object sits where the child is relative to the body.
// Density is mass per square metre of PhysicsWorld::kUnitsPerMetre units: at density 1 a
// 128 x 128 box weighs 1.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsWorld.hpp"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace eng {

class Rigidbody2D;

class Collider2D : public Component {
public:
    Collider2D();

    // A trigger area reports overlaps and pushes nothing.
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // 0: no bounce, 1: bounces back at full speed.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    // Collision layers as bit masks: the layers this collider is on (`category`) and the
    // layers it meets (`mask`). Two colliders meet (touch or overlap, and report it) only when
    // each one's mask holds a bit of the other's category. Default: layer 1, meets every layer.
    // A change takes effect at the next step; pairs that no longer meet hear their exit then.
    uint16_t collisionCategory() const { return category_; }
    uint16_t collisionMask() const { return mask_; }
    void SetCollisionFilter(uint16_t category, uint16_t mask);

    // The rigid body this collider is part of, or nullptr when static.
    Rigidbody2D* attachedRigidbody() const { return owner_; }
    // Whether it is in the simulation now.
    bool simulated() const { return fixture_ != nullptr; }

protected:
    // The shape in the body's frame, metres and radians.
    struct Geometry {
        b2Vec2 centre{0, 0};
        float angle = 0;
        b2Vec2 extents{0, 0};  // half extents; a circle's radius in x
        bool operator==(const Geometry& o) const {
            return centre.x == o.centre.x && centre.y == o.centre.y && angle == o.angle &&
                   extents.x == o.extents.x && extents.y == o.extents.y;
        }
    };
    // Half extents (a circle: radius, radius) in world units for the object's absolute scale.
    virtual glm::vec2 ScaledExtents(glm::vec2 absScale) const = 0;
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Geometry& g) const = 0;
    virtual void Reshape(b2Shape& shape, const Geometry& g) const = 0;
    // Subclasses call this after a size change.
    void UpdateShape();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Rigidbody2D* FindOwner() const;
    Geometry ComputeGeometry(const Rigidbody2D* owner) const;
    // Puts the fixture on its owner's body (or a static body of its own), anew.
    void Attach();
    void Detach();
    void BeforeStep();

    PhysicsWorld* physics_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigid body
    Rigidbody2D* owner_ = nullptr;
    Geometry geometry_;
    PhysicsWorld::Pose placed_;
    uint64_t id_;
    bool live_ = false;  // between OnEnable and OnDisable
    bool reportedNoWorld_ = false;

    bool trigger_ = false;
    glm::vec2 offset_{0.f};
    float density_ = 1;
    float friction_ = 0.2f;
    float bounciness_ = 0;
    uint16_t category_ = 1;
    uint16_t mask_ = 0xFFFF;
};

}  // namespace eng
