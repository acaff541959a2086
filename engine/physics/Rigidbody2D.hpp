#pragma once
// A 2-D rigid body. Its Box2D body exists while the component is enabled on an active object:
// it is made at the transform's pose when enabled and removed when disabled, deactivated or
// destroyed. Settings and the velocity set or reached are kept across that, so a body enabled
// again continues at its current transform with them. The colliders on this object and its
// children (up to a nearer rigid body) make up the body's shape and, by default, its mass.
//
// Units: positions and velocities in world units (pixels) and units/s, angles in degrees
// counter-clockwise, mass in the colliders' density x area (Collider2D.hpp).

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsWorld.hpp"

class b2Body;

namespace eng {

class Collider2D;

enum class BodyType {
    Dynamic,    // moved by velocity, impulses and contacts
    Kinematic,  // moved by its velocity only; pushes dynamic bodies, is never pushed
    Static,     // stays where its transform puts it
};

class Rigidbody2D : public Component {
public:
    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);

    // Units per second.
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 unitsPerSecond);
    // Degrees per second, counter-clockwise. Always 0 with fixed rotation.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // An instantaneous push on a dynamic body: its velocity changes by impulse / mass
    // (impulse in mass x units/s). Without a simulated body nothing happens.
    void AddImpulse(glm::vec2 impulse);

    // The colliders' mass (density x area) unless set. A dynamic body without any is 1.
    float mass() const;
    void SetMass(float mass);  // > 0; kept when colliders change
    void UseAutoMass();
    bool autoMass() const { return massOverride_ <= 0; }

    // Velocity lost per second: v *= 1 / (1 + step x damping) each step.
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    // Continuous collision against other moving bodies too (static ones always get it).
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);

    // Whether the body is in the simulation now.
    bool simulated() const { return body_ != nullptr; }
    const std::vector<Collider2D*>& colliders() const { return attached_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    void CreateBody();
    void DestroyBody();
    // Mass data after the fixtures changed: Box2D's, or the set mass.
    void ApplyMass();
    void BeforeStep();
    void AfterStep();

    PhysicsWorld* physics_ = nullptr;  // set while the body exists
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> attached_;
    PhysicsWorld::Pose placed_;
    b2Vec2 lastPosition_{0, 0};  // the body's pose as last written to the transform
    float lastAngle_ = 0;

    BodyType type_ = BodyType::Dynamic;
    glm::vec2 velocity_{0.f};
    float angularVelocity_ = 0;
    float massOverride_ = 0;
    float linearDamping_ = 0;
    float angularDamping_ = 0;
    bool fixedRotation_ = false;
    bool bullet_ = false;
    bool reportedNoWorld_ = false;
};

}  // namespace eng
