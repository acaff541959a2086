#pragma once
// A picture: its size, its RGBA8 pixels on the CPU while someone needs them (atlas upload, alpha
// hit tests), and the place the renderer gave it in a texture atlas.
//
// A sprite read from a file keeps the file as its `source`: its pixels are decoded when the
// renderer first uploads it and dropped again once the GPU has them (ReleasePixels), so a
// picture costs memory only while it is drawn. A sprite made in memory (no source) keeps its
// pixels for good.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// Where a sprite's pixels can be decoded from again (its file).
class PixelSource {
public:
    virtual ~PixelSource() = default;
    // The pixels, RGBA8 rows from the top, exactly width x height of the sprite it was opened
    // for; false with the reason (naming the file) in `error`.
    virtual bool Decode(std::vector<uint8_t>& rgba, std::string& error) const = 0;
    // The file, for messages ("" when there is none).
    virtual std::string File() const { return {}; }
};

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    // RGBA8, rows from the top; empty while only `source` holds them (a cache, hence mutable).
    mutable std::vector<uint8_t> pixels;
    std::shared_ptr<const PixelSource> source;  // null: `pixels` is all there is
    glm::vec4 border{0.f};  // nine-slice borders in pixels: left, bottom, right, top
    float pixelsPerUnit = 1.f;
    // Pictures of one group (a level's) share atlas pages of their own, which the renderer
    // lets go when none of them has been drawn for a while; "" is the shared group.
    std::string atlasGroup;

    // Set by the renderer once packed: texture page and uv rectangle (u0, v0, u1, v1).
    mutable int texture = -1;
    mutable glm::vec4 uv{0.f, 0.f, 1.f, 1.f};

    // Alpha (0..1) at normalised coordinates, (0,0) the bottom-left; 1 when there are no pixels.
    // A sprite whose pixels were released decodes its alpha once and keeps only that.
    float AlphaAt(float u, float v) const;

    // Pixels held, or a source to decode them from.
    bool HasPixels() const;
    // Makes sure `pixels` holds the picture, decoding it from `source` when needed. False (the
    // reason in the log and in `error`) when there is neither or the decode fails.
    bool LoadPixels(std::string* error = nullptr) const;
    // Drops the CPU copy when `source` can make it again; a sprite without a source keeps it.
    void ReleasePixels() const;

    // A sprite of one solid colour, for tests and placeholders.
    static std::shared_ptr<Sprite> Solid(std::string name, int w, int h, glm::u8vec4 rgba);

private:
    bool Held() const { return width > 0 && height > 0 && pixels.size() >= ByteCount(); }
    size_t ByteCount() const { return size_t(width) * size_t(height) * 4; }
    mutable std::vector<uint8_t> alpha_;  // one byte a pixel, once asked for without pixels
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
