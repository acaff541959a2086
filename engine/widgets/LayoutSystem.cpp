#include "engine/widgets/LayoutSystem.hpp"

#include <algorithm>
#include <unordered_set>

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

// One layout computation over a subtree, flattened parents first.
class LayoutPass {
public:
    void Run(GameObject& root) {
        Build(root);
        for (int axis = 0; axis < 2; ++axis) {
            Calculate(axis);
            Set(axis);
        }
    }

    AxisSizes Measure(GameObject& root, int axis) {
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
        int kidsBegin = 0, kidsEnd = 0;
        AxisSizes sizes[2];
    };

    void Build(GameObject& root) {
        nodes_.clear();
        Collect(root, -1);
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

    void Collect(GameObject& go, int parent) {
        if (!go.activeInHierarchy() || go.destroyPending()) return;
        Node n;
        n.rt = go.rectTransform();
        if (!n.rt) return;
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
        n.parent = parent;
        n.laidOut = parent >= 0 && nodes_[parent].group && !(n.element && n.element->ignoreLayout);
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back(n);
        for (GameObject* ch : go.children())
            Collect(*ch, index);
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
            if (i != 0 && !n.laidOut && !n.fitter && !n.group) continue;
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

void LayoutSystem::Track(Component& controller) {
    tracked_.push_back(Handle<Component>(&controller));
}

void LayoutSystem::Untrack(Component& controller) {
    for (auto it = tracked_.begin(); it != tracked_.end(); ++it)
        if (it->get() == &controller) {
            tracked_.erase(it);
            return;
        }
}

void LayoutSystem::ForceRebuild(GameObject& object) {
    SharedPass().Run(LayoutRoot(object));
}

AxisSizes LayoutSystem::SizesOf(GameObject& object, int axis) {
    return SharedPass().Measure(object, axis);
}

void LayoutSystem::OnLateFrame(World&) {
    tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(), [](auto& h) { return !h; }),
                   tracked_.end());
    roots_.clear();
    std::unordered_set<GameObject*> seen;
    // Siblings follow each other in the list: the root found through a parent serves the next
    // controller under the same parent.
    GameObject* lastParent = nullptr;
    GameObject* lastParentRoot = nullptr;  // nullptr: that parent lays out nothing
    for (auto& h : tracked_) {
        Component* c = h.get();
        if (!c->isActiveAndEnabled()) continue;
        GameObject& go = c->gameObject();
        GameObject* p = go.parent();
        if (p != lastParent || !p) {
            lastParent = p;
            lastParentRoot = p && HasGroup(*p) ? &LayoutRoot(*p) : nullptr;
        }
        GameObject* r = lastParentRoot ? lastParentRoot : &go;
        if (seen.insert(r).second) roots_.push_back(r);
    }
    // A root inside another root's subtree is laid out with it.
    for (GameObject* r : roots_) {
        bool inside = false;
        for (GameObject* p = r->parent(); p && !inside; p = p->parent())
            inside = seen.count(p) > 0;
        if (!inside) SharedPass().Run(*r);
    }
}

}  // namespace eng
