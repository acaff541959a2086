#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UiRoles.hpp"

namespace eng {

namespace {

// One pass over each object's components by their UI roles (no casts looked up): this runs
// for every object of every layer on every pointer move.
void CollectHits(GameObject& go, const Canvas& layer, glm::vec3 wp, std::vector<RaycastResult>& out,
                 bool isList = false) {
    if (!go.activeInHierarchy() || go.destroyPending()) return;
    const RectMask* mask = nullptr;
    bool hasGraphic = false;
    for (const auto& c : go.components()) {
        const Component* comp = c.get();
        const uint32_t roles = comp->roles();
        if (!roles || comp->destroyPending()) continue;
        if ((roles & ui_role::kCanvas) && &go != &layer.gameObject()) return;  // its own layer
        if (roles & ui_role::kFadeGroup) {
            auto* g = static_cast<const FadeGroup*>(comp);
            if (g->enabled() && !g->blocksRaycasts) return;
        }
        if ((roles & ui_role::kRectMask) && !mask) mask = static_cast<const RectMask*>(comp);
        if (roles & ui_role::kGraphic) hasGraphic = true;
    }
    auto* rt = go.rectTransform();
    if (mask && mask->enabled() && rt && !rt->ContainsWorldPoint(wp)) return;
    if (rt && hasGraphic) {
        for (const auto& c : go.components()) {
            if (!(c->roles() & ui_role::kGraphic) || c->destroyPending()) continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
            glm::vec2 local = rt->WorldToLocalPoint(wp);
            if (!rt->rect().Contains(local) || !g->HitTestLocal(local)) continue;
            out.push_back({&go, g, const_cast<Canvas*>(&layer), wp});
            break;
        }
    }
    // The items of a culled list (RectMask::cullItems): only those near the point are looked
    // at, by the same margin of their own size that drawing keeps.
    if (isList && rt) {
        const Rect own = rt->rect();
        const glm::vec2 p = rt->WorldToLocalPoint(wp);
        for (auto* ch : go.children()) {
            if (!ch->rectTransform()) continue;
            const Rect b = ch->rectTransform()->RectInParent(own);
            if (p.x < b.x - b.width || p.x > b.xMax() + b.width || p.y < b.y - b.height ||
                p.y > b.yMax() + b.height)
                continue;
            CollectHits(*ch, layer, wp, out);
        }
        return;
    }
    const bool lists = mask && mask->enabled() && mask->cullItems;
    for (auto* ch : go.children())
        CollectHits(*ch, layer, wp, out, lists);
}

template <class H, class F>
void ExecuteOn(GameObject* o, F&& call) {
    if (!o) return;
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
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
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (auto* p = (*it)->gameObject().parent(); p && !FadeGroup::BlocksRaycasts(*p)) continue;
        std::vector<RaycastResult> inLayer;
        CollectHits((*it)->gameObject(), **it, wp, inLayer);
        out.insert(out.end(), inLayer.rbegin(), inLayer.rend());
    }
    return out;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    selected_ = object;
    ExecuteOn<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
}

EventSystem::PointerState& EventSystem::State(int pointerId, PointerButton button) {
    auto& s = pointers_[{pointerId, static_cast<int>(button)}];
    s.data.pointerId = pointerId;
    s.data.button = button;
    return s;
}

void EventSystem::OnInput(World&) {
    auto queue = std::move(queue_);
    queue_.clear();
    for (const auto& e : queue)
        Process(e);
}

void EventSystem::UpdateHover(PointerState& s, GameObject* top, bool clearAll) {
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
    if (!s.data.dragging && glm::length(s.data.position - s.data.pressPosition) >= dragThreshold) {
        ExecuteOn<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(s.data); });
        s.data.dragging = true;
        // The first drag step carries the whole way from the press, so that what is dragged
        // follows the pointer exactly and not the threshold behind it.
        s.data.delta = s.data.position - s.data.pressPosition;
        if (s.press.get() != drag) {
            ExecuteOn<PointerUpHandler>(s.press.get(),
                                        [&](PointerUpHandler& h) { h.OnPointerUp(s.data); });
            s.eligibleForClick = false;
            s.press = nullptr;
            s.data.pressTarget = nullptr;
        }
    }
    if (s.data.dragging && s.drag)
        ExecuteOn<DragHandler>(s.drag.get(), [&](DragHandler& h) { h.OnDrag(s.data); });
}

int EventSystem::AddKeyHandler(KeyHandler handler) {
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
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            const bool present = std::any_of(keyHandlers_.begin(), keyHandlers_.end(),
                                             [&](const auto& h) { return h.first == it->first; });
            if (present && it->second && it->second(k)) break;
        }
        return;
    }
    const bool mouse = !e.isTouch;
    const int id = mouse ? 0 : e.pointerId;
    const PointerButton button = mouse ? e.button : PointerButton::Left;
    auto hits = RaycastAll(e.position);
    GameObject* top = hits.empty() ? nullptr : hits.front().object;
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
            auto& left = State(id, PointerButton::Left);
            left.data.position = e.position;
            left.data.isTouch = e.isTouch;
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
            const bool primary = mouse ? button == PointerButton::Left : primaryTouch_ < 0;
            if (!mouse && primary) primaryTouch_ = id;
            if (primary) {
                pointerPosition_ = e.position;
                pointerPressed_ = true;
                pressAction.Invoke();
                // The press action's handlers may have changed what is under the pointer.
                hits = RaycastAll(e.position);
                top = hits.empty() ? nullptr : hits.front().object;
                s.data.hitObject = top;
            }
            if (e.isTouch) UpdateHover(s, top, false);
            // A press away from the current selection clears it.
            if (FindHandler<DeselectHandler>(top) != selected_.get()) SetSelected(nullptr);
            s.pressed = true;
            s.eligibleForClick = true;
            GameObject* pressObj = ExecuteHierarchy<PointerDownHandler>(
                top, [&](PointerDownHandler& h) { h.OnPointerDown(s.data); });
            if (!pressObj) pressObj = FindHandler<PointerClickHandler>(top);
            s.press = pressObj;
            s.data.pressTarget = pressObj;
            s.drag = FindHandler<DragHandler>(top);
            break;
        }
        case InputKind::Release: {
            auto& s = State(id, button);
            s.data.delta = e.position - s.data.position;
            s.data.position = e.position;
            s.data.hitObject = top;
            if (!s.pressed) break;
            s.pressed = false;
            GameObject* press = s.press.get();
            ExecuteOn<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(s.data); });
            GameObject* clickTarget = FindHandler<PointerClickHandler>(top);
            // Nothing marked for destruction is clicked, though it is still there this frame.
            if (press && press == clickTarget && s.eligibleForClick && !e.cancelled &&
                !press->destroyPending())
                ExecuteOn<PointerClickHandler>(
                    press, [&](PointerClickHandler& h) { h.OnPointerClick(s.data); });
            if (s.drag && s.data.dragging)
                ExecuteOn<EndDragHandler>(s.drag.get(),
                                          [&](EndDragHandler& h) { h.OnEndDrag(s.data); });
            s.press = nullptr;
            s.drag = nullptr;
            s.data.pressTarget = nullptr;
            s.data.dragging = false;
            s.eligibleForClick = false;
            if (e.isTouch) {
                UpdateHover(s, nullptr, true);
                if (id == primaryTouch_) {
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
            s.data.scrollDelta = glm::vec2(0.f);
            break;
        }
    }
}

}  // namespace eng
