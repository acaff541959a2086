/*
 * Builders and recorders that let a physics test set up a scene in a few lines and read back what
 * happened. Ball and Wall go through Place, which names and tags the object, then add a collider
 * and a ContactLog. Steps advances the world by fixed frames, the contact callbacks append strings
 * to that log, and Events and Pos read the outcome. The tag given in Place is what shows up in the
 * other object's events, so tests can compare plain text.
 */
#pragma once
// Small scene builders shared by the physics tests.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace physics_test {

using namespace eng;

constexpr double kStep = 0.02;

// A world with a physics system and the log quiet and empty.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    // Must stay above physics: members are initialised in declaration order, and the reference
    // below is bound by calling into w.
    World w;
    PhysicsWorld& physics = w.AddSystem<PhysicsWorld>();
};

// Writes every contact it hears as "<kind> <other tag>", e.g. "hit Enemy", "left Area".
class ContactLog : public Component, public ContactListener {
public:
    std::vector<std::string> events;
    std::vector<Collision2D> hits;
    std::function<void(ContactLog&, Collider2D&)> onTriggerEnter;
    std::function<void(ContactLog&, const Collision2D&)> onCollisionEnter;

    void OnCollisionEnter2D(const Collision2D& c) override {
        // The event and the copied contact are stored before the callback runs, so a callback that
        // inspects the log finds its own contact already there.
        events.push_back("hit " + c.gameObject().tag());
        hits.push_back(c);
        if (onCollisionEnter) onCollisionEnter(*this, c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        events.push_back("parted " + c.gameObject().tag());
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        events.push_back("entered " + other.gameObject().tag());
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        events.push_back("left " + other.gameObject().tag());
    }
};

inline GameObject& Place(World& w, const std::string& name, glm::vec2 pos,
                         GameObject* parent = nullptr) {
    GameObject& go = w.CreateObject(name, parent);
    go.SetTag(name);
    go.transform().SetPosition({pos.x, pos.y, 0});
    return go;
}

// A dynamic ball with a contact log.
inline GameObject& Ball(World& w, const std::string& name, glm::vec2 pos, float radius,
                        glm::vec2 velocity) {
    GameObject& go = Place(w, name, pos);
    go.AddComponent<CircleCollider2D>(radius);
    go.AddComponent<Rigidbody2D>().SetVelocity(velocity);
    go.AddComponent<ContactLog>();
    return go;
}

// A box with a contact log and no rigid body: static.
inline GameObject& Wall(World& w, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    GameObject& go = Place(w, name, pos);
    go.AddComponent<BoxCollider2D>(size);
    go.AddComponent<ContactLog>();
    return go;
}

// The object must carry a ContactLog, since the result is dereferenced unchecked. Ball and Wall
// add one, Place alone does not.
inline std::vector<std::string>& Events(GameObject& go) {
    return go.GetComponent<ContactLog>()->events;
}

inline glm::vec2 Pos(GameObject& go) {
    glm::vec3 p = go.transform().position();
    return {p.x, p.y};
}

// Simulated time is n * kStep, so 50 steps make one second.
inline void Steps(World& w, int n) {
    for (int i = 0; i < n; ++i)
        w.RunFrame(kStep);
}

}  // namespace physics_test
