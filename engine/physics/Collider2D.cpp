/*
 * Keeps one Box2D fixture in line with a collider component: on the body of the nearest simulated
 * Rigidbody2D, or on a static body of its own. Enabling registers and attaches it, and disabling
 * undoes both and reports the ended contacts. Before each step the owner is looked up again and
 * the geometry recomputed, so reparenting, moves and scale changes reach Box2D. Setters store
 * their value first and touch the fixture only if there is one; Attach applies the stored values
 * later.
 */
#include "engine/physics/Collider2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace eng {

static uint64_t nextColliderId = 0;

// Ids start at 1 and are not reused, so PhysicsWorld can still tell pairs apart after a collider
// is gone.
Collider2D::Collider2D() : id_(++nextColliderId) {}

void Collider2D::OnEnable() {
    // Must be set before Attach, which does nothing for a collider that is not live.
    live_ = true;
    physics_ = world().GetSystem<PhysicsWorld>();
    if (!physics_) {
        if (!reportedNoWorld_)
            Log::Error("collider on '" + gameObject().path() +
                       "': the world has no PhysicsWorld (add it with AddSystem<PhysicsWorld>())");
        reportedNoWorld_ = true;
        return;
    }
    physics_->Register(*this);
    Attach();
}

void Collider2D::OnDisable() {
    live_ = false;
    if (!physics_) return;
    Detach();
    physics_->Unregister(*this);
    // Detach only queues the exits; this delivers them now, unless a step or another delivery is
    // under way.
    physics_->FlushContacts();
}

Rigidbody2D* Collider2D::FindOwner() const {
    // The object itself is searched first, then its ancestors; a Rigidbody2D without a Box2D body
    // is passed over.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->body_) return rb;
    return nullptr;
}

static glm::vec2 Rotate(glm::vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Expresses the collider in its body's frame. With the body at (100, 0) turned 90 degrees and the
// collider at (100, 128) with the same angle, the difference (0, 128) turned back by 90 degrees is
// (128, 0), so the centre is (1, 0) metres and the relative angle 0. Without an owner both poses
// are the same and only the scaled offset remains.
Collider2D::Geometry Collider2D::ComputeGeometry(const Rigidbody2D* owner) const {
    const Transform& t = transform();
    glm::vec3 s3 = t.lossyScale();
    glm::vec2 scale(s3.x, s3.y);
    PhysicsWorld::Pose me = PhysicsWorld::PoseOf(t);
    PhysicsWorld::Pose base = owner ? PhysicsWorld::PoseOf(owner->transform()) : me;
    float relAngle = glm::radians(me.angle - base.angle);
    glm::vec2 rel = Rotate(me.position - base.position, -glm::radians(base.angle));
    // The offset keeps the sign of the scale, so a mirrored object mirrors it, while the extents
    // below take the absolute scale.
    glm::vec2 centre = rel + Rotate(offset_ * scale, relAngle);
    glm::vec2 ext = ScaledExtents(glm::abs(scale));
    // Box2D cannot take a shape without area; the smallest it gets is its collision tolerance.
    const float minExtent = b2_linearSlop;
    Geometry g;
    g.centre = PhysicsWorld::ToMetres(centre);
    g.angle = relAngle;
    g.extents = PhysicsWorld::ToMetres(ext);
    g.extents.x = std::max(g.extents.x, minExtent);
    g.extents.y = std::max(g.extents.y, minExtent);
    return g;
}

void Collider2D::Attach() {
    Detach();
    if (!physics_ || !live_) return;
    Rigidbody2D* owner = FindOwner();
    b2Body* body;
    if (owner) {
        body = owner->body_;
    } else {
        // Remembered so that FollowTransform moves the static body only when the transform later
        // differs.
        placed_ = PhysicsWorld::PoseOf(transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = PhysicsWorld::ToMetres(placed_.position);
        def.angle = glm::radians(placed_.angle);
        def.allowSleep = false;
        ownBody_ = physics_->box2d().CreateBody(&def);
        body = ownBody_;
    }
    geometry_ = ComputeGeometry(owner);
    b2FixtureDef def;
    def.density = density_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = trigger_;
    def.filter.categoryBits = category_;
    def.filter.maskBits = mask_;
    // Collect reads this pointer to get from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = CreateFixture(*body, def, geometry_);
    owner_ = owner;
    if (owner) {
        owner->attached_.push_back(this);
        owner->ApplyMass();
    }
}

void Collider2D::Detach() {
    if (!fixture_) return;
    if (owner_) {
        Rigidbody2D* rb = owner_;
        auto& list = rb->attached_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        // owner_ is still set here because Collect, called from inside this removal, records it as
        // the body whose listeners hear the exit.
        rb->body_->DestroyFixture(fixture_);  // ends its contacts, noted for the next report
        owner_ = nullptr;
        rb->ApplyMass();
    } else if (ownBody_) {
        // Destroying the body destroys its fixture too and ends the contacts.
        physics_->box2d().DestroyBody(ownBody_);
    }
    ownBody_ = nullptr;
    fixture_ = nullptr;
}

void Collider2D::BeforeStep() {
    Rigidbody2D* owner = FindOwner();
    if (!fixture_ || owner != owner_) {
        // Moved under another body (reparented, or a body came or went without telling us).
        Attach();
        return;
    }
    if (ownBody_) PhysicsWorld::FollowTransform(*ownBody_, transform(), placed_);
    UpdateShape();
}

void Collider2D::UpdateShape() {
    if (!fixture_) return;
    Geometry g = ComputeGeometry(owner_);
    // An unchanged shape leaves here, so calling this before every step costs no reshape or mass
    // update.
    if (g == geometry_) return;
    geometry_ = g;
    // The shape is edited in place and the fixture kept, so a resize does not by itself end
    // contacts as Attach would.
    Reshape(*fixture_->GetShape(), g);
    b2Body* body = fixture_->GetBody();
    // Setting the same pose again refreshes the fixture's bounds in the broad phase.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    if (owner_) owner_->ApplyMass();
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    // A fresh fixture: the contacts of the old kind end, the new kind begins at the next step.
    if (fixture_) {
        Attach();
        physics_->FlushContacts();
    }
}

void Collider2D::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    UpdateShape();
}

void Collider2D::SetDensity(float density) {
    // Written as a negation so that NaN is refused as well; 0 is accepted.
    if (!(density >= 0)) {
        Log::Warning("collider on '" + gameObject().path() + "': density " +
                     std::to_string(density) + " ignored, it must not be negative");
        return;
    }
    density_ = density;
    if (!fixture_) return;
    fixture_->SetDensity(density);
    // Box2D does not recompute a body's mass when a fixture's density changes, hence the separate
    // call.
    if (owner_) owner_->ApplyMass();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    if (fixture_) fixture_->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (fixture_) fixture_->SetRestitution(bounciness);
}

void Collider2D::SetCollisionFilter(uint16_t category, uint16_t mask) {
    category_ = category;
    mask_ = mask;
    if (!fixture_) return;
    // Starting from the current filter keeps its group index.
    b2Filter filter = fixture_->GetFilterData();
    filter.categoryBits = category;
    filter.maskBits = mask;
    fixture_->SetFilterData(filter);  // Box2D drops pairs that no longer meet at its next step
}

}  // namespace eng
