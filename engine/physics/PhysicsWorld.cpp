/*
 * Steps a Box2D world and turns its contact callbacks into paired enter and exit calls on
 * components. Collect only queues events while Box2D is at work; FlushContacts later hands each to
 * Deliver, which matches it against the pairs already reported and has Notify call both sides.
 * Handlers therefore run outside the step and may disable or destroy colliders, which queues
 * further events. Bodies and colliders are held by handles in registration order, which is also
 * the order they are prepared in.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace eng {

// Box2D calls this inside its step (and inside fixture removal): it only takes notes.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& physics) : physics_(physics) {}
    void BeginContact(b2Contact* contact) override { physics_.Collect(*contact, true); }
    void EndContact(b2Contact* contact) override { physics_.Collect(*contact, false); }

private:
    PhysicsWorld& physics_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<Listener>(*this)) {
    world_->SetAllowSleeping(false);
    world_->SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // listener_ is declared after world_ and so is destroyed first; this keeps the world from
    // holding a dangling pointer.
    world_->SetContactListener(nullptr);
}

int PhysicsWorld::bodyCount() const {
    return world_->GetBodyCount();
}

PhysicsWorld::Pose PhysicsWorld::PoseOf(const Transform& t) {
    glm::vec3 p = t.position();
    return {{p.x, p.y}, t.eulerAngles().z};
}

void PhysicsWorld::FollowTransform(b2Body& body, const Transform& t, Pose& placed) {
    Pose now = PoseOf(t);
    // An exact comparison: a transform that reports the same pose leaves the body untouched.
    if (now == placed) return;
    body.SetTransform(ToMetres(now.position), glm::radians(now.angle));
    placed = now;
}

template <class T>
static void Drop(std::vector<Handle<T>>& list, T& item) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Handle<T>& h) { return h == &item; });
    // erase keeps the order of the rest, on which the update order depends.
    if (it != list.end()) list.erase(it);
}

template <class T>
static void Compact(std::vector<Handle<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }),
               list.end());
}

void PhysicsWorld::Register(Rigidbody2D& rb) {
    bodies_.push_back(&rb);
}
void PhysicsWorld::Unregister(Rigidbody2D& rb) {
    Drop(bodies_, rb);
}
void PhysicsWorld::Register(Collider2D& c) {
    colliders_.push_back(&c);
}
void PhysicsWorld::Unregister(Collider2D& c) {
    Drop(colliders_, c);
}

void PhysicsWorld::OnFixedStep(World& world) {
    // Handles whose object is gone are removed first, since the loops below dereference every
    // handle unchecked.
    Compact(bodies_);
    Compact(colliders_);
    // No user code runs from here to the end of the write-back, so the lists hold still.
    for (auto& h : bodies_)
        h->BeforeStep();
    for (auto& h : colliders_)
        h->BeforeStep();

    // While this is set FlushContacts returns at once, so no handler can run inside Step.
    stepping_ = true;
    world_->Step(static_cast<float>(world.clock().fixedDeltaTime), velocityIterations,
                 positionIterations);
    stepping_ = false;

    for (auto& h : bodies_)
        h->AfterStep();
    // Comes after AfterStep so that handlers see the bodies' state from this step.
    FlushContacts();
}

void PhysicsWorld::Collect(b2Contact& contact, bool begin) {
    auto* a = reinterpret_cast<Collider2D*>(contact.GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(contact.GetFixtureB()->GetUserData().pointer);
    if (!a || !b) return;
    ContactEvent e;
    e.a = a;
    e.b = b;
    e.bodyA = a->owner_;
    e.bodyB = b->owner_;
    // Ids are copied because the handles may be empty by the time the event is delivered, and the
    // pair must still be found.
    e.idA = a->id_;
    e.idB = b->id_;
    e.begin = begin;
    e.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    b2Body* ba = contact.GetFixtureA()->GetBody();
    b2Body* bb = contact.GetFixtureB()->GetBody();
    e.relativeVelocity = ToUnits(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    if (begin && !e.trigger) {
        b2WorldManifold m;
        contact.GetWorldManifold(&m);
        int n = contact.GetManifold()->pointCount;
        b2Vec2 sum(0, 0);
        // A contact has up to two points, reported as their mean: (1, 0) and (3, 0) metres give
        // (2, 0), which is (256, 0) units.
        for (int i = 0; i < n; ++i)
            sum += m.points[i];
        if (n > 0) e.point = ToUnits(b2Vec2(sum.x / n, sum.y / n));
        e.normal = {m.normal.x, m.normal.y};
    }
    events_.push_back(e);
}

void PhysicsWorld::FlushContacts() {
    if (stepping_ || delivering_) return;
    delivering_ = true;
    // Handlers may end contacts (deactivating, destroying): those join the end of the queue.
    for (size_t i = 0; i < events_.size(); ++i) {
        // Copied, because a handler may queue events and make the vector reallocate. The size is
        // read anew on each pass for the same reason, so late events are delivered too.
        ContactEvent e = events_[i];
        Deliver(e);
    }
    events_.clear();
    delivering_ = false;
}

void PhysicsWorld::Deliver(const ContactEvent& e) {
    // Sorting the ids gives one key whichever side Box2D calls A: (7, 3) and (3, 7) both become
    // (3, 7).
    PairKey key = std::minmax(e.idA, e.idB);
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    bool trigger = e.trigger;
    if (e.begin) {
        // A collider switched off by an earlier handler has no contact left to report.
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
        // A pair already marked as touching gets no second enter.
        if (!touching_.emplace(key, trigger).second) return;
    } else {
        auto it = touching_.find(key);
        if (it == touching_.end()) return;
        // The kind stored at enter decides, so a trigger enter is answered by a trigger exit.
        // Exits skip the enabled test above, since disabling a collider is itself a cause of them.
        trigger = it->second;
        // Erased before the check for destroyed colliders, so a dead pair leaves no entry behind.
        touching_.erase(it);
        if (!a || !b) return;  // a destroyed collider can no longer be shown to anyone
    }
    Notify(*a, *b, e.bodyA.get(), e, true, trigger);
    // Checked again because the first side's handlers may have destroyed either collider.
    if (e.a && e.b) Notify(*b, *a, e.bodyB.get(), e, false, trigger);
}

void PhysicsWorld::Notify(Collider2D& self, Collider2D& other, Rigidbody2D* selfBody,
                          const ContactEvent& e, bool selfIsA, bool trigger) {
    // Listeners are gathered as handles before any call, because a handler may change the
    // component lists being walked.
    std::vector<Handle<Component>> listeners;
    auto gather = [&](GameObject& go) {
        for (auto& c : go.components())
            if (dynamic_cast<ContactListener*>(c.get())) listeners.push_back(c.get());
    };
    gather(self.gameObject());
    // A body on the collider's own object is skipped, or its listeners would be called twice.
    if (selfBody && &selfBody->gameObject() != &self.gameObject()) gather(selfBody->gameObject());
    if (listeners.empty()) return;

    Collision2D col;
    col.collider = &other;
    col.ownCollider = &self;
    col.rigidbody = other.attachedRigidbody();
    col.point = e.point;
    // The event is stored as seen from A, so B gets normal and velocity reversed: (1, 0) becomes
    // (-1, 0).
    col.normal = selfIsA ? e.normal : -e.normal;
    col.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;

    Handle<Collider2D> selfH(&self), otherH(&other);
    for (auto& h : listeners) {
        Component* c = h.get();
        // Tested before each call, since an earlier listener may have disabled this one or
        // destroyed a collider.
        if (!c || !c->isActiveAndEnabled() || !selfH || !otherH) continue;
        auto* l = dynamic_cast<ContactListener*>(c);
        if (trigger) {
            if (e.begin)
                l->OnTriggerEnter2D(other);
            else
                l->OnTriggerExit2D(other);
        } else {
            if (e.begin)
                l->OnCollisionEnter2D(col);
            else
                l->OnCollisionExit2D(col);
        }
    }
}

}  // namespace eng
