/*
 * Owns the scene's objects, drives their lifecycle and runs the frame. New objects are linked into
 * the tree at once, and Sync brings each component's Awake, OnEnable and OnDisable calls in line
 * with its active state; during a build this waits for the outermost EndBuild. Destroy only marks
 * and queues, and the memory goes late in RunFrame, so pointers stay usable through the update
 * phases. Callbacks may create, destroy or move objects at nearly any point, which is why loops
 * here use indices, copies or handles.
 */
#include "engine/core/World.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"

namespace eng {

// The scheduler keeps pointers to these clock fields, so it sees each change RunFrame makes to
// them.
World::World(uint32_t seed) : random_(seed), routines_(&clock_.time, &clock_.frameCount) {}

World::~World() {
    tearingDown_ = true;
    // Repeats because a callback during teardown may create new roots. The inner copy is needed as
    // Teardown removes each root from roots_.
    while (!roots_.empty()) {
        auto roots = roots_;
        for (auto* r : roots)
            Teardown(*r);
    }
    destroyQueue_.clear();
    pendingStart_.clear();
}

GameObject& World::NewObject(std::string name, GameObject* parent, bool rect) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), rect));
    GameObject& ref = *go;
    // Remembered so that Free can find the owning slot without a search.
    ref.worldIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    ref.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&ref);
    if (parent) parent->NoteChildPlaced();
    // Needs parent_ to be set already, since being active depends on the ancestors.
    ref.UpdateActiveInHierarchy();
    if (building()) buildRoots_.push_back(&ref);
    MarkLayoutDirty(ref);
    return ref;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    // A plain object under a rect parent gets a rect as well, so the chain of rects isn't broken.
    return NewObject(std::move(name), parent, parent && parent->rectTransform());
}

GameObject& World::CreateUIObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, true);
}

void World::MarkLayoutDirty(GameObject& object) {
    NoteSceneChange();
    if (!object.rectTransform() || tearingDown_) return;
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnLayoutDirty(object);
}

