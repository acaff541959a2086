#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace eng {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t nextSerial = 0;
}  // namespace

void Canvas::Awake() {
    serial_ = ++nextSerial;
}

void Canvas::OnEnable() {
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Canvas*> Canvas::Layers(const World& world) {
    std::vector<Canvas*> out;
    for (auto* c : Registry()) {
        if (&c->world() != &world || !c->isActiveAndEnabled()) continue;
        // A layer inside a hidden layer (an open drop-down list in a closed dialog) is hidden.
        bool hidden = false;
        for (const GameObject* o = c->gameObject().parent(); o && !hidden; o = o->parent())
            if (auto* outer = o->GetComponent<Canvas>(); outer && !outer->enabled()) hidden = true;
        if (!hidden) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace eng
