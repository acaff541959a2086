#include "engine/ui/Sprite.hpp"

#include <algorithm>

namespace eng {

float Sprite::AlphaAt(float u, float v) const {
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height) * 4) return 1.f;
    int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
    int y = std::clamp(static_cast<int>((1.f - v) * static_cast<float>(height)), 0, height - 1);
    return pixels[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] / 255.f;
}

std::shared_ptr<Sprite> Sprite::Solid(std::string name, int w, int h, glm::u8vec4 rgba) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = w;
    s->height = h;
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
