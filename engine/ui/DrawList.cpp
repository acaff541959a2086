/*
 * Gathers the UI's triangles into shared vertex and index arrays, cut into batches by drawing
 * state. Use() sets the state, and the Add methods then append geometry and lengthen the last
 * batch, so a change of state has to come before the triangles it is for.
 */
#include "engine/ui/DrawList.hpp"

namespace eng {

void DrawList::Use(DrawSource source, const Sprite* sprite, const ClipRect& clip,
                   const Material& m) {
    if (!batches.empty()) {
        auto& b = batches.back();
        if (b.source == source && b.sprite == sprite && b.clip == clip && b.material == m) return;
        // A batch that got no triangles is overwritten, so two changes of state in a row leave no
        // empty batch behind.
        if (b.indexCount == 0) {
            b = DrawBatch{source, sprite, clip, m, static_cast<uint32_t>(indices.size()), 0};
            return;
        }
    }
    batches.push_back(DrawBatch{source, sprite, clip, m, static_cast<uint32_t>(indices.size()), 0});
}

void DrawList::AddQuad(const glm::vec2 p[4], const glm::vec2 uv[4], glm::vec4 color) {
    if (batches.empty()) Use(DrawSource::Solid, nullptr, {}, {});
    auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back({p[i], uv[i], color});
    // Two triangles sharing the diagonal from corner 0 to corner 2. With 4 vertices already
    // present the indices are 4, 5, 6 and 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
    batches.back().indexCount += 6;
}

void DrawList::AddFan(const std::vector<glm::vec2>& p, const std::vector<glm::vec2>& uv,
                      glm::vec4 color) {
    if (p.size() < 3 || uv.size() != p.size()) return;
    if (batches.empty()) Use(DrawSource::Solid, nullptr, {}, {});
    auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < p.size(); ++i)
        vertices.push_back({p[i], uv[i], color});
    // n points give n - 2 triangles: 5 points make 3 triangles and 9 indices.
    for (uint32_t i = 1; i + 1 < p.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
        batches.back().indexCount += 3;
    }
}

}  // namespace eng
