/*
 * Rounds float rectangles to whole pixels and cuts them down in turn: a clip's corners go through
 * the camera to pixels, then into the viewport, itself kept inside the target.
 */
#include "engine/render/PixelBox.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

PixelBox PixelBox::Round(float x0, float y0, float x1, float y1) {
    int ix0 = static_cast<int>(std::lround(std::min(x0, x1)));
    int iy0 = static_cast<int>(std::lround(std::min(y0, y1)));
    int ix1 = static_cast<int>(std::lround(std::max(x0, x1)));
    int iy1 = static_cast<int>(std::lround(std::max(y0, y1)));
    // The size comes from the rounded edges, so neighbours sharing an edge leave no gap: 0.4 to
    // 1.6 gives x 0, width 2, and 1.6 to 3.2 starts at 2.
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Boxes that merely touch count as apart; the size is 0, never negative.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelBox ViewportBox(const Camera& camera, glm::ivec2 target) {
    const PixelRect& r = camera.pixelRect();
    PixelBox box = PixelBox::Round(r.x, r.y, r.x + r.width, r.y + r.height);
    return box.Intersect({0, 0, target.x, target.y});
}

PixelBox ScissorBox(const Camera& camera, const ClipRect& clip, glm::ivec2 target) {
    PixelBox view = ViewportBox(camera, target);
    if (!clip.enabled) return view;
    // The rect holds two corners, not a corner and size; Round accepts them in either order.
    glm::vec2 a = camera.WorldToScreenPoint({clip.rect.x, clip.rect.y, 0.f});
    glm::vec2 b = camera.WorldToScreenPoint({clip.rect.z, clip.rect.w, 0.f});
    return PixelBox::Round(a.x, a.y, b.x, b.y).Intersect(view);
}

}  // namespace eng
