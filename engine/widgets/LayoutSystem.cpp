#include "engine/widgets/LayoutSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/widgets/ContentSizeFitter.hpp"
#include "engine/widgets/LayoutElement.hpp"

namespace eng {

namespace {

bool HasGroup(const GameObject& go) {
    for (auto& c : go.components())
        if (dynamic_cast<const LayoutGroup*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The object whose subtree holds the whole layout `go` takes part in: up through the parents
// that lay out their children.
GameObject& LayoutRoot(GameObject& go) {
    GameObject* r = &go;
    while (r->parent() && HasGroup(*r->parent()))
        r = r->parent();
    return *r;
}

// One layout computation over a subtree, flattened parents first. With a system's memo, a
// subtree that is neither marked nor forced and still has its last size is kept as it was.
class LayoutPass {
public:
    struct Context {
        const std::unordered_set<const GameObject*>* dirty = nullptr;
        const std::unordered_set<const GameObject*>* forced = nullptr;
        std::unordered_map<const GameObject*, LayoutSystem::Memo>* memo = nullptr;
    };

    // Lays out `root`'s subtree; returns the kept subtrees whose size the layout changed (they
    // must be laid out in full), and counts what it laid out in `laidOut`.
    std::vector<const GameObject*> Run(GameObject& root, const Context& ctx, uint64_t& laidOut) {
        ctx_ = ctx;
        Build(root);
        for (int axis = 0; axis < 2; ++axis) {
            Calculate(axis);
            Set(axis);
        }
        std::vector<const GameObject*> resized;
        for (const Node& n : nodes_) {
            const glm::vec2 size = n.rt->size();
            if (n.kept) {
                if (size.x != n.keptSize.x || size.y != n.keptSize.y)
                    resized.push_back(&n.rt->gameObject());
                continue;
            }
            ++laidOut;
            if (!ctx_.memo) continue;
            auto& m = (*ctx_.memo)[&n.rt->gameObject()];
            m.sizes[0] = n.sizes[0];
            m.sizes[1] = n.sizes[1];
            m.width = size.x;
            m.height = size.y;
            m.sized = n.sized;
            m.ignored = n.ignored;
            ++m.count;
        }
        ctx_ = {};
        return resized;
    }

    AxisSizes Measure(GameObject& root, int axis) {
        ctx_ = {};
        Build(root);
        Calculate(axis);
        return nodes_.empty() ? AxisSizes{} : nodes_.front().sizes[axis];
    }

private:
    struct Node {
        RectTransform* rt = nullptr;
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        const LayoutElement* element = nullptr;
        const Label* label = nullptr;
        const Image* image = nullptr;
        int parent = -1;
        bool laidOut = false;  // placed by its parent's group
        bool ignored = false;  // its LayoutElement takes it out of its parent's layout
        bool sized = false;    // its sizes were worked out
        bool kept = false;     // a clean subtree: what it asked for last time, not visited
        glm::vec2 keptSize{0.f};
        int kidsBegin = 0, kidsEnd = 0;
        AxisSizes sizes[2];
    };

    void Build(GameObject& root) {
        nodes_.clear();
        Collect(root, -1, false);
        // Each group's layout children, in sibling order, as ranges of kids_.
        for (auto& n : nodes_)
            n.kidsEnd = 0;
        for (auto& n : nodes_)
            if (n.laidOut) ++nodes_[n.parent].kidsEnd;
        int offset = 0;
        for (auto& n : nodes_) {
            n.kidsBegin = offset;
            offset += n.kidsEnd;
            n.kidsEnd = n.kidsBegin;
        }
        kids_.resize(offset);
        for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
            if (nodes_[i].laidOut) kids_[nodes_[nodes_[i].parent].kidsEnd++] = i;
    }

    void Collect(GameObject& go, int parent, bool forced) {
        if (!go.activeInHierarchy() || go.destroyPending()) return;
        Node n;
        n.rt = go.rectTransform();
        if (!n.rt) return;
        n.parent = parent;
        forced = forced || (ctx_.forced && ctx_.forced->count(&go));
        // A subtree neither marked nor forced, laid out before at the size it has now, keeps
        // what it asked for then (with no look at its components: a change of them would have
        // marked it). One laid out at another size is laid out in full, in this same run.
        if (ctx_.memo && !forced && !go.children().empty() && !ctx_.dirty->count(&go)) {
            auto it = ctx_.memo->find(&go);
            if (it != ctx_.memo->end()) {
                const LayoutSystem::Memo& m = it->second;
                const glm::vec2 size = n.rt->size();
                if (size.x != m.width || size.y != m.height) {
                    forced = true;
                } else if (parent >= 0) {
                    n.laidOut = nodes_[parent].group && !m.ignored;
                    if (!n.laidOut || m.sized) {
                        n.kept = true;
                        n.keptSize = size;
                        n.sizes[0] = m.sizes[0];
                        n.sizes[1] = m.sizes[1];
                        nodes_.push_back(n);
                        return;
                    }
                }
            }
        }
        const auto& comps = go.components();
        for (size_t i = 1; i < comps.size(); ++i) {  // [0] is the transform
            Component* c = comps[i].get();
            if (!c->isActiveAndEnabled()) continue;
            // Most components of a UI are graphics: one cast tells them from the rest.
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (auto* l = dynamic_cast<Label*>(g))
                    n.label = l;
                else if (auto* im = dynamic_cast<Image*>(g))
                    n.image = im;
            } else if (auto* lg = dynamic_cast<LayoutGroup*>(c)) {
                n.group = lg;
            } else if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) {
                n.fitter = f;
            } else if (auto* e = dynamic_cast<LayoutElement*>(c)) {
                n.element = e;
            }
        }
        n.ignored = n.element && n.element->ignoreLayout;
        n.laidOut = parent >= 0 && nodes_[parent].group && !n.ignored;
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back(n);
        for (GameObject* ch : go.children())
            Collect(*ch, index, forced);
    }

    void Children(const Node& n) {
        children_.clear();
        for (int k = n.kidsBegin; k < n.kidsEnd; ++k) {
            const Node& c = nodes_[kids_[k]];
            children_.push_back({c.rt, {c.sizes[0], c.sizes[1]}});
        }
    }

    // Bottom-up: what every object taking part asks for on `axis`.
    void Calculate(int axis) {
        for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
            Node& n = nodes_[i];
            if (n.kept) continue;
            if (i != 0 && !n.laidOut && !n.fitter && !n.group) continue;
            n.sized = true;
            AxisSizes s;
            if (n.group) {
                Children(n);
                n.group->Calculate(axis, children_);
                s = n.group->totals(axis);
            }
            if (n.label)
                s.preferred = std::max(s.preferred, axis == 0 ? n.label->preferredWidth()
                                                              : n.label->preferredHeight());
            if (n.image && n.image->sprite && n.image->sprite->pixelsPerUnit > 0) {
                const auto& sp = *n.image->sprite;
                s.preferred = std::max(s.preferred,
                                       float(axis == 0 ? sp.width : sp.height) / sp.pixelsPerUnit);
            }
            if (const LayoutElement* e = n.element) {
                if (e->min(axis) >= 0) s.min = e->min(axis);
                if (e->preferred(axis) >= 0) s.preferred = e->preferred(axis);
                if (e->flexible(axis) >= 0) s.flexible = e->flexible(axis);
            }
            s.preferred = std::max(s.preferred, s.min);
            n.sizes[axis] = s;
        }
    }

