#pragma once
// What a component implements to hear about its object's contacts. Inherit it next to Component:
//   class Spike : public eng::Component, public eng::ContactListener { ... };
// Calls come after the physics step that found the contact (never from inside Box2D), on every
// enabled listener of the collider's object and of the object of the rigid body it belongs to.
// Enter and exit come in pairs: an exit is only reported for a pair whose enter was. A collider
// that is disabled, deactivated or destroyed ends its contacts at once; the other side hears the
// exit then. Destroying an object inside a handler is safe (destruction waits for the frame's end).
// Contacts need at least one dynamic body: two static or kinematic ones do not meet.

#include "engine/physics/Collision2D.hpp"

namespace eng {

class Collider2D;

class ContactListener {
public:
    virtual ~ContactListener() = default;
    // Two solid colliders started / stopped touching.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    // A trigger area and another collider started / stopped overlapping (reported to both).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace eng