void World::Register(Component& c) {
    // A component with nothing to do every frame stays out of the per-frame walks.
    if (!c.frameCalls_) return;
    c.behaviourIndex_ = behaviours_.size();
    behaviours_.push_back(&c);
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    std::vector<GameObject*> sub;
    CollectSubtree(*object, sub);
    // The whole subtree reads as pending at once, but only its top is queued, because Teardown
    // takes the descendants along.
    for (auto* o : sub)
        o->destroyPending_ = true;
    object->NoteTreeChanged();
    destroyQueue_.push_back(Handle<Object>(object));
    if (object->parent_) MarkLayoutDirty(*object->parent_);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    if (component == &component->gameObject().transform()) {
        Log::Error("the transform of '" + component->gameObject().name() +
                   "' cannot be destroyed on its own");
        return;
    }
    component->destroyPending_ = true;
    component->gameObject().NoteTreeChanged();
    // Queued as a handle: if the owning object is torn down first, the entry reads as none and is
    // skipped.
    destroyQueue_.push_back(Handle<Object>(component));
    MarkLayoutDirty(component->gameObject());
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::NoteBuilt(GameObject& object) {
    for (auto& h : buildRoots_)
        if (h.get() == &object) return;
    buildRoots_.push_back(&object);
}

void World::EndBuild(GameObject& root) {
    if (buildDepth_ <= 0) return;
    // Builds nest: an inner template instantiated by an outer builder returns here, and its
    // callbacks wait until the outer tree is complete.
    if (--buildDepth_ > 0) return;
    // Taken out first, since callbacks run by SyncTree may start builds that record roots of their
    // own.
    auto roots = std::move(buildRoots_);
    buildRoots_.clear();
    // Objects created during the build that ended up inside another built tree are synced
    // with that tree; the rest (built elsewhere) on their own.
    SyncTree(root);
    // Suppose a build of A also makes a separate C with child D. SyncTree(root) handles A, C is
    // synced here on its own, and D is skipped because its ancestor C is in the list.
    for (auto& h : roots) {
        GameObject* o = h.get();
        if (!o || o->IsChildOf(&root)) continue;
        bool insideOther = false;
        for (GameObject* p = o->parent_; p; p = p->parent_)
            for (auto& h2 : roots)
                if (h2.get() == p) insideOther = true;
        if (!insideOther) SyncTree(*o);
    }
}

// Compares what a component should be with what it has been told (awoken_, enabledCalled_) and
// makes the missing calls, so repeating it without a change calls nothing. Each flag is set before
// its callback, so that a nested Sync doesn't make the same call twice.
void World::Sync(Component& c) {
    if (&c == &c.gameObject().transform()) return;
    GameObject& go = c.gameObject();
    auto alive = [&] { return go.activeInHierarchy_ && !go.destroyPending_ && !c.destroyPending_; };
    if (alive()) {
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        // Checked again because Awake may have deactivated or destroyed the object.
        if (alive() && c.enabled_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.OnEnable();
            // Toggling before the first Start can queue a component twice; RunStarts skips the
            // second entry through started_.
            if (!c.started_) pendingStart_.push_back(Handle<Component>(&c));
        } else if (!c.enabled_ && c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
    } else {
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        // Disabling just the component leaves its routines running; an inactive object stops them.
        if (!go.activeInHierarchy_) c.StopAllRoutines();
    }
}

void World::SyncTree(GameObject& root) {
    Handle<GameObject> keep(&root);
    for (size_t i = 0; i < root.components_.size() && keep; ++i)
        Sync(*root.components_[i]);
    if (!keep) return;
    auto children = root.children_;
    // Handles and the parent test skip children that an earlier sibling's callback destroyed or
    // moved elsewhere.
    std::vector<Handle<GameObject>> handles(children.begin(), children.end());
    for (auto& h : handles)
        if (auto* ch = h.get(); ch && ch->parent_ == &root) SyncTree(*ch);
}

void World::RunStarts() {
    // The size is read on each turn, so components enabled by a Start are started in this pass
    // too. One that is disabled by now is dropped, and Sync queues it again when it is next
    // enabled.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void World::RunFrame(double dt) {
    // 1. Clock
    clock_.frameCount += 1;
    // The clamp comes before the scale: with a maximum of 0.1, a 0.5 s hitch at timeScale 2
    // advances 0.2 s. A negative scale counts as 0, which pauses time while Update still runs.
    dt = std::clamp(dt, 0.0, clock_.maxDeltaTime) * std::max(0.0, clock_.timeScale);
    clock_.deltaTime = dt;
    clock_.time += dt;

    // 2. Input
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnInput(*this);

    // 3. Start
    RunStarts();

    // 4. Physics steps
    fixedAccumulator_ += dt;
    // With steps of 0.02, a frame of 0.05 runs two and carries 0.01 over. The tolerance keeps
    // rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= clock_.fixedDeltaTime) {
        fixedAccumulator_ -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        // Components registered during the walk wait for the next one. Those torn down leave a
        // null entry and don't shift the rest, hence the null test.
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = behaviours_[i]; c && c->started_ && c->isActiveAndEnabled())
                c->FixedUpdate();
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->OnFixedStep(*this);
    }

    // 5. Start, Update
    RunStarts();
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = behaviours_[i]; c && c->started_ && c->isActiveAndEnabled())
                c->Update();
    }

    // 6. Routines
    routines_.ResumeReady();

    // 7. LateUpdate
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = behaviours_[i]; c && c->started_ && c->isActiveAndEnabled())
                c->LateUpdate();
    }

    // 8. Late systems
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnLateFrame(*this);

    // 9. Destruction
    ProcessDestroyQueue();
    // Removing entries moves indices, so it happens here, after the frame's walks over behaviours_
    // are over.
    CompactBehaviours();

    // 10. End of frame
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnEndFrame(*this);
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    // Parents are listed before their children; Teardown relies on this for its callback order
    // and, reversed, for freeing.
    out.push_back(&root);
    for (auto* ch : root.children_)
        CollectSubtree(*ch, out);
}