    // Top-down: fitters size their own rect, then groups place their children inside it.
    void Set(int axis) {
        for (Node& n : nodes_) {
            if (n.fitter && n.fitter->fit(axis) != FitMode::Unconstrained) {
                const AxisSizes& s = n.sizes[axis];
                glm::vec2 size = n.rt->size();
                size[axis] = n.fitter->fit(axis) == FitMode::MinSize ? s.min : s.preferred;
                n.rt->SetSize(size);
            }
            if (n.group) {
                Children(n);
                n.group->Arrange(axis, children_);
            }
        }
    }

    Context ctx_;
    std::vector<Node> nodes_;
    std::vector<int> kids_;
    std::vector<LayoutChild> children_;
};

LayoutPass& SharedPass() {
    static LayoutPass pass;
    return pass;
}

}  // namespace

LayoutSystem& LayoutSystem::Ensure(World& world) {
    if (auto* s = world.GetSystem<LayoutSystem>()) return *s;
    return world.AddSystem<LayoutSystem>();
}

void LayoutSystem::MarkDirty(GameObject& object) {
    object.world().MarkLayoutDirty(object);
}

void LayoutSystem::OnLayoutDirty(GameObject& object) {
    // The layout's own changes of sizes and places are no news to it.
    if (running_) return;
    if (!pending_.empty() && pending_.back().get() == &object) return;
    pending_.push_back(Handle<GameObject>(&object));
}

