/*
 * Keeps the enabled layers in a registry shared by all worlds, and for each layer a flat list of
 * what can be hit. The list is made by a depth-first walk that carries the chain of guards (masks
 * and fade groups) from the layer down to the current object, and it is remade on demand once a
 * tree change has marked it stale. Layers() picks one world's layers from the registry and sorts
 * them for drawing.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"

namespace eng {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t nextSerial = 0;

// The layer's objects in drawing order; `above` holds the guards of the chain. `listOf` is
// the mask right above `go` when `go` is a list (a scroll view's contents).
void CollectTargets(GameObject& go, const Canvas& layer, HitList& list,
                    std::vector<uint32_t>& above, const RectMask* listOf = nullptr) {
    if (!go.activeInHierarchy() || go.destroyPending()) return;
    // Length of the chain on entry. Each way out below cuts `above` back to it, so an object's
    // guards reach its descendants but not its siblings.
    const size_t depth = above.size();
    const RectMask* mask = nullptr;
    bool graphic = false;
    for (const auto& c : go.components()) {
        const Component* comp = c.get();
        const uint32_t roles = comp->roles();
        if (!roles || comp->destroyPending()) continue;
        if ((roles & ui_role::kCanvas) && &go != &layer.gameObject()) {
            above.resize(depth);
            return;  // a layer of its own
        }
        if (roles & ui_role::kFadeGroup) {
            // A guard is stored once and referred to by index. Whether it is enabled is not looked
            // at here: the hit test asks that for each point.
            above.push_back(uint32_t(list.guards.size()));
            list.guards.push_back({nullptr, static_cast<const FadeGroup*>(comp), nullptr});
        }
        // The first mask of an object counts; further ones are passed over.
        if ((roles & ui_role::kRectMask) && !mask && go.rectTransform()) {
            mask = static_cast<const RectMask*>(comp);
            above.push_back(uint32_t(list.guards.size()));
            list.guards.push_back({mask, nullptr, go.rectTransform()});
        }
        if (roles & ui_role::kGraphic) graphic = true;
    }
    // A second pass over the components, so that a mask or fade group listed after a graphic on
    // the same object still guards it.
    if (graphic && go.rectTransform())
        for (const auto& c : go.components()) {
            if (!(c->roles() & ui_role::kGraphic) || c->destroyPending()) continue;
            list.targets.push_back({&go, go.rectTransform(), static_cast<Graphic*>(c.get()),
                                    uint32_t(list.guardOf.size()), uint32_t(above.size())});
            // Each target gets its own copy of the chain: with 5 entries in guardOf and a chain of
            // {0, 3}, the target holds firstGuard 5 and guardCount 2.
            list.guardOf.insert(list.guardOf.end(), above.begin(), above.end());
        }
    if (listOf && listOf->cullItems && go.rectTransform()) {
        // A culled list: its items are looked into at the point (EventSystem).
        HitList::Target t{&go, go.rectTransform(), nullptr, uint32_t(list.guardOf.size()),
                          uint32_t(above.size())};
        t.items = listOf;
        list.targets.push_back(t);
        list.guardOf.insert(list.guardOf.end(), above.begin(), above.end());
        above.resize(depth);
        return;
    }
    for (auto* ch : go.children()) {
        const size_t before = above.size();
        // Reached with cullItems off at the time of the walk. The guard lets the hit test cull by
        // item all the same if the flag is turned on before the list is next made.
        if (listOf && go.rectTransform() && ch->rectTransform()) {
            above.push_back(uint32_t(list.guards.size()));
            list.guards.push_back(
                {nullptr, nullptr, go.rectTransform(), listOf, ch->rectTransform()});
        }
        // `mask` makes each child a list of this object's mask, for one level: further down it is
        // null again unless the child has a mask of its own.
        CollectTargets(*ch, layer, list, above, mask);
        above.resize(before);
    }
    above.resize(depth);
}
}  // namespace

void CollectHitTargets(GameObject& root, const Canvas& layer, HitList& out,
                       const RectMask* listOf) {
    // The chain starts empty, so guards above `root` are not in the result; the caller has to have
    // tested them.
    std::vector<uint32_t> above;
    CollectTargets(root, layer, out, above, listOf);
}

const HitList& Canvas::hitList() {
    if (hitListStale_) {
        // Cleared before the walk, so a tree change reported during it marks the list stale again.
        hitListStale_ = false;
        ++hitListBuilds_;
        hitList_.targets.clear();
        hitList_.guardOf.clear();
        hitList_.guards.clear();
        std::vector<uint32_t> above;
        CollectTargets(gameObject(), *this, hitList_, above);
    }
    return hitList_;
}

void Canvas::Awake() {
    // Taken at Awake rather than on enabling, so a layer switched off and on again keeps its place
    // among layers of equal order.
    serial_ = ++nextSerial;
}

void Canvas::OnEnable() {
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Canvas*> Canvas::Layers(const World& world) {
    std::vector<Canvas*> out;
    for (auto* c : Registry()) {
        if (&c->world() != &world || !c->isActiveAndEnabled()) continue;
        // A layer inside a hidden layer (an open drop-down list in a closed dialog) is hidden.
        bool hidden = false;
        for (const GameObject* o = c->gameObject().parent(); o && !hidden; o = o->parent())
            for (const auto& comp : o->components())
                if ((comp->roles() & ui_role::kCanvas) && !comp->destroyPending() &&
                    !comp->enabled())
                    hidden = true;
        if (!hidden) out.push_back(c);
    }
    // The registry is in order of enabling, so ties need the serial: orders 0, 5, 0 with serials
    // 1, 2, 3 come out as serials 1, 3, 2.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace eng