void World::ProcessDestroyQueue() {
    // Objects destroyed by OnDisable or OnDestroy are queued anew and go in this same frame.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : queue) {
            Object* o = h.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                Teardown(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                // Taken now, because the component is gone after the erase. Its place in the list
                // is looked up only after the teardown, whose callbacks may have changed the list.
                GameObject& owner = c->gameObject();
                TeardownComponent(*c);
                auto& list = owner.components_;
                auto it = std::find_if(list.begin(), list.end(),
                                       [&](const auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);  // frees the component
                owner.NoteTreeChanged();
            }
        }
    }
}

void World::TeardownComponent(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    // A component that never woke gets no OnDestroy. Clearing the flag also prevents a second
    // call.
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    c.StopAllRoutines();
    for (auto& [type, s] : systems_)
        s->OnComponentDestroyed(c);
    // The slot is compared with the component itself, since one that never registered has no slot
    // of its own to clear.
    if (c.behaviourIndex_ < behaviours_.size() && behaviours_[c.behaviourIndex_] == &c)
        behaviours_[c.behaviourIndex_] = nullptr;
    // Last, so that the callbacks and systems above can still reach the component through handles.
    c.Expire();
}

void World::Teardown(GameObject& root) {
    std::vector<GameObject*> sub;
    CollectSubtree(root, sub);
    std::vector<Handle<GameObject>> alive(sub.begin(), sub.end());
    for (auto* o : sub) {
        // Set on the whole tree before any callback, so that none of them sees part of it as still
        // active.
        o->destroyPending_ = true;
        o->activeInHierarchy_ = false;
    }
    // OnDisable for the whole tree first, then OnDestroy, parents before children.
    for (auto& h : alive)
        if (GameObject* o = h.get())
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.enabledCalled_) {
                    c.enabledCalled_ = false;
                    c.OnDisable();
                }
            }
    for (auto& h : alive)
        if (GameObject* o = h.get())
            for (size_t i = 0; i < o->components_.size(); ++i)
                TeardownComponent(*o->components_[i]);

    // Re-collect: callbacks may have added children to the dying tree.
    sub.clear();
    CollectSubtree(root, sub);
    // TeardownComponent leaves a null lifeline target, so the test below picks only components
    // that haven't been through it.
    for (auto* o : sub)
        for (auto& c : o->components_)
            if (c->lifeline()->target) TeardownComponent(*c);

    root.NoteTreeChanged();
    auto& list = root.parent_ ? root.parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), &root), list.end());
    if (root.parent_) root.parent_->NoteChildPlaced();
    root.parent_ = nullptr;
    // All handles go dead before anything is freed, so no destructor can reach a neighbour through
    // one.
    for (auto* o : sub)
        o->Expire();
    // Backwards, so children are freed before their parents.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it)
        Free(**it);
}

void World::Free(GameObject& go) {
    const size_t i = go.worldIndex_;
    if (i >= objects_.size() || objects_[i].get() != &go) return;
    std::unique_ptr<GameObject> dead = std::move(objects_[i]);
    // Fills the gap with the last object to avoid shifting: freeing index 1 of 5 moves index 4 to
    // 1 and updates its worldIndex_. Order in objects_ therefore means nothing.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->worldIndex_ = i;
    }
    objects_.pop_back();
    // The destructor runs only now, when objects_ is consistent again.
    dead.reset();
}

void World::CompactBehaviours() {
    size_t w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r) {
        if (!behaviours_[r]) continue;
        behaviours_[r]->behaviourIndex_ = w;
        // Keeps the order of the survivors: A, null, B becomes A, B, and B's index changes from 2
        // to 1. w never passes r, so no unread entry is overwritten.
        behaviours_[w++] = behaviours_[r];
    }
    behaviours_.resize(w);
}

// Matches the part before the first slash against root names and looks up the rest below that
// root; "UI/Panel" asks each root named "UI" for "Panel" until one has it. Only a name without a
// slash falls back to a deep search, after no root matched.
GameObject* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto* r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (auto* f = r->Find(path.substr(slash + 1))) return f;
    }
    if (slash == std::string_view::npos)
        for (auto* r : roots_)
            if (auto* f = r->FindDeep(path)) return f;
    return nullptr;
}

}  // namespace eng
