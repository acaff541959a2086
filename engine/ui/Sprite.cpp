/*
 * Supplies a sprite's pixels and its alpha at a point, decoding from the source on demand.
 * LoadPixels fills `pixels` and ReleasePixels empties it. AlphaAt reads held pixels directly, or
 * else calls both in turn to build a smaller alpha cache that later calls reuse.
 */
#include "engine/ui/Sprite.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace eng {

float Sprite::AlphaAt(float u, float v) const {
    if (width <= 0 || height <= 0) return 1.f;
    const size_t count = size_t(width) * size_t(height);
    // A failed decode leaves `alpha_` unfilled, so the next call tries again.
    if (!Held() && alpha_.size() != count) {
        // Hit tests want the alpha only: decode, keep a quarter of it, let the rest go.
        if (!source || !LoadPixels()) return 1.f;
        alpha_.resize(count);
        for (size_t i = 0; i < count; ++i)
            alpha_[i] = pixels[i * 4 + 3];
        ReleasePixels();
    }
    int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
    // Rows run from the top but v from the bottom: with height 4, v = 1 gives row 0, and v = 0
    // gives 4, clamped to 3.
    int y = std::clamp(static_cast<int>((1.f - v) * static_cast<float>(height)), 0, height - 1);
    const size_t at = size_t(y) * size_t(width) + size_t(x);
    return (Held() ? pixels[at * 4 + 3] : alpha_[at]) / 255.f;
}

bool Sprite::HasPixels() const {
    return width > 0 && height > 0 && (Held() || source);
}

bool Sprite::LoadPixels(std::string* error) const {
    if (Held()) return true;
    std::string why;
    if (width <= 0 || height <= 0 || !source) {
        why = "sprite '" + name + "' has no pixels and nothing to decode them from";
    } else {
        std::vector<uint8_t> decoded;
        // The size must match before the move, because AlphaAt indexes by width and height.
        if (source->Decode(decoded, why) && decoded.size() == ByteCount()) {
            pixels = std::move(decoded);
            return true;
        }
        if (why.empty())
            why = "sprite '" + name + "': its picture is no longer " + std::to_string(width) + "x" +
                  std::to_string(height);
    }
    Log::Error(why);
    if (error) *error = why;
    return false;
}

void Sprite::ReleasePixels() const {
    if (!source) return;
    pixels.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    pixels.shrink_to_fit();
}

std::shared_ptr<Sprite> Sprite::Solid(std::string name, int w, int h, glm::u8vec4 rgba) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = w;
    s->height = h;
    // Four bytes a pixel: 2x1 takes 8.
    s->pixels.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < s->pixels.size(); i += 4) {
        s->pixels[i] = rgba.r;
        s->pixels[i + 1] = rgba.g;
        s->pixels[i + 2] = rgba.b;
        s->pixels[i + 3] = rgba.a;
    }
    return s;
}

}  // namespace eng
