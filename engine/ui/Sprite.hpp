#pragma once
// A picture: RGBA8 pixels kept on the CPU (for alpha hit tests and atlas packing) plus the place
// the renderer gave it in a texture atlas.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, rows from the top
    glm::vec4 border{0.f};        // nine-slice borders in pixels: left, bottom, right, top
    float pixelsPerUnit = 1.f;

    // Set by the renderer once packed: texture page and uv rectangle (u0, v0, u1, v1).
    mutable int texture = -1;
    mutable glm::vec4 uv{0.f, 0.f, 1.f, 1.f};

    // Alpha (0..1) at normalised coordinates, (0,0) the bottom-left; 1 when there are no pixels.
    float AlphaAt(float u, float v) const;

    // A sprite of one solid colour, for tests and placeholders.
    static std::shared_ptr<Sprite> Solid(std::string name, int w, int h, glm::u8vec4 rgba);
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
