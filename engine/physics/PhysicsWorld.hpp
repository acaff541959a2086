#pragma once
// The 2-D physics world: a Box2D world without gravity that steps once per fixed step
// (World.hpp, frame step 4) with the clock's fixedDeltaTime. Add it to a world before creating
// rigid bodies or colliders:  world.AddSystem<PhysicsWorld>();
//
// Each step: transforms moved by code since the last step move their bodies there (a teleport,
// velocity kept); changed collider sizes and scales reshape their fixtures; Box2D steps; moving
// bodies write their position and rotation back into their transforms; then the contacts found
// are reported (ContactListener.hpp). Bodies never sleep. The same inputs give the same results
// bit for bit.

#include <box2d/b2_math.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"

class b2Body;
class b2Contact;
class b2World;

namespace eng {

class Collider2D;
class Rigidbody2D;
class Transform;

class PhysicsWorld : public WorldSystem {
public:
    // World units stay pixels; Box2D works in metres of this many units. Objects of 20 to 300
    // units are then 0.16 to 2.3 m, the sizes Box2D is tuned for, and 1,400 units/s moves 0.22 m
    // per 0.02 s step, far below Box2D's 2 m limit per step. A power of two keeps the conversions
    // exact.
    static constexpr float kUnitsPerMetre = 128.f;

    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnFixedStep(World& world) override;

    int velocityIterations = 8;
    int positionIterations = 3;

    // Box2D bodies in the simulation: one per simulated rigid body, one per collider that has no
    // rigid body of its own.
    int bodyCount() const;

    static b2Vec2 ToMetres(glm::vec2 units) {
        return {units.x / kUnitsPerMetre, units.y / kUnitsPerMetre};
    }
    static glm::vec2 ToUnits(b2Vec2 metres) {
        return {metres.x * kUnitsPerMetre, metres.y * kUnitsPerMetre};
    }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;

    // Where a body was last placed, as its transform reported it: world position (x, y) and the
    // world angle about the screen axis in degrees.
    struct Pose {
        glm::vec2 position{0.f};
        float angle = 0;
        bool operator==(const Pose&) const = default;
    };
    static Pose PoseOf(const Transform& t);
    // Moves the body to the transform's pose if code moved the transform since `placed`.
    static void FollowTransform(b2Body& body, const Transform& t, Pose& placed);

    struct ContactEvent {
        Handle<Collider2D> a, b;
        Handle<Rigidbody2D> bodyA, bodyB;  // the bodies they belonged to when it happened
        uint64_t idA = 0, idB = 0;
        bool begin = false;
        bool trigger = false;
        glm::vec2 point{0.f}, normal{0.f};  // normal from a to b
        glm::vec2 relativeVelocity{0.f};    // b's velocity minus a's
    };
    using PairKey = std::pair<uint64_t, uint64_t>;

    b2World& box2d() { return *world_; }
    void Register(Rigidbody2D& rb);
    void Unregister(Rigidbody2D& rb);
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void Collect(b2Contact& contact, bool begin);
    // Reports queued contacts, unless a report is already under way (it takes them too).
    void FlushContacts();
    void Deliver(const ContactEvent& e);
    void Notify(Collider2D& self, Collider2D& other, Rigidbody2D* selfBody, const ContactEvent& e,
                bool selfIsA, bool trigger);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Handle<Rigidbody2D>> bodies_;    // creation order
    std::vector<Handle<Collider2D>> colliders_;  // creation order
    std::vector<ContactEvent> events_;
    std::map<PairKey, bool> touching_;  // pairs whose enter was reported -> trigger
    bool stepping_ = false;
    bool delivering_ = false;
};

}  // namespace eng
