#pragma once
// Esc closes what was opened last. EscapeHook holds one key handler in the event system while
// something is open (the newest handler answers first, so the top-most pop-up or dialog closes
// first); CloseOnEscape hides a pop-up object on Esc while it is active.

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"

namespace game {

class EscapeHook {
public:
    EscapeHook() = default;
    EscapeHook(const EscapeHook&) = delete;
    EscapeHook& operator=(const EscapeHook&) = delete;
    ~EscapeHook() { Release(); }

    // (Re)takes Esc: `onEscape` runs on the next Esc no newer holder takes.
    void Hold(eng::World& world, std::function<void()> onEscape);
    void Release();
    bool held() const { return id_ != 0; }

private:
    eng::World* world_ = nullptr;
    int id_ = 0;
};

class CloseOnEscape : public eng::Component {
public:
    // Runs instead of hiding the object when set.
    std::function<void()> onEscape;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EscapeHook hook_;
};

}  // namespace game
