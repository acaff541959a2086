/*
 * Converts between local and world placement. World matrices are computed lazily by climbing to
 * the parent, while Moved pushes dirtiness down to the descendants and notes the change on the
 * parent and the world. World setters convert into the parent's space and store only local values.
 */
#include "engine/core/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace eng {

Transform* Transform::parentTransform() const {
    auto* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    // Calls the virtual localPosition() and not the field, so that a RectTransform is placed by
    // its anchors. The rightmost factor acts first: scale, then z, x and y, then the translation.
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition());
    m = glm::rotate(m, glm::radians(localEuler_.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(localEuler_.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(localEuler_.z), glm::vec3(0, 0, 1));
    return glm::scale(m, localScale_);
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        auto* p = parentTransform();
        // Reading the parent's matrix cleans every dirty ancestor first, which upholds the rule
        // that lets MarkWorldDirty stop early.
        world_ = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
        worldDirty_ = false;
        inverseDirty_ = true;
    }
    return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    // Must come before the test below, since recomputing the world matrix is what marks the
    // inverse stale.
    const glm::mat4& m = localToWorldMatrix();
    if (inverseDirty_) {
        inverseWorld_ = glm::inverse(m);
        inverseDirty_ = false;
    }
    return inverseWorld_;
}

void Transform::Moved() {
    if (GameObject* p = gameObject().parent()) p->NoteChildPlaced();
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // Counted even when already dirty: a matrix nobody read since may have moved again.
    gameObject().world().NoteSceneChange();
    if (worldDirty_) return;
    worldDirty_ = true;
    for (GameObject* child : gameObject().children())
        child->transform().MarkWorldDirty();
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

glm::vec3 Transform::position() const {
    auto* p = parentTransform();
    return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(glm::vec3 world) {
    auto* p = parentTransform();
    // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2, and
    // position() gives 10 + 2 * 2 = 14 again.
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

glm::vec3 Transform::eulerAngles() const {
    auto* p = parentTransform();
    return p ? p->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(glm::vec3 worldDegrees) {
    auto* p = parentTransform();
    // Under a parent at 30 degrees, a world angle of 90 is stored as 60. Unlike the local setter,
    // this marks the object moved even when the angle stays the same.
    localEuler_ = p ? worldDegrees - p->eulerAngles() : worldDegrees;
    Moved();
}

glm::vec3 Transform::lossyScale() const {
    auto* p = parentTransform();
    // Multiplies axis by axis and ignores rotation, so the result is approximate where a rotated
    // object sits below an unevenly scaled one.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

}  // namespace eng
