#pragma once
// Clips everything below it to its own rect, for drawing and for hits (scroll view viewports).

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/UiRoles.hpp"

namespace eng {

class GameObject;

// Where the items of one culled list lie, kept by drawing between frames so that a long list is
// searched rather than walked. Made again when an item comes, goes, moves, is reordered or
// (de)activated (GameObject::childPlacements), or when the list's own rect changes.
struct ItemIndex {
    const GameObject* list = nullptr;
    uint64_t placements = 0;
    Rect own;
    std::vector<uint32_t> child;  // the active children with a rect, by their index, in order
    std::vector<Rect> rect;       // their rects in the list's space
    // The axis (0: x, 1: y) along which both ends of the items only fall or only rise, so that
    // the items near the view are one run, found by search; -1 when there is none and every
    // item is looked at. `largest`: the largest item's size along it, how far from the view
    // an item may start and still be drawn.
    int axis = -1;
    bool falling = false;
    float largest = 0.f;
    int builds = 0;           // how often it was made
    size_t lastLookedAt = 0;  // items tested against the view in the last drawing
};

class RectMask : public Component {
public:
    RectMask() { AddRole(ui_role::kRectMask); }

    // The objects right under the mask are lists (a scroll view's contents) whose children are
    // items that draw inside their own rect: an item well outside the mask is skipped whole,
    // with everything under it, by drawing and by hits, so that a long list costs what shows.
    bool cullItems = false;

    // Where the items of `list` (an object right under the mask) lie, brought up to date;
    // kept between frames, one per list, and shared by drawing and hits.
    ItemIndex& ItemsOf(const GameObject& list) const;
    // The index as last made, or nullptr (for tests).
    const ItemIndex* itemIndex(const GameObject& list) const;

    // The run [first, last) of indexed items that may lie near `view` (x0, y0, x1, y1 in the
    // list's space): those within the largest item's size of it along the ordered axis, each
    // still to be tested by FarOutside; all of them when the items are in no order.
    static std::pair<size_t, size_t> NearRun(const ItemIndex& index, const glm::vec4& view);
    // Whether a rect lies well outside `view` (both in the same space): farther than its own
    // size, which keeps text that runs over its rect.
    static bool FarOutside(const Rect& b, const glm::vec4& view);

private:
    mutable std::vector<ItemIndex> itemIndexes_;
};

}  // namespace eng
