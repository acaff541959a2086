#pragma once
// A behaviour attached to a scene object. Lifecycle (see World.hpp for the frame order):
//   Awake      - once, when its object is first active in the hierarchy ("when created")
//   OnEnable   - each time it becomes enabled on an active object ("when activated")
//   Start      - once, before its first Update ("on its first frame")
//   Update     - every frame; LateUpdate after every Update and routine of the frame
//   FixedUpdate- every physics step
//   OnDisable  - each time it stops being enabled and active ("when deactivated")
//   OnDestroy  - once, at the end of the frame it was destroyed in, if it ever woke up

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace eng {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not waiting for destruction.
    bool isActiveAndEnabled() const;
    // Destroy() was called; it goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Starts a timed routine owned by this component. Its first step runs before this returns.
    // The routine ends when the object is deactivated or destroyed, or when stopped.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    size_t RunningRoutineCount() const;

    template <class T>
    T* GetComponent() const;

    // Bits a module sets in a component's constructor to say what kind of thing it is, so that
    // code walking many objects every frame can tell kinds apart without a dynamic_cast.
    uint32_t roles() const { return roles_; }

protected:
    void AddRole(uint32_t bit) { roles_ |= bit; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    // Whether T has an Update, LateUpdate or FixedUpdate of its own (or of a base between it
    // and Component): the world calls only those every frame. Worked out here, where
    // Component's own members may be named; an override this cannot name counts as one.
    template <class T>
    static constexpr bool HasFrameCalls() {
        using Plain = void (Component::*)();
        if constexpr (requires {
                          requires std::is_same_v<decltype(&T::Update), Plain>;
                          requires std::is_same_v<decltype(&T::LateUpdate), Plain>;
                          requires std::is_same_v<decltype(&T::FixedUpdate), Plain>;
                      })
            return false;
        else
            return true;
    }

    GameObject* gameObject_ = nullptr;
    bool frameCalls_ = true;  // in the world's list of components called every frame
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    size_t behaviourIndex_ = 0;
    uint32_t roles_ = 0;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace eng
