#pragma once
// Position, rotation (Euler degrees about x, y and z) and scale of a scene object, relative to
// its parent. Rotations apply z first, then x, then y.
//
// The world matrix (and its inverse) is kept until something it depends on changes: every
// setter here and in RectTransform, and a new parent, mark the object and its descendants
// dirty. A dirty object's descendants are all dirty, so marking stops at one already dirty.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Transform : public Component {
public:
    virtual glm::vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(glm::vec3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Moved();
    }
    glm::vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(glm::vec3 degrees) {
        if (degrees == localEuler_) return;
        localEuler_ = degrees;
        Moved();
    }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        Moved();
    }

    glm::vec3 position() const;  // world
    void SetPosition(glm::vec3 world);
    // World Euler angles as the sum of the chain's angles (exact for rotations about one axis).
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 worldDegrees);
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    // The parent's transform, or nullptr at a root.
    Transform* parentTransform() const;

    // Translates in world space.
    void Translate(glm::vec3 delta) { SetPosition(position() + delta); }

    // This object's and its descendants' world matrices must be computed again.
    void MarkWorldDirty();

protected:
    // This object's own placement changed: its matrices and those below are dirty, and its
    // parent notes that a child moved (GameObject::childPlacements).
    void Moved();

    glm::vec3 localPosition_{0.f};
    glm::vec3 localEuler_{0.f};
    glm::vec3 localScale_{1.f};

private:
    mutable glm::mat4 world_{1.f}, inverseWorld_{1.f};
    mutable bool worldDirty_ = true, inverseDirty_ = true;
};

}  // namespace eng
