#pragma once
// A scrolling view: a content rect moved behind a viewport (put a RectMask on the viewport to
// clip it). The viewport is the scroll view's own rect unless one is set. The player scrolls with
// the wheel or by dragging the content; the content never leaves the viewport's edges on the
// axes that scroll (no elastic overshoot). Content no larger than the viewport does not scroll:
// it is kept with its top edge at the viewport's top (vertically) and its left edge at the
// viewport's left (horizontally).
//
// Normalized position, per axis 0..1: vertically 0 shows the bottom of the content and 1 its
// top; horizontally 0 shows its left end and 1 its right end. Content that fits reads 1 (top)
// vertically and 0 (left) horizontally.
//
// The content is moved through its anchoredPosition, in its parent's space.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace eng {

class RectTransform;

class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    // How far one wheel notch moves the content, in the viewport's units (world units unless the
    // viewport is scaled).
    float scrollSensitivity = 40.f;
    // The normalized position after the content moved.
    Event<glm::vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetAxis(1, y); }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetAxis(0, x); }

    // Lays out now what changed (rows added this frame count) and shows the bottom / top.
    void ScrollToBottom();
    void ScrollToTop();
    // Moves the content back inside the limits (after code resized or moved it).
    void Clamp();
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Box {
        glm::vec2 min{0.f}, max{0.f};
    };
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Box ViewBox() const;
    Box ContentBox() const;
    glm::vec2 PointerInView(glm::vec2 screen) const;
    void SetAxis(int axis, float value);
    // Moves the content by `wanted` (viewport units) as far as the limits allow.
    void MoveClamped(glm::vec2 wanted);
    void Move(glm::vec2 delta);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool dragging_ = false;
    glm::vec2 dragPointerStart_{0.f};
    glm::vec2 dragContentStart_{0.f};
};

}  // namespace eng
