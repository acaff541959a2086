/*
 * Turns queued input into calls on handler components. OnInput takes the events in order and
 * Process deals with each: keys and text go to the key handlers, while pointer events first look
 * up what lies under the point through RaycastAll, which uses the hit list each layer keeps. Move,
 * press and release then work on a record per pointer and button, so that the targets chosen at
 * the press are still known at the release.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UiRoles.hpp"

namespace eng {

namespace {

// Declared ahead because HitsIn and ItemHits call each other: an item may itself contain a culled
// list. `last` is passed through both, so that one object gives one hit across the nested lists.
void HitsIn(const HitList& list, Canvas& layer, glm::vec3 wp, std::vector<RaycastResult>& out,
            const GameObject*& last);

// The hits among the items of a culled list near the point: found by a search over where the
// items lie (the same index drawing keeps), each item's targets collected only then.
void ItemHits(const HitList::Target& t, Canvas& layer, glm::vec3 wp,
              std::vector<RaycastResult>& out, const GameObject*& last) {
    GameObject& listObject = *t.object;
    // The list's own mask, which its items are a list of in turn.
    const RectMask* own = nullptr;
    for (const auto& c : listObject.components())
        if ((c->roles() & ui_role::kRectMask) && !c->destroyPending()) {
            own = static_cast<const RectMask*>(c.get());
            break;
        }
    auto look = [&](GameObject& item) {
        // Made afresh for each item looked at, with guard indices of its own. The guards above the
        // list are not in it; HitsIn has tested them before calling ItemHits.
        HitList sub;
        CollectHitTargets(item, layer, sub, own);
        HitsIn(sub, layer, wp, out, last);
    };
    const RectMask& cull = *t.items;
    // Asked again at the point, since culling may have been switched off after the layer's list
    // was made. Every child is then looked into.
    if (!cull.enabled() || !cull.cullItems) {
        for (GameObject* item : listObject.children())
            look(*item);
        return;
    }
    const ItemIndex& index = cull.ItemsOf(listObject);
    const glm::vec2 p = t.rect->WorldToLocalPoint(wp);
    // The point as a rectangle without size, in the form the mask's tests take: (3, 4) becomes {3,
    // 4, 3, 4}.
    const glm::vec4 at{p.x, p.y, p.x, p.y};
    const auto [first, end] = RectMask::NearRun(index, at);
    // The run narrows the search and FarOutside then decides for each entry. `rect` and `child`
    // run in parallel, `child` giving the position among the list's children.
    for (size_t i = first; i < end; ++i)
        if (!RectMask::FarOutside(index.rect[i], at)) look(*listObject.children()[index.child[i]]);
}

// The hits among a layer's targets (or an item's), in drawing order: a guard (a mask or a fade
// group above a target) is asked once per point however many targets it guards.
void HitsIn(const HitList& list, Canvas& layer, glm::vec3 wp, std::vector<RaycastResult>& out,
            const GameObject*& last) {
    // -1 is not asked yet, 0 is closed, 1 is open. The answers hold for this one point, so they
    // live no longer than the call.
    std::vector<int8_t> guardOk(list.guards.size(), -1);
    auto passes = [&](uint32_t i) {
        if (guardOk[i] < 0) {
            const HitList::Guard& g = list.guards[i];
            bool ok = true;
            // A disabled fade group or mask closes nothing, here and in the tests below.
            if (g.fade && g.fade->enabled() && !g.fade->blocksRaycasts) ok = false;
            if (g.mask && g.mask->enabled() && !g.rect->ContainsWorldPoint(wp)) ok = false;
            if (ok && g.cull && g.cull->enabled() && g.cull->cullItems) {
                // Far from this item of a culled list: it and all under it are skipped, by
                // the same margin of its own size that drawing keeps.
                const glm::vec2 p = g.rect->WorldToLocalPoint(wp);
                ok = !RectMask::FarOutside(g.item->RectInParent(g.rect->rect()),
                                           {p.x, p.y, p.x, p.y});
            }
            guardOk[i] = ok ? 1 : 0;
        }
        return guardOk[i] == 1;
    };
    for (const HitList::Target& t : list.targets) {
        // Graphics of one object stand next to each other in the list, so comparing with the last
        // hit is enough. `last` is set on a hit alone, so a second graphic still gets its chance
        // when the first is missed. An entry for a culled list is exempt: its object may just have
        // been hit by its own graphic, and the items must still be searched.
        if (t.object == last && !t.items) continue;  // one hit per object
        Graphic* g = t.graphic;
        if (g && (!g->isActiveAndEnabled() || !g->raycastTarget)) continue;
        bool open = true;
        for (uint32_t k = 0; k < t.guardCount && open; ++k)
            open = passes(list.guardOf[t.firstGuard + k]);
        if (!open) continue;
        if (t.items) {
            ItemHits(t, layer, wp, out, last);
            continue;
        }
        const glm::vec2 local = t.rect->WorldToLocalPoint(wp);
        // The rectangle is tested first, and the graphic can then refuse the point by its own
        // shape. Both work in the local space of the target.
        if (!t.rect->rect().Contains(local) || !g->HitTestLocal(local)) continue;
        out.push_back({t.object, g, &layer, wp});
        last = t.object;
    }
}

// The hits in one layer, in drawing order, from the list the layer keeps.
void CollectHits(Canvas& layer, glm::vec3 wp, std::vector<RaycastResult>& out) {
    const GameObject* last = nullptr;
    HitsIn(layer.hitList(), layer, wp, out, last);
}

template <class H, class F>
void ExecuteOn(GameObject* o, F&& call) {
    if (!o) return;
    // By index and with the size read at each step, because a handler may add components while the
    // loop runs, which could invalidate an iterator.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        // The cast goes from the component to an unrelated handler interface, so it has to be
        // dynamic. Each active component that implements the interface is called, not just the
        // first.
        if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) call(*h);
    }
}

}  // namespace

Camera* EventSystem::camera() const {
    return camera_ ? camera_ : Camera::Main(*world_);
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) const {
    std::vector<RaycastResult> out;
    Camera* cam = camera();
    if (!cam) return out;
    glm::vec3 wp = cam->ScreenToWorldPoint(screen);
    auto layers = Canvas::Layers(*world_);
    // Layers come bottom first and hits in drawing order, so both are walked backwards: layer A
    // with a1, a2 below layer B with b1 gives b1, a2, a1. Callers rely on the front entry being
    // the topmost.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        // A layer's hit list starts at its own object, so fade groups further up are not among its
        // guards and are asked here, once for the whole layer.
        if (auto* p = (*it)->gameObject().parent(); p && !FadeGroup::BlocksRaycasts(*p)) continue;
        std::vector<RaycastResult> inLayer;
        CollectHits(**it, wp, inLayer);
        out.insert(out.end(), inLayer.rbegin(), inLayer.rend());
    }
    return out;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Changed before the old object is told, so OnDeselect sees the new selection, and a handler
    // that selects the same object again returns at the test above.
    selected_ = object;
    ExecuteOn<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
}

EventSystem::PointerState& EventSystem::State(int pointerId, PointerButton button) {
    // Creates the record on first use. Buttons of one pointer have separate records, so each can
    // have its own press and drag.
    auto& s = pointers_[{pointerId, static_cast<int>(button)}];
    s.data.pointerId = pointerId;
    s.data.button = button;
    return s;
}

void EventSystem::OnInput(World&) {
    // Moved out before processing, so an event that a handler adds to the queue waits for the next
    // call instead of changing the vector being walked.
    auto queue = std::move(queue_);
    queue_.clear();
    for (const auto& e : queue)
        Process(e);
}

void EventSystem::UpdateHover(PointerState& s, GameObject* top, bool clearAll) {
    // From the object under the pointer up to the root, since parents count as hovered too. Going
    // from button A to button B in panel P compares {A, P} with {B, P}: A gets the exit, then B
    // the enter, and P gets neither.
    std::vector<GameObject*> chain;
    if (!clearAll)
        for (GameObject* o = top; o; o = o->parent())
            chain.push_back(o);
    auto old = std::move(s.hovered);
    s.hovered.clear();
    for (auto& h : old) {
        GameObject* o = h.get();
        if (o && std::find(chain.begin(), chain.end(), o) == chain.end())
            ExecuteOn<PointerExitHandler>(o,
                                          [&](PointerExitHandler& x) { x.OnPointerExit(s.data); });
    }
    for (GameObject* o : chain) {
        bool was = std::any_of(old.begin(), old.end(), [&](auto& h) { return h.get() == o; });
        if (!was)
            ExecuteOn<PointerEnterHandler>(
                o, [&](PointerEnterHandler& x) { x.OnPointerEnter(s.data); });
    }
    for (GameObject* o : chain)
        s.hovered.push_back(o);
}

void EventSystem::ProcessDrag(PointerState& s) {
    GameObject* drag = s.drag.get();
    if (!drag) return;
    // Measured from the press, not from the last move. With a threshold of 10, a press at (0, 0)
    // starts dragging at (6, 8), exactly 10 away.
    if (!s.data.dragging && glm::length(s.data.position - s.data.pressPosition) >= dragThreshold) {
        // Called while `dragging` is still false and `delta` is still that of the last move; both
        // change before the first OnDrag.
        ExecuteOn<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(s.data); });
        s.data.dragging = true;
        // The first drag step carries the whole way from the press, so that what is dragged
        // follows the pointer exactly and not the threshold behind it.
        s.data.delta = s.data.position - s.data.pressPosition;
        // A drag taken over by another object, such as a list around the pressed button, ends the
        // press: the button gets its pointer-up now and no click on release. When the pressed
        // object is itself the one dragged, the press goes on and a click stays possible.
        if (s.press.get() != drag) {
            ExecuteOn<PointerUpHandler>(s.press.get(),
                                        [&](PointerUpHandler& h) { h.OnPointerUp(s.data); });
            s.eligibleForClick = false;
            s.press = nullptr;
            s.data.pressTarget = nullptr;
        }
    }
    // `s.drag` is asked again because the handlers above have run since `drag` was read.
    if (s.data.dragging && s.drag)
        ExecuteOn<DragHandler>(s.drag.get(), [&](DragHandler& h) { h.OnDrag(s.data); });
}

int EventSystem::AddKeyHandler(KeyHandler handler) {
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer handler.
    const int id = nextKeyHandler_++;
    keyHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void EventSystem::RemoveKeyHandler(int id) {
    keyHandlers_.erase(std::remove_if(keyHandlers_.begin(), keyHandlers_.end(),
                                      [&](const auto& h) { return h.first == id; }),
                       keyHandlers_.end());
}

void EventSystem::Process(const InputEvent& e) {
    if (e.kind == InputKind::Key || e.kind == InputKind::Text) {
        if (e.kind == InputKind::Key && e.key == Key::None) return;
        KeyEvent k{e.kind, e.key, e.text};
        // A copy: handlers may add or remove handlers (a dialog closing on Esc).
        auto handlers = keyHandlers_;
        // Newest handler first, until one returns true. The check against the live list skips a
        // handler that an earlier one removed during this event; one added meanwhile is not in the
        // copy and waits for the next event.
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            const bool present = std::any_of(keyHandlers_.begin(), keyHandlers_.end(),
                                             [&](const auto& h) { return h.first == it->first; });
            if (present && it->second && it->second(k)) break;
        }
        return;
    }
    const bool mouse = !e.isTouch;
    // The mouse is pointer 0 whatever id the event carries, and a touch is treated as the left
    // button, so both share the code below.
    const int id = mouse ? 0 : e.pointerId;
    const PointerButton button = mouse ? e.button : PointerButton::Left;
    auto hits = RaycastAll(e.position);
    GameObject* top = hits.empty() ? nullptr : hits.front().object;
    // Further fingers do not change the flag while a primary touch is down.
    if (mouse || id == primaryTouch_ || primaryTouch_ < 0) pointerOverUI_ = top != nullptr;

    switch (e.kind) {
        case InputKind::Move: {
            // Every button of this pointer moves; hover follows the left button's record.
            for (auto& [key, s] : pointers_) {
                if (key.first != id) continue;
                s.data.delta = e.position - s.data.position;
                s.data.position = e.position;
                s.data.hitObject = top;
            }
            // Fetched after the loop, as it may create the record: a first move then sets the
            // position without a delta measured from an unset one.
            auto& left = State(id, PointerButton::Left);
            left.data.position = e.position;
            left.data.isTouch = e.isTouch;
            // A touch hovers only while it is pressed; the mouse does so at any time.
            if (mouse || left.pressed) UpdateHover(left, top, false);
            for (auto& [key, s] : pointers_)
                if (key.first == id && s.pressed) ProcessDrag(s);
            if (mouse || id == primaryTouch_) pointerPosition_ = e.position;
            break;
        }
        case InputKind::Press: {
            auto& s = State(id, button);
            s.data.delta = e.position - s.data.position;
            s.data.position = s.data.pressPosition = e.position;
            s.data.isTouch = e.isTouch;
            s.data.dragging = false;
            s.data.hitObject = top;
            // The left mouse button, or the first finger down while no other is primary.
            const bool primary = mouse ? button == PointerButton::Left : primaryTouch_ < 0;
            if (!mouse && primary) primaryTouch_ = id;
            if (primary) {
                pointerPosition_ = e.position;
                pointerPressed_ = true;
                // Runs before any pointer-down handler, hence the second raycast: if it closes a
                // dialog, the press goes to what was beneath.
                pressAction.Invoke();
                // The press action's handlers may have changed what is under the pointer.
                hits = RaycastAll(e.position);
                top = hits.empty() ? nullptr : hits.front().object;
                s.data.hitObject = top;
            }
            // A finger has no hover before it lands, so the enter calls are made here, ahead of
            // the pointer-down.
            if (e.isTouch) UpdateHover(s, top, false);
            // A press away from the current selection clears it.
            if (FindHandler<DeselectHandler>(top) != selected_.get()) SetSelected(nullptr);
            s.pressed = true;
            s.eligibleForClick = true;
            GameObject* pressObj = ExecuteHierarchy<PointerDownHandler>(
                top, [&](PointerDownHandler& h) { h.OnPointerDown(s.data); });
            // An object that handles clicks but not pointer-down is still recorded as pressed, or
            // the release would have nothing to match.
            if (!pressObj) pressObj = FindHandler<PointerClickHandler>(top);
            s.press = pressObj;
            s.data.pressTarget = pressObj;
            // Searched for separately from the press target, so the two may be different objects.
            // Nothing is dragged until ProcessDrag sees the threshold reached.
            s.drag = FindHandler<DragHandler>(top);
            break;
        }
        case InputKind::Release: {
            auto& s = State(id, button);
            s.data.delta = e.position - s.data.position;
            s.data.position = e.position;
            s.data.hitObject = top;
            // A release without a recorded press updates the position and calls no handler.
            if (!s.pressed) break;
            s.pressed = false;
            GameObject* press = s.press.get();
            ExecuteOn<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(s.data); });
            // A click needs the nearest click handler under the release to be the pressed object
            // itself. If a child took the pointer-down and its parent handles clicks, the two
            // differ and no click follows.
            GameObject* clickTarget = FindHandler<PointerClickHandler>(top);
            // Nothing marked for destruction is clicked, though it is still there this frame.
            if (press && press == clickTarget && s.eligibleForClick && !e.cancelled &&
                !press->destroyPending())
                ExecuteOn<PointerClickHandler>(
                    press, [&](PointerClickHandler& h) { h.OnPointerClick(s.data); });
            // Comes after pointer-up and click, and only for a drag that really began. The targets
            // are cleared below, once no handler needs them.
            if (s.drag && s.data.dragging)
                ExecuteOn<EndDragHandler>(s.drag.get(),
                                          [&](EndDragHandler& h) { h.OnEndDrag(s.data); });
            s.press = nullptr;
            s.drag = nullptr;
            s.data.pressTarget = nullptr;
            s.data.dragging = false;
            s.eligibleForClick = false;
            if (e.isTouch) {
                // A lifted finger is over nothing, so everything it hovered gets an exit. The
                // mouse keeps its hover.
                UpdateHover(s, nullptr, true);
                if (id == primaryTouch_) {
                    // Another finger still down is not promoted; the next touch to press becomes
                    // primary.
                    primaryTouch_ = -1;
                    pointerPressed_ = false;
                }
            } else if (button == PointerButton::Left) {
                pointerPressed_ = false;
            }
            break;
        }
        case InputKind::Key:
        case InputKind::Text:
            break;
        case InputKind::Wheel: {
            auto& s = State(id, PointerButton::Left);
            s.data.position = e.position;
            s.data.scrollDelta = e.wheel;
            ExecuteHierarchy<ScrollHandler>(top, [&](ScrollHandler& h) { h.OnScroll(s.data); });
            // The record is shared with the left button, so the amount is cleared, or later
            // callbacks would see an old scroll.
            s.data.scrollDelta = glm::vec2(0.f);
            break;
        }
    }
}

}  // namespace eng
