#pragma once
// Events: ordered lists of handlers with delegate identity.
//
// A Delegate is "an operation on an owner": a member function bound to an object, or a callable
// bound to an explicit owner and key. Two delegates are the same when owner and operation are.
// Event::Remove takes out the latest registration of the same delegate. Invoke calls the handlers
// registered when it began, in registration order; handlers may add or remove handlers (also
// themselves) meanwhile. A handler bound to a destroyed engine object is skipped.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"

namespace eng {

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    // A member function of an object (possibly one inherited from a base class).
    template <class T, class U, class = std::enable_if_t<std::is_base_of_v<U, T>>>
    Delegate(T* owner, void (U::*method)(Args...))
        : owner_(static_cast<U*>(owner)), opType_(typeid(method)) {
        static_assert(sizeof(method) <= sizeof(opKey_));
        std::memcpy(opKey_, &method, sizeof(method));
        fn_ = [owner, method](Args... a) { (owner->*method)(std::forward<Args>(a)...); };
        Watch(owner);
    }

    // A callable under an explicit identity (owner + key): removable by an equal pair.
    template <class F>
    static Delegate Bind(const void* owner, uintptr_t key, F&& f) {
        Delegate d;
        d.owner_ = owner;
        std::memcpy(d.opKey_, &key, sizeof(key));
        d.fn_ = std::forward<F>(f);
        return d;
    }
    // A callable bound to an engine object: skipped once the object is destroyed.
    template <class T, class F>
    static Delegate BindTo(T* owner, uintptr_t key, F&& f) {
        Delegate d = Bind(owner, key, std::forward<F>(f));
        d.Watch(owner);
        return d;
    }
    // A callable with an identity of its own: only this delegate (or a copy) equals it.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_v<F, Args...>>>
    Delegate(F&& f) {
        static uintptr_t next = 0;
        uintptr_t key = ++next;
        std::memcpy(opKey_, &key, sizeof(key));
        owner_ = &next;
        fn_ = std::forward<F>(f);
    }

    bool SameAs(const Delegate& o) const {
        return owner_ == o.owner_ && opType_ == o.opType_ &&
               std::memcmp(opKey_, o.opKey_, sizeof(opKey_)) == 0;
    }
    bool operator==(const Delegate& o) const { return SameAs(o); }
    bool alive() const { return !watched_ || (life_ && life_->target); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const void* owner() const { return owner_; }

    void operator()(Args... args) const {
        if (fn_ && alive()) fn_(args...);
    }

private:
    template <class T>
    void Watch(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (owner) {
                life_ = static_cast<const Object*>(owner)->lifeline();
                watched_ = true;
            }
        }
    }

    const void* owner_ = nullptr;
    std::type_index opType_ = typeid(void);
    unsigned char opKey_[2 * sizeof(void*)] = {};
    std::function<void(Args...)> fn_;
    std::shared_ptr<detail::Lifeline> life_;
    bool watched_ = false;
};

template <class... Args>
class Event {
public:
    using DelegateType = Delegate<Args...>;

    void Add(DelegateType d) { handlers_.push_back(std::move(d)); }
    // Removes the latest registration of the same delegate; nothing if there is none.
    bool Remove(const DelegateType& d) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->SameAs(d)) {
                handlers_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    Event& operator+=(DelegateType d) {
        Add(std::move(d));
        return *this;
    }
    Event& operator-=(const DelegateType& d) {
        Remove(d);
        return *this;
    }
    bool Contains(const DelegateType& d) const {
        return std::any_of(handlers_.begin(), handlers_.end(),
                           [&](const DelegateType& h) { return h.SameAs(d); });
    }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    // Calls the handlers registered at this moment, in order.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& h : snapshot)
            h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<DelegateType> handlers_;
};

// A button-style listener list: add, remove, remove every listener, invoke.
template <class... Args>
class ListenerList {
public:
    void AddListener(Delegate<Args...> d) { event_.Add(std::move(d)); }
    void RemoveListener(const Delegate<Args...>& d) { event_.Remove(d); }
    void RemoveAllListeners() { event_.Clear(); }
    size_t ListenerCount() const { return event_.Count(); }
    void Invoke(Args... args) const { event_.Invoke(args...); }

private:
    Event<Args...> event_;
};

using ClickEvent = ListenerList<>;

}  // namespace eng
