#pragma once
// Pointer event data and the handler interfaces a component implements to receive them. Events
// go to the nearest object up the parent chain (from the top-most element hit) that has a
// handler for them.

#include <glm/glm.hpp>

#include "engine/core/Object.hpp"

namespace eng {

class GameObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    int pointerId = 0;  // 0 the mouse, 1.. touches
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.f};       // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.f};  // where the press began
    glm::vec2 delta{0.f};          // movement since the last event
    glm::vec2 scrollDelta{0.f};    // wheel: positive y scrolls up
    bool isTouch = false;
    bool dragging = false;
    Handle<GameObject> pressTarget;  // the object that took the press
    Handle<GameObject> hitObject;    // the top-most element under the pointer now
    int buttonNumber() const { return static_cast<int>(button); }
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press and a release on the same element (its nearest click handler).
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// Told when the event system's current selection moves away from it.
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace eng
