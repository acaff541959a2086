#pragma once
// Clips everything below it to its own rect, for drawing and for hits (scroll view viewports).

#include "engine/core/Component.hpp"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
