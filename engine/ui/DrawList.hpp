#pragma once
// What the UI hands the renderer each frame: triangles in world space, grouped in batches that
// share a texture, a clip rectangle and material settings, in drawing order.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct Sprite;

struct DrawVertex {
    glm::vec2 position;  // world units
    glm::vec2 uv;        // sprites: 0..1 inside the sprite; glyphs: inside the glyph atlas
    glm::vec4 color;     // straight alpha, 0..1
};

enum class DrawSource : uint8_t {
    Solid,   // untextured
    Sprite,  // `sprite` below
    Glyphs,  // the glyph atlas
};

// Per-draw material parameters.
struct Material {
    bool lit = false;  // multiplied by the global light colour and intensity
    int flash = 0;     // a named integer parameter: non-zero draws the picture as a white flash
    bool operator==(const Material& o) const { return lit == o.lit && flash == o.flash; }
};

struct ClipRect {
    bool enabled = false;
    glm::vec4 rect{0.f};  // xMin, yMin, xMax, yMax in world units
    bool operator==(const ClipRect& o) const {
        return enabled == o.enabled && (!enabled || rect == o.rect);
    }
};

struct DrawBatch {
    DrawSource source = DrawSource::Solid;
    const Sprite* sprite = nullptr;
    ClipRect clip;
    Material material;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        graphicStarts.clear();
    }
    // The next triangles belong to another graphic (the renderer redraws graphics apart).
    void BeginGraphic() { graphicStarts.push_back(static_cast<uint32_t>(indices.size())); }
    // Starts (or continues) the batch that the next triangles belong to.
    void Use(DrawSource source, const Sprite* sprite, const ClipRect& clip, const Material& m);
    // A quad from four corners: bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const glm::vec2 p[4], const glm::vec2 uv[4], glm::vec4 color);
    // A triangle fan around p[0].
    void AddFan(const std::vector<glm::vec2>& p, const std::vector<glm::vec2>& uv, glm::vec4 color);

    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch> batches;
    std::vector<uint32_t> graphicStarts;  // index positions, in order
};

}  // namespace eng
