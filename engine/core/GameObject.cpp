/*
 * Keeps the object tree and its components consistent, and tells the world after each change. The
 * parent's child list, or the world's root list when there is no parent, and `parent_` describe
 * the same link from both ends, so they change together. Edits here update links and flags first
 * and sync with the world last, so that what the sync sees is the finished tree. While the world
 * is building, that sync is held back.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"

namespace eng {

GameObject::GameObject(World& world, std::string name, bool rect)
    : world_(&world), name_(std::move(name)), childPlacements_(world.NextStamp()) {
    // The transform goes straight into the list rather than through Attach, so creating it sends
    // no tree notice and makes no Register or Sync call here.
    std::unique_ptr<Transform> t;
    if (rect) {
        auto r = std::make_unique<RectTransform>();
        rectTransform_ = r.get();
        t = std::move(r);
    } else {
        t = std::make_unique<Transform>();
    }
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::NoteChildPlaced() {
    childPlacements_ = world_->NextStamp();
}

// Starts at this object, so its own watching components hear of the change too, then climbs to the
// root. It follows `parent_` as it is now, which makes the moment of the call matter when an
// object is moved.
void GameObject::NoteTreeChanged() {
    world_->NoteSceneChange();
    for (GameObject* o = this; o; o = o->parent_)
        for (auto& c : o->components_)
            if (c->watchesTree_) c->OnTreeChanged();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    // Taken before the move, which leaves `c` null.
    Component& ref = *c;
    components_.push_back(std::move(c));
    NoteTreeChanged();
    world_->Register(ref);
    world_->MarkLayoutDirty(*this);
    if (world_->building())
        world_->NoteBuilt(*this);
    else
        world_->Sync(ref);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (parent_) parent_->NoteChildPlaced();
    UpdateActiveInHierarchy();
    world_->MarkLayoutDirty(*this);
    NoteTreeChanged();
    if (world_->building())
        world_->NoteBuilt(*this);
    else
        world_->SyncTree(*this);
}

// A parent's flag must be right before its children read it, hence the top-down recursion. Only
// flags change here; an active child under an inactive parent stays inactive in the hierarchy.
void GameObject::UpdateActiveInHierarchy() {
    bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    activeInHierarchy_ = now;
    for (auto* ch : children_)
        ch->UpdateActiveInHierarchy();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("cannot move '" + name_ + "' under its own descendant '" + parent->name_ + "'");
        return;
    }
    // Read before relinking, since afterwards the same calls would answer relative to the new
    // parent.
    glm::vec3 pos = transform_->position();
    glm::vec3 euler = transform_->eulerAngles();
    glm::vec3 scale = transform_->lossyScale();

    // The old chain is told while `parent_` still leads to it; the NoteTreeChanged below reaches
    // only the new one.
    if (parent_) world_->MarkLayoutDirty(*parent_);
    if (parent_) parent_->NoteTreeChanged();
    if (parent_) parent_->NoteChildPlaced();
    auto& oldList = parent_ ? parent_->children_ : world_->roots_;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = parent;
    auto& newList = parent_ ? parent_->children_ : world_->roots_;
    newList.push_back(this);
    if (parent_) parent_->NoteChildPlaced();
    NoteTreeChanged();
    transform_->MarkWorldDirty();
    if (rectTransform_) rectTransform_->MarkRectDirty();  // it spans another parent's rect

    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetEulerAngles(euler);
        // World scale is divided by the parent's: 6 under a parent of 2 gives a local scale of 3.
        glm::vec3 ps = parent_ ? parent_->transform().lossyScale() : glm::vec3(1.f);
        transform_->SetLocalScale(scale / ps);
    }
    UpdateActiveInHierarchy();
    world_->MarkLayoutDirty(*this);
    if (!world_->building()) world_->SyncTree(*this);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    // Taken out first, so the index counts among the other siblings: A moved to 1 in A, B, C gives
    // B, A, C. A larger index is cut to the end.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
    if (parent_) world_->MarkLayoutDirty(*parent_);
    if (parent_) parent_->NoteChildPlaced();
    NoteTreeChanged();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes the first child matching each name and never backtracks: if the first "Panel" has no "OK",
// a second "Panel" is not tried. An empty path gives nullptr, not this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* ch : cur->children_)
            if (ch->name_ == part) {
                next = ch;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::FindDeep(std::string_view name) {
    if (name_ == name) return this;
    for (auto* ch : children_)
        if (auto* f = ch->FindDeep(name)) return f;
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

}  // namespace eng
