#pragma once
// Turns the world's UI layers into a draw list: layers bottom first (sort order, then creation),
// inside a layer depth first in sibling order, parents before children. Fade groups multiply
// alpha down the tree; RectMasks clip their subtree.

#include "engine/ui/DrawList.hpp"

namespace eng {

class World;

void CollectDrawList(const World& world, DrawList& out);

}  // namespace eng
