#pragma once
// The world: every scene object, the frame loop, the clock, random numbers and routines.
//
// Frame order — World::RunFrame(dt), the one place it is defined:
//   1. Clock: frameCount + 1, deltaTime = min(dt, maxDeltaTime) * timeScale, time += deltaTime.
//   2. Input: systems' OnInput (the UI event system delivers queued pointer events and fires
//      the press action; handlers run here).
//   3. Start for every enabled component on an active object that has not started yet.
//   4. Physics steps, as many as the elapsed time calls for (step = fixedDeltaTime):
//      FixedUpdate on every started component, then systems' OnFixedStep (the physics world
//      steps and reports contacts).
//   5. Start again (for what steps 2-4 created), then Update on every started component,
//      in creation order. Components created during Update start next frame.
//   6. Routines whose waits are over resume (a routine started this frame already ran its
//      first step inside StartRoutine and does not resume again in this pass).
//   7. LateUpdate on every started component.
//   8. Systems' OnLateFrame (UI layout, audio streaming).
//   9. Destruction: objects and components destroyed during the frame get OnDisable (if
//      enabled and active), then OnDestroy (if they ever woke), their routines end, their
//      handles read as none and their memory is freed. Destroys requested meanwhile go too.
//  10. Systems' OnEndFrame. The platform then draws the frame.
//
// Objects marked for destruction skip steps 3-7 but stay readable until step 9.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"

namespace eng {

class World;

// An engine service that takes part in the frame (event system, physics, audio, ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnInput(World&) {}
    virtual void OnFixedStep(World&) {}
    virtual void OnLateFrame(World&) {}
    virtual void OnEndFrame(World&) {}
    // Called while a component is being torn down, before its memory goes.
    virtual void OnComponentDestroyed(Component&) {}
    // Something an automatic UI layout reads changed on `object` (see World::MarkLayoutDirty).
    virtual void OnLayoutDirty(GameObject&) {}
};

class World {
public:
    explicit World(uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active object under `parent` (a root when nullptr). It has a RectTransform when
    // its parent has one; CreateUIObject always gives one.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& CreateUIObject(std::string name, GameObject* parent = nullptr);
    // Destruction happens at the end of the frame (step 9).
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // While building (templates), lifecycle calls wait until the outermost EndBuild.
    void BeginBuild();
    void EndBuild(GameObject& root);
    // An object changed during a build (a component added, activation changed) that may lie
    // outside the trees being built: it is synced at the end of the build too.
    void NoteBuilt(GameObject& object);
    bool building() const { return buildDepth_ > 0; }

    void RunFrame(double dt);

    // Something a UI layout reads changed on `object`: its size, its activation, its children
    // or their order, its components, a label's text. The world's systems hear of it (the
    // layout system lays out again only what depends on a change). Plain objects (no rect)
    // take no part in layouts and are not reported.
    void MarkLayoutDirty(GameObject& object);

    // Counts the changes that can change what lies under a screen point: a transform or rect
    // changed, the tree changed (see GameObject::NoteTreeChanged), something a layout reads
    // changed. A result kept about the scene is stale once the count has moved.
    uint64_t sceneChanges() const { return sceneChanges_; }
    void NoteSceneChange() { ++sceneChanges_; }
    // A number never handed out before in this world (GameObject::childPlacements).
    uint64_t NextStamp() { return ++stamps_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    double time() const { return clock_.time; }
    double deltaTime() const { return clock_.deltaTime; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& [type, s] : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    // How many components the frame calls (those with an Update, LateUpdate or FixedUpdate).
    size_t frameCalledCount() const { return behaviours_.size(); }
    // "Root/Child/Grandchild" from a root; a single name matches a root first, then any
    // object depth first.
    GameObject* Find(std::string_view path) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* r : roots_) {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        auto all = FindComponents<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Component lifecycle bookkeeping, used by GameObject and Component.
    void Sync(Component& c);
    void SyncTree(GameObject& root);
    void Register(Component& c);

private:
    friend class GameObject;
    GameObject& NewObject(std::string name, GameObject* parent, bool rect);
    void RunStarts();
    void ProcessDestroyQueue();
    void Teardown(GameObject& root);
    void TeardownComponent(Component& c);
    void Free(GameObject& go);
    void CompactBehaviours();
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);

    Clock clock_;
    Random random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> behaviours_;  // creation order; nulls compacted at frame end
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    std::vector<Handle<GameObject>> buildRoots_;
    int buildDepth_ = 0;
    uint64_t sceneChanges_ = 0;
    uint64_t stamps_ = 0;
    double fixedAccumulator_ = 0;
    bool tearingDown_ = false;
};

}  // namespace eng
