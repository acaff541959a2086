#pragma once
// Computes the world's automatic layout (layout groups, content size fitters) once a frame, in
// the late systems step, after every Update and LateUpdate. Layout groups and fitters add the
// system to their world when it has none.
//
// A layout is computed for a whole subtree in four passes: the widths wanted, bottom-up
// (children before their parents); the widths set, top-down; then the heights wanted (a wrapped
// label's height depends on its width just set) and set. Inactive objects and objects whose
// LayoutElement ignores layout take no part.
//
// What an object asks for on an axis: the largest of what its label (preferred text size), its
// image (the picture's size) and its layout group report, then overridden by its LayoutElement.

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/widgets/LayoutGroup.hpp"

namespace eng {

class LayoutSystem : public WorldSystem {
public:
    void OnLateFrame(World& world) override;

    // The world's layout system, added when it has none.
    static LayoutSystem& Ensure(World& world);

    // Computes now the layout of `object`'s subtree and of the layout groups that hold it (for
    // code that adds content and needs its size in the same frame, e.g. to scroll to it).
    static void ForceRebuild(GameObject& object);

    // What an object asks of its layout on an axis (0 width, 1 height), as of now.
    static AxisSizes SizesOf(GameObject& object, int axis);

    // Layout groups and fitters announce themselves while they are enabled.
    void Track(Component& controller);
    void Untrack(Component& controller);
    size_t trackedCount() const { return tracked_.size(); }

private:
    std::vector<Handle<Component>> tracked_;
    std::vector<GameObject*> roots_;
};

}  // namespace eng
