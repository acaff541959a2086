#pragma once

// Areas of the 1920 x 1080 test screen as fractions of it, for the zoom view's tests: what the
// camera shows, and where a window stands.

#include <glm/glm.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/RectTransform.hpp"

namespace leveltest {

struct Area {
    glm::vec2 lo, hi;
};

// The part of the screen the 1920 x 1080 window shows through the camera's rect.
inline Area Visible(const eng::Camera& cam) {
    const eng::PixelRect& r = cam.pixelRect();
    return {{-r.x / r.width, -r.y / r.height},
            {(1920.f - r.x) / r.width, (1080.f - r.y) / r.height}};
}

// A rect of the screen's world (the camera shows the whole 1920 x 1080 screen at rest).
inline Area Fractions(const eng::RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    return {{c[0].x / 1920.f, c[0].y / 1080.f}, {c[2].x / 1920.f, c[2].y / 1080.f}};
}

}  // namespace leveltest
