/*
 * Keeps a Box2D body in step with a component's transform and settings. Enabling builds the body
 * from the stored fields, and disabling saves its velocities back into them, so the setters work
 * with or without a body. BeforeStep takes transform changes into the body, and AfterStep writes
 * the simulated pose back. The poses remembered in placed_, lastPosition_ and lastAngle_ keep one
 * direction from mistaking the other's writes for new motion. Lengths cross over through ToMetres
 * and ToUnits, angles through radians and degrees.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/box2d.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"

namespace eng {

static b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

void Rigidbody2D::OnEnable() {
    CreateBody();
}
void Rigidbody2D::OnDisable() {
    DestroyBody();
}

void Rigidbody2D::CreateBody() {
    if (body_) return;
    physics_ = world().GetSystem<PhysicsWorld>();
    if (!physics_) {
        // The flag is not cleared on a later enable, so each component logs this once.
        if (!reportedNoWorld_)
            Log::Error("Rigidbody2D on '" + gameObject().path() +
                       "': the world has no PhysicsWorld (add it with AddSystem<PhysicsWorld>())");
        reportedNoWorld_ = true;
        return;
    }
    placed_ = PhysicsWorld::PoseOf(transform());
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position = PhysicsWorld::ToMetres(placed_.position);
    def.angle = glm::radians(placed_.angle);
    def.linearVelocity = PhysicsWorld::ToMetres(velocity_);
    def.angularVelocity = fixedRotation_ ? 0.f : glm::radians(angularVelocity_);
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    // Box2D will not put this body to sleep, even at rest.
    def.allowSleep = false;
    def.awake = true;
    def.fixedRotation = fixedRotation_;
    def.bullet = bullet_;
    // Leads from the b2Body back to this component, which must therefore stay alive as long as the
    // body does.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->box2d().CreateBody(&def);
    // Read back from the body, not taken from placed_, because AfterStep compares these floats
    // exactly.
    lastPosition_ = body_->GetPosition();
    lastAngle_ = body_->GetAngle();
    physics_->Register(*this);

    // Colliders below that were static (or on a farther body) now belong to this body.
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(false))
        if (c->live_ && c->owner_ != this && c->FindOwner() == this) c->Attach();
    // Comes after the attaching, since Box2D recomputes the mass when fixtures with density are
    // added and would drop a set mass.
    ApplyMass();
    physics_->FlushContacts();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Saved while the body exists: once body_ is null, these getters return the stored fields
    // themselves.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    // A copy, so that the second loop still has the full list whatever Detach does to attached_.
    auto colliders = attached_;
    for (Collider2D* c : colliders)
        c->Detach();
    physics_->box2d().DestroyBody(body_);
    // Null before the colliders attach again, so simulated() is already false when they look for
    // another owner.
    body_ = nullptr;
    physics_->Unregister(*this);
    // Colliders that stay active fall back to a body farther up, or become static.
    for (Collider2D* c : colliders)
        if (c->live_ && c->isActiveAndEnabled()) c->Attach();
    physics_->FlushContacts();
}

void Rigidbody2D::ApplyMass() {
    if (!body_) return;
    // Starts again from the fixtures, so set masses do not build on each other. With fixtures of
    // mass 2, SetMass(6) gives k = 3; a later SetMass(4) gives k = 2, not 4 / 6.
    body_->ResetMassData();
    if (type_ != BodyType::Dynamic || massOverride_ <= 0) return;
    b2MassData md;
    body_->GetMassData(&md);
    // Scale the inertia with the mass so that the shape's distribution is kept.
    float k = md.mass > 0 ? massOverride_ / md.mass : 1.f;
    md.mass = massOverride_;
    md.I *= k;
    body_->SetMassData(&md);
}

void Rigidbody2D::BeforeStep() {
    if (!body_) return;
    PhysicsWorld::Pose before = placed_;
    PhysicsWorld::FollowTransform(*body_, transform(), placed_);
    // A changed placed_ means the transform was moved from outside. The last pose is read again so
    // that AfterStep does not take that move for simulated motion.
    if (!(before == placed_)) {
        lastPosition_ = body_->GetPosition();
        lastAngle_ = body_->GetAngle();
    }
}

void Rigidbody2D::AfterStep() {
    if (!body_ || type_ == BodyType::Static) return;
    b2Vec2 p = body_->GetPosition();
    float a = body_->GetAngle();
    // The exact comparison leaves the transform untouched when the step did not move the body.
    if (p.x == lastPosition_.x && p.y == lastPosition_.y && a == lastAngle_) return;
    lastPosition_ = p;
    lastAngle_ = a;
    Transform& t = transform();
    glm::vec2 units = PhysicsWorld::ToUnits(p);
    // The simulation is flat: depth and the x and y angles keep the transform's values.
    t.SetPosition({units.x, units.y, t.position().z});
    glm::vec3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, glm::degrees(a)});
    // Records this write as already known, or the next BeforeStep would see it as a move from
    // outside.
    placed_ = PhysicsWorld::PoseOf(t);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(ToBox2D(type));
    // Box2D resets the mass data on a type change, so a set mass has to be applied again.
    ApplyMass();
    physics_->FlushContacts();
}

glm::vec2 Rigidbody2D::velocity() const {
    return body_ ? PhysicsWorld::ToUnits(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(glm::vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(PhysicsWorld::ToMetres(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (fixedRotation_) degreesPerSecond = 0;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::AddImpulse(glm::vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(PhysicsWorld::ToMetres(impulse), true);
}

float Rigidbody2D::mass() const {
    // Without a body there are no fixtures to weigh, so an automatic mass reads as 0.
    if (body_) return body_->GetMass();
    return type_ == BodyType::Dynamic && massOverride_ > 0 ? massOverride_ : 0.f;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(mass > 0)) {
        Log::Warning("Rigidbody2D on '" + gameObject().path() + "': mass " + std::to_string(mass) +
                     " ignored, it must be above 0");
        return;
    }
    massOverride_ = mass;
    ApplyMass();
}

void Rigidbody2D::UseAutoMass() {
    massOverride_ = 0;
    ApplyMass();
}

void Rigidbody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (fixed) angularVelocity_ = 0;
    if (!body_) return;
    body_->SetFixedRotation(fixed);
    // Changing fixed rotation also makes Box2D reset the mass data, which would lose a set mass.
    ApplyMass();
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

}  // namespace eng
