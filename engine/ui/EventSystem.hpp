#pragma once
// The UI event system: hit testing at screen points and delivery of pointer events.
//
// The platform (or a test) queues raw input; during the input step of each frame every queued
// event is handled in order:
//   press   - the press action fires first (primary pointer only), then PointerDown goes to the
//             nearest down handler up the chain from the top-most hit; the press target is that
//             object (or the nearest click handler); the nearest drag handler is remembered.
//   move    - Enter/Exit for objects that the pointer's chain gained/lost; once a pressed
//             pointer moved more than dragThreshold pixels: BeginDrag, then Drag per move.
//   release - PointerUp to the press target; PointerClick if the nearest click handler under
//             the release point is the press target; EndDrag if dragging.
//   wheel   - Scroll to the nearest scroll handler.
// A touch counts as the left button; its enter comes with the press and its exit with the
// release.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace eng {

class Camera;
class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec3 worldPosition{0.f};
};

enum class InputKind { Move, Press, Release, Wheel, Key, Text };

// Keys the game reacts to; every other key is None and reaches no handler.
enum class Key { None, Escape, Enter, Backspace, Delete, Left, Right, Up, Down, Home, End, Tab };

// A key press (kind Key) or typed text (kind Text, UTF-8 in `text`), as key handlers get it.
struct KeyEvent {
    InputKind kind = InputKind::Key;
    Key key = Key::None;
    std::string text;
};

struct InputEvent {
    InputKind kind = InputKind::Move;
    int pointerId = 0;  // 0 the mouse; touches 1 and up
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.f};
    glm::vec2 wheel{0.f};
    bool isTouch = false;
    Key key = Key::None;  // Key events
    std::string text;     // Text events
    // A release that takes the press back (the finger became part of a gesture): no click.
    bool cancelled = false;
    // Wheel events: Ctrl was held (the screen's zoom view takes those).
    bool ctrl = false;
};

class EventSystem : public WorldSystem {
public:
    explicit EventSystem(World& world) : world_(&world) {}

    // Every element under a screen point, top-most first: layers by sort order (then
    // creation), inside a layer the reverse of drawing order. Skipped: disabled layers, inactive
    // objects, disabled graphics, graphics that are not raycast targets, subtrees under a fade
    // group that does not block, points clipped away by a RectMask, transparent pixels under an
    // image's alpha threshold.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screen) const;

    void Queue(const InputEvent& e) { queue_.push_back(e); }
    void OnInput(World& world) override;

    // The camera that turns screen points into world points (Camera::Main when unset).
    void SetCamera(Camera* camera) { camera_ = camera; }
    Camera* camera() const;

    // The current selection (a selectable control), or none.
    GameObject* currentSelected() const { return selected_.get(); }
    void SetSelected(GameObject* object);
    void ClearSelection() { SetSelected(nullptr); }

    // The press action: fires once per press of the primary pointer (the mouse's left button
    // or the first touch), before the UI's own events of that press.
    Event<> pressAction;
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool pointerPressed() const { return pointerPressed_; }

    float dragThreshold = 5.f;  // screen pixels

    // Is a pointer currently over an element (the top-most hit of the mouse or a touch)?
    bool IsPointerOverUI() const { return pointerOverUI_; }

    static EventSystem* Of(World& world) { return world.GetSystem<EventSystem>(); }

    // Keyboard. Key and text events go to the key handlers, the most recently added first,
    // until one returns true (it consumed the event). A handler added while another is open
    // (a dialog over a menu) thus answers first. The id removes the handler again.
    using KeyHandler = std::function<bool(const KeyEvent&)>;
    int AddKeyHandler(KeyHandler handler);
    void RemoveKeyHandler(int id);
    // Text input: while a text field holds it (by its id), the platform delivers typed text
    // (and shows an on-screen keyboard where there is one). Release gives it up if still held.
    void HoldTextInput(int owner) { textOwner_ = owner; }
    void ReleaseTextInput(int owner) {
        if (textOwner_ == owner) textOwner_ = 0;
    }
    bool textInputWanted() const { return textOwner_ != 0; }

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        bool eligibleForClick = false;
        eng::Handle<GameObject> press;
        eng::Handle<GameObject> drag;
        std::vector<eng::Handle<GameObject>> hovered;  // the chain under the pointer, leaf first
    };
    void Process(const InputEvent& e);
    void UpdateHover(PointerState& s, GameObject* top, bool clearAll);
    void ProcessDrag(PointerState& s);
    PointerState& State(int pointerId, PointerButton button);

    World* world_ = nullptr;
    Camera* camera_ = nullptr;
    std::vector<InputEvent> queue_;
    std::map<std::pair<int, int>, PointerState> pointers_;
    eng::Handle<GameObject> selected_;
    glm::vec2 pointerPosition_{0.f};
    bool pointerPressed_ = false;
    bool pointerOverUI_ = false;
    int primaryTouch_ = -1;
    std::vector<std::pair<int, KeyHandler>> keyHandlers_;
    int nextKeyHandler_ = 1;
    int textOwner_ = 0;
};

// Delivers an event to the nearest object up the chain from `start` that has a component of
// type H (enabled, on an active object); returns that object or nullptr.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    for (GameObject* o = start; o; o = o->parent()) {
        bool found = false;
        for (auto& c : o->components()) {
            auto* h = dynamic_cast<H*>(c.get());
            if (h && c->isActiveAndEnabled()) {
                found = true;
                call(*h);
            }
        }
        if (found) return o;
    }
    return nullptr;
}

// The nearest object up the chain that would handle H, without calling it.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

}  // namespace eng