void LayoutSystem::OnComponentDestroyed(Component& component) {
    if (&component == &component.gameObject().transform()) memo_.erase(&component.gameObject());
}

uint64_t LayoutSystem::LayoutCount(const GameObject& object) const {
    auto it = memo_.find(&object);
    return it == memo_.end() ? 0 : it->second.count;
}

void LayoutSystem::LayOutChanges(World& world) {
    if (auto* s = world.GetSystem<LayoutSystem>()) s->LayOut();
}

void LayoutSystem::ForceRebuild(GameObject& object) {
    LayoutSystem* system = object.world().GetSystem<LayoutSystem>();
    if (!system) {
        uint64_t n = 0;
        SharedPass().Run(LayoutRoot(object), {}, n);
        return;
    }
    system->LayOut();
    system->running_ = true;
    for (GameObject* o = &object; o; o = o->parent())
        system->dirty_.insert(o);
    system->forced_.insert(&object);
    system->RunChanged(LayoutRoot(object));
    system->dirty_.clear();
    system->forced_.clear();
    system->running_ = false;
}

AxisSizes LayoutSystem::SizesOf(GameObject& object, int axis) {
    return SharedPass().Measure(object, axis);
}

void LayoutSystem::OnLateFrame(World&) {
    LayOut();
}

void LayoutSystem::RunChanged(GameObject& root) {
    // A kept subtree whose size its layout changed is laid out again in full; the second run
    // gives the same sizes around it, so this ends at once (the bound is a guard).
    for (int attempt = 0; attempt < 4; ++attempt) {
        LayoutPass::Context ctx{&dirty_, &forced_, &memo_};
        const auto resized = SharedPass().Run(root, ctx, objectsLaidOut_);
        if (resized.empty()) return;
        // The way down to them is visited too (their parents were kept as laid out just now).
        for (const GameObject* r : resized) {
            forced_.insert(r);
            for (const GameObject* o = r->parent(); o && dirty_.insert(o).second; o = o->parent()) {
            }
        }
    }
    forced_.insert(&root);
    LayoutPass::Context ctx{&dirty_, &forced_, &memo_};
    SharedPass().Run(root, ctx, objectsLaidOut_);
}

void LayoutSystem::LayOut() {
    if (pending_.empty() || running_) return;
    running_ = true;
    // Every marked object and its ancestors, and the roots of the layouts that hold them.
    std::vector<GameObject*> roots;
    std::unordered_set<const GameObject*> rootSet;
    for (auto& h : pending_) {
        GameObject* go = h.get();
        if (!go) continue;
        for (GameObject* o = go; o && dirty_.insert(o).second; o = o->parent()) {
        }
        GameObject& r = LayoutRoot(*go);
        if (rootSet.insert(&r).second) roots.push_back(&r);
    }
    pending_.clear();
    // A root inside another root's subtree is laid out with it.
    for (GameObject* r : roots) {
        bool inside = false;
        for (GameObject* p = r->parent(); p && !inside; p = p->parent())
            inside = rootSet.count(p) > 0;
        if (!inside) RunChanged(*r);
    }
    dirty_.clear();
    forced_.clear();
    running_ = false;
}

}  // namespace eng
