/*
 * Ties a component to its object and world, and keeps track of the routines it has started. The
 * world's routine scheduler starts and stops them, while routines_ holds their states so that they
 * can be counted or stopped together. Finished entries stay listed until the next successful start
 * prunes them, so counting has to filter them out.
 */
#include "engine/core/Component.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject_->world().MarkLayoutDirty(*gameObject_);
    // Sync sees the new flag because enabled_ is already set; while the world is building, the
    // call is left out.
    if (!gameObject_->world().building()) gameObject_->world().Sync(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && gameObject_->activeInHierarchy() &&
           !gameObject_->destroyPending();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_->activeInHierarchy() || destroyPending_ || gameObject_->destroyPending()) {
        Log::Warning("routine not started: object '" + gameObject_->name() + "' is inactive");
        return RoutineHandle();
    }
    auto state = world().routines().Start(this, std::move(routine));
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& s) { return s->done || s->stopped; }),
                    routines_.end());
    // A routine may already be over when Start returns, and then it is not listed.
    if (!state->done && !state->stopped) routines_.push_back(state);
    return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto s = handle.lock();
    // Handles to expired routines or to those of another component are ignored.
    if (!s || s->owner != this) return;
    world().routines().Stop(s);
}

void Component::StopAllRoutines() {
    // Moving the list out first keeps this loop independent of changes to routines_ during Stop.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& s : list)
        world().routines().Stop(s);
}

size_t Component::RunningRoutineCount() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (!s->done && !s->stopped) ++n;
    return n;
}

}  // namespace eng
