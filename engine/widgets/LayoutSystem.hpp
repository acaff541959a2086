#pragma once
// Computes the world's automatic layout (layout groups, content size fitters) in the late
// systems step, after every Update and LateUpdate, and only where something changed. Layout
// groups and fitters add the system to their world when it has none.
//
// A layout is computed for a whole subtree in four passes: the widths wanted, bottom-up
// (children before their parents); the widths set, top-down; then the heights wanted (a wrapped
// label's height depends on its width just set) and set. Inactive objects and objects whose
// LayoutElement ignores layout take no part.
//
// What an object asks for on an axis: the largest of what its label (preferred text size), its
// image (the picture's size) and its layout group report, then overridden by its LayoutElement.
//
// Nothing is laid out again unless it changed. The world reports changes
// (World::MarkLayoutDirty): a rect's size, an object activated or deactivated, a child added,
// removed or moved, a component added, enabled, disabled or removed, a label's text. A change
// marks the object and the layouts that hold it; at the end of the frame each marked layout is
// computed again, and inside it a subtree that was not marked and still has the size it was
// given last time keeps what it asked for then without being visited (one message added to a
// long conversation lays out that message and the list's rows' places, not the other
// messages). A subtree whose size its layout then changes (a resize) is laid out in full.
// The settings of groups, LayoutElements and fitters report their own changes (LayoutField);
// code that changes a label's font settings or an image's picture on a live layout marks the
// object with MarkDirty.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/widgets/LayoutGroup.hpp"

namespace eng {

class LayoutSystem : public WorldSystem {
public:
    void OnLateFrame(World& world) override;
    void OnLayoutDirty(GameObject& object) override;
    void OnComponentDestroyed(Component& component) override;

    // The world's layout system, added when it has none.
    static LayoutSystem& Ensure(World& world);

    // `object` changed in a way its layout reads (see above): it is laid out again.
    static void MarkDirty(GameObject& object);

    // Lays out now whatever changed since the last layout (for code that adds content and needs
    // its size in the same frame, e.g. to scroll to it).
    static void LayOutChanges(World& world);

    // Computes now, in full, the layout of `object`'s subtree and of the layout groups that hold
    // it.
    static void ForceRebuild(GameObject& object);

    // What an object asks of its layout on an axis (0 width, 1 height), as of now.
    static AxisSizes SizesOf(GameObject& object, int axis);

    // How many times the layout of `object` itself was computed (rather than kept from the
    // last time), and how many objects were laid out in all: for tests and benchmarks.
    uint64_t LayoutCount(const GameObject& object) const;
    uint64_t objectsLaidOut() const { return objectsLaidOut_; }

    // What a laid-out object asked for and the size it was given, the last time.
    struct Memo {
        AxisSizes sizes[2];
        float width = 0, height = 0;
        bool sized = false;    // sizes were worked out (it took part in a layout)
        bool ignored = false;  // out of its parent's layout (LayoutElement::ignoreLayout)
        uint64_t count = 0;
    };

private:
    void LayOut();
    void RunChanged(GameObject& root);

    std::vector<Handle<GameObject>> pending_;
    std::unordered_set<const GameObject*> dirty_;   // marked objects and their ancestors
    std::unordered_set<const GameObject*> forced_;  // laid out in full this time
    std::unordered_map<const GameObject*, Memo> memo_;
    uint64_t objectsLaidOut_ = 0;
    bool running_ = false;
};

}  // namespace eng
