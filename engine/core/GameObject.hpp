#pragma once
// A scene object: name, tag, activation, a place in the hierarchy and its components.
// Objects are created and destroyed through the World; a parent owns its children.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace eng {

class RectTransform;
class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    World& world() const { return *world_; }
    Transform& transform() const { return *transform_; }
    // The rect transform, or nullptr for a plain object.
    RectTransform* rectTransform() const { return rectTransform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy() was called; the object goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Hierarchy. Sibling order is drawing order inside a UI layer.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Moves this object under `parent` (nullptr: a root), at the end of its children.
    // With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    bool IsChildOf(const GameObject* ancestor) const;  // itself counts
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Tells the components up the chain that watch their subtree (Component::WatchTree) that
    // it changed: an object came, went, was (de)activated or reordered, a component came,
    // went or was enabled or disabled.
    void NoteTreeChanged();
    // Changes whenever one of the children comes, goes, is reordered or (de)activated, or its
    // own placement changes (not when this object or one above it moves): a stamp, unique in
    // the world, that lets a walk over many children keep what it found about them.
    uint64_t childPlacements() const { return childPlacements_; }
    void NoteChildPlaced();
    // A descendant by relative path of names ("Panel/OK"), or nullptr.
    GameObject* Find(std::string_view path) const;
    // The first descendant (depth first, this one included) with that name.
    GameObject* FindDeep(std::string_view name);
    std::string path() const;  // "Root/Child/Grandchild"

    // Components. The transform is always the first component.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*c).frameCalls_ = Component::HasFrameCalls<T>();
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // Nearest T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;
    GameObject(World& world, std::string name, bool rect);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (auto* ch : children_)
            ch->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    RectTransform* rectTransform_ = nullptr;  // the same object as transform_, when it is one
    size_t worldIndex_ = 0;
    uint64_t childPlacements_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace eng
