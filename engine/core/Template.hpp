#pragma once
// A template is a factory for an object tree. Each copy is a fresh tree whose root is named
// after the template followed by "(Clone)". Lifecycle calls of the copy (Awake, OnEnable) run
// once the whole tree is built, and only for the parts that are active: a template whose root
// the builder leaves inactive waits with its set-up until it is first activated.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/World.hpp"

namespace eng {

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    // `ui`: the root gets a RectTransform.
    Template(std::string name, Builder build, bool ui = true)
        : name_(std::move(name)), build_(std::move(build)), ui_(ui) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }

    GameObject& Instantiate(World& world, GameObject* parent = nullptr) const {
        world.BeginBuild();
        GameObject& root = ui_ ? world.CreateUIObject(name_ + "(Clone)", parent)
                               : world.CreateObject(name_ + "(Clone)", parent);
        if (build_) build_(root);
        world.EndBuild(root);
        return root;
    }

private:
    std::string name_;
    Builder build_;
    bool ui_ = true;
};

}  // namespace eng
