#pragma once
// Whole-pixel rectangles of the render target (origin bottom-left, y up, as GL's viewport and
// scissor take them), and the conversions from the camera's pixel rect and from clip
// rectangles in world units.

#include <glm/glm.hpp>

#include "engine/core/Camera.hpp"
#include "engine/ui/DrawList.hpp"

namespace eng {

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelBox&) const = default;

    // A pixel covers a box when its centre lies inside: edges round to the nearest pixel
    // boundary, the way the rasteriser decides coverage.
    static PixelBox Round(float x0, float y0, float x1, float y1);
    PixelBox Intersect(const PixelBox& o) const;
};

// The camera's pixel rect in whole pixels, kept inside a target of `target` pixels.
PixelBox ViewportBox(const Camera& camera, glm::ivec2 target);

// The scissor box for a clip rect: its world corners through the camera to pixels, inside the
// viewport. A disabled clip gives the viewport (nothing is drawn on the letterbox bars).
PixelBox ScissorBox(const Camera& camera, const ClipRect& clip, glm::ivec2 target);

}  // namespace eng
