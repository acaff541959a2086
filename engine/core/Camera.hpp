#pragma once
// The orthographic camera. It looks down -z at the x/y plane; its position is its object's
// transform. Screen coordinates are pixels with the origin at the bottom-left of the window
// and y upward; the camera draws into `pixelRect`, a part of the window (letterboxing).

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

enum class ClearMode {
    SolidColor,  // clear to the background colour every frame
    Nothing,     // keep what the previous frames drew
};

struct PixelRect {
    float x = 0, y = 0, width = 1920, height = 1080;
};

class Camera : public Component {
public:
    float orthographicSize() const { return halfHeight_; }  // half the view's height, world units
    void SetOrthographicSize(float h) { halfHeight_ = h; }
    // Width / height of the view. Follows the pixel rect unless fixed.
    float aspect() const;
    void SetAspect(float a) { fixedAspect_ = a; }
    void ResetAspect() { fixedAspect_ = 0; }

    ClearMode clearMode() const { return clearMode_; }
    void SetClearMode(ClearMode m) { clearMode_ = m; }
    // For a camera that keeps the previous frames: after how many frames of the same drawing
    // over a pixel the pixel stops changing (a see-through layer over the whole view fades the
    // trails out in fewer). The renderer draws again only where something changed within that
    // many frames. The default holds for any drawing: under the same blends each 8-bit channel
    // moves one way only until it stops, so it settles within 255 frames.
    int trailFrames() const { return trailFrames_; }
    void SetTrailFrames(int frames) { trailFrames_ = frames < 1 ? 1 : frames > 255 ? 255 : frames; }
    // The frames a layer drawn each frame over the whole view with this opacity (at least) takes
    // to settle every pixel under it, whatever is drawn above it: it pulls a pixel towards the
    // fixed point by the opacity each frame, and the 8-bit rounding of the blends can leave it
    // short by a band that it then crosses one step a frame.
    static int TrailFramesFor(float fadeAlpha);
    glm::vec4 backgroundColor() const { return background_; }
    void SetBackgroundColor(glm::vec4 c) { background_ = c; }

    const PixelRect& pixelRect() const { return pixelRect_; }
    void SetPixelRect(PixelRect r) { pixelRect_ = r; }

    glm::vec3 position() const;
    // World units visible: centre, width and height.
    glm::vec2 viewSize() const { return {2.f * halfHeight_ * aspect(), 2.f * halfHeight_}; }
    glm::vec3 ScreenToWorldPoint(glm::vec2 screen) const;  // z = 0
    glm::vec2 WorldToScreenPoint(glm::vec3 world) const;
    glm::mat4 viewProjection() const;

    // The first enabled camera of a world, or nullptr.
    static Camera* Main(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float halfHeight_ = 540.f;
    float fixedAspect_ = 0.f;
    ClearMode clearMode_ = ClearMode::SolidColor;
    int trailFrames_ = 255;
    glm::vec4 background_{0.f, 0.f, 0.f, 1.f};
    PixelRect pixelRect_{};
};

}  // namespace eng
