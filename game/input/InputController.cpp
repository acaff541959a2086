/*
 * Each press is raycast once, and the front hit's chain of ancestors serves both jobs: hiding
 * pop-ups outside the chain, then raising the window found in it. Both lists hold handles, so an
 * entry can go dead without being removed. Every change to the canvas order ends with sort orders
 * matching list positions. One instance serves the game, and it listens to presses only while
 * enabled.
 */
#include "game/input/InputController.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/input/IfClickNotThisHidden.hpp"

namespace game {

namespace {
eng::Handle<InputController> instance;
}

InputController* InputController::Instance() {
    return instance.get();
}

void InputController::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        world().Destroy(&gameObject());
    }
}

void InputController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

eng::EventSystem* InputController::ClickAction() const {
    return eng::EventSystem::Of(world());
}

void InputController::OnEnable() {
    // A surplus router destroyed in Awake still exists for now; without this check it could
    // subscribe too, and one press would be handled twice.
    if (gameObject().destroyPending()) return;
    if (auto* es = ClickAction()) {
        es->pressAction += eng::Delegate<>(this, &InputController::OnClickPress);
        registered_ = true;
    }
}

void InputController::OnDisable() {
    if (!registered_) return;
    if (auto* es = ClickAction())
        es->pressAction -= eng::Delegate<>(this, &InputController::OnClickPress);
    registered_ = false;
}

// Drops dead handles from both lists. Sort orders are renumbered only if a canvas went, as that
// leaves a gap.
void InputController::Compact() {
    auto dead = [](const auto& h) { return !h; };
    HideNoClickTransforms.erase(
        std::remove_if(HideNoClickTransforms.begin(), HideNoClickTransforms.end(), dead),
        HideNoClickTransforms.end());
    size_t before = LayeredCanvases.size();
    LayeredCanvases.erase(std::remove_if(LayeredCanvases.begin(), LayeredCanvases.end(), dead),
                          LayeredCanvases.end());
    if (LayeredCanvases.size() != before) ReOrderLayeredCanvases();
}

void InputController::AddHideNoClickTransform(eng::Transform* t) {
    if (!t) return;
    for (auto& h : HideNoClickTransforms)
        if (h.get() == t) return;
    HideNoClickTransforms.emplace_back(t);
}

void InputController::DeleteHideNoClickTransform(eng::Transform* t) {
    HideNoClickTransforms.erase(
        std::remove_if(HideNoClickTransforms.begin(), HideNoClickTransforms.end(),
                       [&](const auto& h) { return h.get() == t; }),
        HideNoClickTransforms.end());
}

void InputController::AddLayedCanvas(eng::Canvas* canvas) {
    if (!canvas) return;
    for (auto& h : LayeredCanvases)
        if (h.get() == canvas) return;
    LayeredCanvases.emplace_back(canvas);
    // A new canvas goes on top: the third one registered gets order 2.
    canvas->SetSortingOrder(static_cast<int>(LayeredCanvases.size()) - 1);
}

void InputController::DeleteLayedCanvas(eng::Canvas* canvas) {
    // Dead handles go as well, so a null `canvas` still tidies the list.
    LayeredCanvases.erase(std::remove_if(LayeredCanvases.begin(), LayeredCanvases.end(),
                                         [&](const auto& h) { return h.get() == canvas || !h; }),
                          LayeredCanvases.end());
    ReOrderLayeredCanvases();
}

void InputController::TopTargetCanvas(eng::Canvas* canvas) {
    Compact();
    for (size_t i = 0; i < LayeredCanvases.size(); ++i)
        if (LayeredCanvases[i].get() == canvas) {
            TopTargetCanvas(static_cast<int>(i));
            return;
        }
    if (!canvas) return;
    // A canvas not registered yet is added on top. This lets a window be shown before its Start;
    // AddLayedCanvas then finds it in the list and leaves its place alone.
    LayeredCanvases.emplace_back(canvas);
    ReOrderLayeredCanvases();
}

void InputController::TopTargetCanvas(int index) {
    if (index < 0 || index >= static_cast<int>(LayeredCanvases.size())) return;
    // The handle is copied out before the erase. Index 0 of A, B, C gives B, C, A, renumbered 0,
    // 1, 2.
    auto moved = LayeredCanvases[static_cast<size_t>(index)];
    LayeredCanvases.erase(LayeredCanvases.begin() + index);
    LayeredCanvases.push_back(moved);
    ReOrderLayeredCanvases();
}

void InputController::ReOrderLayeredCanvases() {
    for (size_t i = 0; i < LayeredCanvases.size(); ++i)
        if (auto* c = LayeredCanvases[i].get()) c->SetSortingOrder(static_cast<int>(i));
}

// Lists the front hit first, then its parents up to the root. Hits further back are ignored, so a
// pop-up covered by another element does not count as pressed.
std::vector<eng::Transform*> InputController::GetAllParentsOfResult0(
    const std::vector<eng::RaycastResult>& results) {
    std::vector<eng::Transform*> chain;
    if (results.empty()) return chain;
    for (eng::GameObject* o = results.front().object; o; o = o->parent())
        chain.push_back(&o->transform());
    return chain;
}

void InputController::HideNoClickObjects(const std::vector<eng::Transform*>& parentsList) {
    // Collected before anything is hidden, because SetActive runs component callbacks that could
    // change the registered list during the loop.
    std::vector<eng::Transform*> shown;
    for (auto& h : HideNoClickTransforms)
        if (auto* t = h.get(); t && t->gameObject().activeInHierarchy()) shown.push_back(t);
    auto pressed = [&](eng::Transform* x) {
        return x && std::find(parentsList.begin(), parentsList.end(), x) != parentsList.end();
    };
    for (auto* t : shown) {
        auto* popup = t->gameObject().GetComponent<IfClickNotThisHidden>();
        if (!pressed(t) && !(popup && pressed(popup->opener.get())))
            t->gameObject().SetActive(false);
    }
}

// The chain runs from the inside out, so the innermost registered canvas is the one raised. The
// search stops there, as the move has changed the positions.
void InputController::TopClickedCanvas(const std::vector<eng::Transform*>& parentsList) {
    for (auto* t : parentsList)
        for (size_t i = 0; i < LayeredCanvases.size(); ++i)
            if (auto* c = LayeredCanvases[i].get(); c && &c->transform() == t) {
                TopTargetCanvas(static_cast<int>(i));
                return;
            }
}

void InputController::OnClickPress() {
    auto* es = ClickAction();
    if (!es) return;
    auto results = es->RaycastAll(es->pointerPosition());
    // A press that hits no element leaves pop-ups and window order as they are.
    if (results.empty()) return;
    auto chain = GetAllParentsOfResult0(results);
    HideNoClickObjects(chain);
    TopClickedCanvas(chain);
}

}  // namespace game
