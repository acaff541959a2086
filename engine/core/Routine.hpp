#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the world's scheduler.
//
//   Routine Blink(Image& img) {
//       img.SetEnabled(false);
//       co_await Seconds(0.5);   // resumes on the first frame with >= 0.5 s of game time passed
//       img.SetEnabled(true);
//       co_await NextFrame();    // resumes on the next frame
//       co_await Fade(img);      // runs a nested routine to its end
//   }
//   StartRoutine(Blink(img));    // the first step runs inside this call
//
// Nothing is resumed through symmetric transfer (the web compiler can't build it): a finished
// nested routine hands its parent back to the scheduler, which resumes it in the same pass.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Coro.hpp"

namespace eng {

class Component;
class RoutineScheduler;

namespace detail {

enum class WaitKind { None, Seconds, NextFrame, Until, Immediate };

// One running routine tree (a root and the nested routines it awaits).
struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    coro::coroutine_handle<> root;     // owned: destroyed with the state
    coro::coroutine_handle<> waiting;  // the innermost suspended routine
    WaitKind kind = WaitKind::None;
    double waitSeconds = 0;
    double waitStart = 0;
    uint64_t waitFrame = 0;
    std::function<bool()> until;
    bool running = false;  // inside resume(): destruction is deferred until it suspends
    bool done = false;
    bool stopped = false;
};

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        coro::coroutine_handle<> continuation;  // the routine awaiting this one
        bool parentWaiting = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step of the caller's routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & { return NestedAwaiter{handle_}; }
    NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// co_await Seconds(n): resumes on the first frame at which game time advanced by at least n
// since the wait began; never in the frame the wait began (a wait of 0 resumes next frame).
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): checks pred once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Identifies a started routine for StopRoutine; reads as finished once it ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    std::shared_ptr<detail::RoutineState> lock() const { return state_.lock(); }

private:
    std::weak_ptr<detail::RoutineState> state_;
};

// Owned by the world: keeps every running routine and resumes those whose wait is over.
class RoutineScheduler {
public:
    RoutineScheduler(const double* time, const uint64_t* frame) : time_(time), frame_(frame) {}
    ~RoutineScheduler();

    std::shared_ptr<detail::RoutineState> Start(Component* owner, Routine routine);
    // Ends the routine; if it is running right now it ends at its next suspension.
    void Stop(const std::shared_ptr<detail::RoutineState>& state);
    // The routine pass of a frame.
    void ResumeReady();
    size_t Count() const;

    double now() const { return *time_; }
    uint64_t frame() const { return *frame_; }

private:
    void Run(const std::shared_ptr<detail::RoutineState>& s);
    void Finish(const std::shared_ptr<detail::RoutineState>& s);
    bool Ready(detail::RoutineState& s) const;

    const double* time_;
    const uint64_t* frame_;
    std::vector<std::shared_ptr<detail::RoutineState>> states_;
};

}  // namespace eng
