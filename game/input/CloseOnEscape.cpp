/*
 * Ties an Esc handler to a span of time: Hold adds it to the world's event system and Release
 * takes it out. The component holds its hook exactly from OnEnable to OnDisable, so the captured
 * `this` is not called while it is disabled.
 */
#include "game/input/CloseOnEscape.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

void EscapeHook::Hold(eng::World& world, std::function<void()> onEscape) {
    Release();
    auto* events = eng::EventSystem::Of(world);
    if (!events) return;
    world_ = &world;
    id_ = events->AddKeyHandler([fn = std::move(onEscape)](const eng::KeyEvent& e) {
        // False passes the event on to other handlers; true, below, uses it up.
        if (e.kind != eng::InputKind::Key || e.key != eng::Key::Escape) return false;
        if (fn) fn();
        return true;
    });
}

void EscapeHook::Release() {
    if (id_ && world_)
        if (auto* events = eng::EventSystem::Of(*world_)) events->RemoveKeyHandler(id_);
    id_ = 0;
    world_ = nullptr;
}

void CloseOnEscape::OnEnable() {
    hook_.Hold(world(), [this] {
        if (onEscape)
            onEscape();
        else
            gameObject().SetActive(false);
    });
}

void CloseOnEscape::OnDisable() {
    hook_.Release();
}

}  // namespace game
