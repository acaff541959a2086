/*
 * Maps between window pixels and world units, and finds a world's camera through one static list
 * shared by all worlds. Enabling appends a camera and disabling removes it, so Main returns the
 * one enabled earliest among those of the given world. The mappings share viewSize and the pixel
 * rect, and must stay inverses of each other in x and y.
 */
#include "engine/core/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace eng {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

int Camera::TrailFramesFor(float fadeAlpha) {
    // Zero, negative and NaN opacities give no usable fade, so they get the upper limit.
    if (!(fadeAlpha > 0.f)) return 255;
    const double a = std::min(double(fadeAlpha), 1.0);
    // Full opacity settles in one frame, and returning here keeps log(1 - a) below away from
    // log(0).
    if (a >= 1.0) return 1;
    // Rounding: up to two 8-bit steps a frame (the layer's blend and those above it).
    constexpr double kRounding = 2.0;
    const double band = kRounding / a;
    const double closing = std::log(std::max(255.0 / band, 1.0)) / -std::log(1.0 - a);
    // With a = 0.5 the band is 4 and closing is about 5.99, so the result is 6 + 2 * 4 + 1 = 15
    // frames.
    const double frames = std::ceil(closing) + 2.0 * std::ceil(band) + 1.0;
    return int(std::min(frames, 255.0));
}

Camera* Camera::Main(const World& world) {
    for (auto* c : Enabled())
        if (&c->world() == &world) return c;
    return nullptr;
}

float Camera::aspect() const {
    if (fixedAspect_ > 0) return fixedAspect_;
    return pixelRect_.height > 0 ? pixelRect_.width / pixelRect_.height : 1.f;
}

glm::vec3 Camera::position() const {
    return transform().position();
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec2 screen) const {
    glm::vec2 n{(screen.x - pixelRect_.x) / pixelRect_.width,
                (screen.y - pixelRect_.y) / pixelRect_.height};
    glm::vec3 p = position();
    glm::vec2 v = viewSize();
    return {p.x + (n.x - 0.5f) * v.x, p.y + (n.y - 0.5f) * v.y, 0.f};
}

glm::vec2 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 p = position();
    glm::vec2 v = viewSize();
    glm::vec2 n{(world.x - p.x) / v.x + 0.5f, (world.y - p.y) / v.y + 0.5f};
    return {pixelRect_.x + n.x * pixelRect_.width, pixelRect_.y + n.y * pixelRect_.height};
}

glm::mat4 Camera::viewProjection() const {
    glm::vec3 p = position();
    glm::vec2 half = viewSize() * 0.5f;
    return glm::ortho(p.x - half.x, p.x + half.x, p.y - half.y, p.y + half.y, -10000.f, 10000.f);
}

}  // namespace eng
