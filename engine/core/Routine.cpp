/*
 * Runs coroutines as trees that share one RoutineState. An awaiter records in that state which
 * handle is suspended and what it waits for; ResumeReady tests the wait once per pass and Run
 * resumes the handle. A finished nested routine puts its parent back into the state, so the loop
 * in Run carries on with it. The state owns only the root frame, and nested frames belong to the
 * Routine objects that were awaited.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace eng {

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("routine threw an exception");
    std::abort();
}

// Reached when a routine's body has ended. A nested routine that ends within its first step takes
// neither branch, since parentWaiting is still false: NestedAwaiter sees done() and lets the
// parent continue without the scheduler.
void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.state == nullptr) return;
    if (p.continuation && p.parentWaiting) {
        // Hand the parent back to the scheduler, which resumes it in the same pass.
        p.state->waiting = p.continuation;
        p.state->kind = detail::WaitKind::Immediate;
    } else if (!p.continuation) {
        p.state->done = true;
        p.state->kind = detail::WaitKind::None;
    }
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
    auto& cp = child.promise();
    // Sharing the state must precede the resume, because the child's own awaiters write their wait
    // into it.
    cp.state = parent.promise().state;
    cp.continuation = parent;
    // The nested routine's first step runs now, as part of the parent's step.
    auto* state = cp.state;
    child.resume();
    if (child.done()) return false;  // finished at once: the parent goes straight on
    // Set only once the child has really suspended. The state already names the child, or a
    // routine nested deeper, as the waiting one, so the parent suspends without recording a wait.
    cp.parentWaiting = true;
    (void)state;
    return true;
}

void Seconds::await_suspend(Routine::Handle h) const {
    auto* s = h.promise().state;
    s->waiting = h;
    s->kind = detail::WaitKind::Seconds;
    s->waitSeconds = seconds;
    s->waitStart = s->scheduler->now();
    // Ready needs a later frame than this one, so even a wait of 0 begun in frame 10 ends in frame
    // 11 at the earliest.
    s->waitFrame = s->scheduler->frame();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto* s = h.promise().state;
    s->waiting = h;
    s->kind = detail::WaitKind::NextFrame;
    s->waitFrame = s->scheduler->frame();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto* s = h.promise().state;
    s->waiting = h;
    s->kind = detail::WaitKind::Until;
    s->until = std::move(predicate);
    s->waitFrame = s->scheduler->frame();
}

// A state can outlive the scheduler through a shared pointer held elsewhere. Marking it stopped
// and clearing the root makes it read as ended.
RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_) {
        if (s->root) s->root.destroy();
        s->root = {};
        s->stopped = true;
    }
}

std::shared_ptr<detail::RoutineState> RoutineScheduler::Start(Component* owner, Routine routine) {
    auto s = std::make_shared<detail::RoutineState>();
    if (!routine.valid()) {
        // An empty routine yields a finished state that is never listed, so callers need no
        // special case.
        s->done = true;
        return s;
    }
    auto h = routine.release();
    h.promise().state = s.get();
    s->scheduler = this;
    s->owner = owner;
    s->root = h;
    s->waiting = h;
    s->kind = detail::WaitKind::Immediate;
    states_.push_back(s);
    // The first step runs before Start returns and may already finish the routine; its entry then
    // stays listed until ResumeReady sweeps.
    Run(s);
    return s;
}

void RoutineScheduler::Stop(const std::shared_ptr<detail::RoutineState>& s) {
    if (!s || s->stopped || s->done) return;
    s->stopped = true;
    // A frame can't be destroyed while it executes. For a running routine only the flag is set,
    // and Run calls Finish after resume() returns.
    if (!s->running) Finish(s);
}

bool RoutineScheduler::Ready(detail::RoutineState& s) const {
    // A small tolerance keeps sums of frame steps (0.02 * 25) from missing a 0.5 s wait.
    constexpr double kEpsilon = 1e-9;
    switch (s.kind) {
        case detail::WaitKind::Immediate:
            return true;
        case detail::WaitKind::NextFrame:
            return frame() > s.waitFrame;
        case detail::WaitKind::Seconds:
            return frame() > s.waitFrame && now() - s.waitStart + kEpsilon >= s.waitSeconds;
        case detail::WaitKind::Until:
            // The frame test comes first, so the predicate isn't called in the frame the wait
            // began. An empty predicate counts as true.
            return frame() > s.waitFrame && (!s.until || s.until());
        case detail::WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::Run(const std::shared_ptr<detail::RoutineState>& s) {
    // Keep resuming while nested routines finish and hand control back to their parents.
    while (!s->done && !s->stopped && s->kind == detail::WaitKind::Immediate) {
        auto h = s->waiting;
        // Cleared before resuming, so the loop goes round again only if this step sets Immediate,
        // as a nested routine does when it ends and names its parent as waiting.
        s->kind = detail::WaitKind::None;
        s->until = nullptr;
        s->running = true;
        h.resume();
        s->running = false;
    }
    if (s->done || s->stopped) Finish(s);
}

void RoutineScheduler::Finish(const std::shared_ptr<detail::RoutineState>& s) {
    if (s->root) {
        auto root = s->root;
        // Emptied before the destroy, so that a destructor in the frame that leads back here finds
        // no root to destroy twice.
        s->root = {};
        root.destroy();
    }
    s->waiting = {};
    s->until = nullptr;
    if (!s->stopped) s->done = true;
}

void RoutineScheduler::ResumeReady() {
    // Routines started during this pass are not resumed again in it.
    const size_t count = states_.size();
    for (size_t i = 0; i < count && i < states_.size(); ++i) {
        // A copy, because a routine started during Run can make the vector reallocate.
        auto s = states_[i];
        if (s->done || s->stopped || s->running) continue;
        // What is marked for destruction acts no more, though it goes only at the frame's end.
        if (s->owner && (s->owner->destroyPending() || s->owner->gameObject().destroyPending()))
            continue;
        if (!Ready(*s)) continue;
        s->kind = detail::WaitKind::Immediate;
        Run(s);
    }
    // Ended states are removed only here, after the walk, which keeps the indices above valid.
    states_.erase(std::remove_if(states_.begin(), states_.end(),
                                 [](const auto& s) { return s->done || s->stopped; }),
                  states_.end());
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& s : states_)
        if (!s->done && !s->stopped) ++n;
    return n;
}

}  // namespace eng
