#pragma once
// A UI layer: a world-space rectangle whose elements are drawn and hit-tested together. Layers
// go by sort order (higher is drawn above and hit first); equal orders go by creation, later
// above. A disabled layer is neither drawn nor hit; its objects keep their state.

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/UiRoles.hpp"

namespace eng {

class FadeGroup;
class GameObject;
class Graphic;
class Canvas;
class RectMask;
class RectTransform;

// What the hit test walks in a layer, kept by the layer: its graphics in drawing order, each
// with the masks and fade groups above it inside the layer (guards, by index).
struct HitList {
    struct Target {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        uint32_t firstGuard = 0, guardCount = 0;  // into guardOf
        // Set for a list under a mask that culls items: `object` is the list and `graphic`
        // nullptr; its items are not kept here but looked into at the point, only those near
        // it, so that a long list costs neither the making of this list nor each hit.
        const RectMask* items = nullptr;
    };
    struct Guard {
        const RectMask* mask = nullptr;   // clips away what lies outside `rect`
        const FadeGroup* fade = nullptr;  // lets the pointer through unless it blocks
        RectTransform* rect = nullptr;
        // An item of a list under a culling mask (RectMask::cullItems): while the mask culls,
        // the point must lie within the item's own size of it (`rect` is then the list's).
        const RectMask* cull = nullptr;
        RectTransform* item = nullptr;
    };
    std::vector<Target> targets;
    std::vector<uint32_t> guardOf;
    std::vector<Guard> guards;
};

// Appends the hit targets of `root` and of what lies under it, as a layer's list holds them.
// `listOf`: the mask on `root`'s parent, when `root` is a list under it.
void CollectHitTargets(GameObject& root, const Canvas& layer, HitList& out,
                       const RectMask* listOf = nullptr);

class Canvas : public Component {
public:
    Canvas() {
        AddRole(ui_role::kCanvas);
        WatchTree();
    }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    uint64_t serial() const { return serial_; }

    // Enabled layers of a world, bottom first (the drawing order).
    static std::vector<Canvas*> Layers(const World& world);

    // The layer's hit targets (a nested layer's are its own). Made again only after
    // something under the layer came, went, was (de)activated, enabled or reordered.
    const HitList& hitList();
    int hitListBuilds() const { return hitListBuilds_; }  // how often it was made

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTreeChanged() override { hitListStale_ = true; }

private:
    int sortingOrder_ = 0;
    uint64_t serial_ = 0;
    HitList hitList_;
    bool hitListStale_ = true;
    int hitListBuilds_ = 0;
};

}  // namespace eng
