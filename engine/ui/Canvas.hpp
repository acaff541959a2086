#pragma once
// A UI layer: a world-space rectangle whose elements are drawn and hit-tested together. Layers
// go by sort order (higher is drawn above and hit first); equal orders go by creation, later
// above. A disabled layer is neither drawn nor hit; its objects keep their state.

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/UiRoles.hpp"

namespace eng {

class Canvas : public Component {
public:
    Canvas() { AddRole(ui_role::kCanvas); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    uint64_t serial() const { return serial_; }

    // Enabled layers of a world, bottom first (the drawing order).
    static std::vector<Canvas*> Layers(const World& world);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace eng
