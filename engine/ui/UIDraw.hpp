#pragma once
// Turns the world's UI layers into a draw list: layers bottom first (sort order, then creation),
// inside a layer depth first in sibling order, parents before children. Fade groups multiply
// alpha down the tree; RectMasks clip their subtree.

#include "engine/ui/DrawList.hpp"

namespace eng {

class World;

// `pixelsPerUnit`: screen pixels per world unit of the view the list is drawn for.
void CollectDrawList(const World& world, DrawList& out, float pixelsPerUnit = 1.f);

}  // namespace eng
