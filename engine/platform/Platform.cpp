/*
 * Keeps the process-wide pointer to the current platform, without owning it, and computes the
 * centred picture area.
 */
#include "engine/platform/Platform.hpp"

namespace eng {

namespace {
Platform* current = nullptr;
}

Platform* Platform::Current() {
    return current;
}
void Platform::SetCurrent(Platform* p) {
    current = p;
}

PixelRect Letterbox(glm::ivec2 drawable, float designAspect) {
    float w = static_cast<float>(drawable.x), h = static_cast<float>(drawable.y);
    // A drawable without area gets a 1 x 1 rectangle, which avoids dividing by zero.
    if (w <= 0 || h <= 0 || designAspect <= 0) return PixelRect{0, 0, 1, 1};
    if (w / h > designAspect) {
        // At 16:9, 2000 x 900 gives vw = 1600 and x = 200.
        float vw = h * designAspect;
        return PixelRect{(w - vw) * 0.5f, 0, vw, h};
    }
    float vh = w / designAspect;
    return PixelRect{0, (h - vh) * 0.5f, w, vh};
}

}  // namespace eng
