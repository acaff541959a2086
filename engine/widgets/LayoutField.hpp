#pragma once
// A setting of a layout component (a group's spacing, a LayoutElement's sizes, a fitter's
// modes) that reports a change of its value to the layouts, so that they are laid out again:
// written and read like a plain value (`column.spacing = 4.f;`, `float s = column.spacing;`).

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace eng {

template <class T>
class LayoutField {
public:
    LayoutField(Component* owner, T value) : owner_(owner), value_(value) {}
    LayoutField(const LayoutField&) = delete;

    LayoutField& operator=(const T& value) {
        if (value == value_) return *this;
        value_ = value;
        // Settings are written before the component is attached only by its constructor.
        owner_->gameObject().world().MarkLayoutDirty(owner_->gameObject());
        return *this;
    }
    LayoutField& operator=(const LayoutField& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    Component* owner_;
    T value_;
};

}  // namespace eng
