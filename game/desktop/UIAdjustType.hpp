#pragma once

namespace game {

// How a dragged window is brought back on screen when the drag ends.
enum class UIAdjustType { fullyTarget = 0, fullyDraggable = 1, partlyDraggable = 2 };

}  // namespace game
