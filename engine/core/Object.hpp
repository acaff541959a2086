#pragma once
// Base of everything that can be destroyed (scene objects and components), and the weak handle
// that must be used to keep a reference across frames.

#include <memory>
#include <type_traits>

namespace eng {

class Object;

namespace detail {
// Shared between an object and every handle to it; `target` goes null when the object dies.
struct Lifeline {
    Object* target;
};
}  // namespace detail

class Object {
public:
    Object() : lifeline_(std::make_shared<detail::Lifeline>(detail::Lifeline{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifeline_->target = nullptr; }

    const std::shared_ptr<detail::Lifeline>& lifeline() const { return lifeline_; }

protected:
    // Handles read as none from here on; called before teardown so that no destructor or
    // OnDestroy of another object can reach a half-destroyed one through a handle.
    void Expire() { lifeline_->target = nullptr; }

private:
    std::shared_ptr<detail::Lifeline> lifeline_;
};

// A weak reference: reads as none (nullptr) once the target has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) lifeline_ = static_cast<const Object*>(target)->lifeline();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        if (!lifeline_ || !lifeline_->target) return nullptr;
        return static_cast<T*>(lifeline_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { lifeline_.reset(); }

private:
    template <class U>
    friend class Handle;
    std::shared_ptr<detail::Lifeline> lifeline_;
};

}  // namespace eng
