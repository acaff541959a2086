#include "game/chat/ChatText.hpp"

#include <algorithm>

#include "engine/text/TextLayout.hpp"

namespace game {

void ChatText::Populate(eng::DrawList& list, const eng::DrawContext& ctx) const {
    // The cached layout is this label's own (a mutable member): link glyphs in the label's
    // plain colour take the link colour; a colour the author gave inside a link stays. The
    // cache is rebuilt whenever the text or the settings change, so this is done again then.
    auto& lay = const_cast<eng::TextLayout&>(layout());
    glm::vec4 link = linkColor;
    link.a *= color.a;
    for (auto& g : lay.glyphs)
        if (g.link >= 0 && g.color == color) g.color = link;
    eng::Label::Populate(list, ctx);

    if (!underlineLinks || lay.links.empty()) return;
    const glm::mat4 m = transform().localToWorldMatrix();
    auto W = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.f, 1.f)); };
    list.Use(eng::DrawSource::Solid, nullptr, ctx.clip, material);
    // One line per run of link glyphs on a text line, just under the baseline.
    size_t i = 0;
    while (i < lay.glyphs.size()) {
        const eng::LayoutGlyph& first = lay.glyphs[i];
        if (first.link < 0) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        float x1 = first.pen.x + first.advance;
        float size = first.pixelSize;
        while (j < lay.glyphs.size() && lay.glyphs[j].link == first.link &&
               lay.glyphs[j].line == first.line && lay.glyphs[j].cp != U'\n') {
            x1 = std::max(x1, lay.glyphs[j].pen.x + lay.glyphs[j].advance);
            size = std::max(size, lay.glyphs[j].pixelSize);
            ++j;
        }
        glm::vec4 c = first.color;
        c.a *= ctx.alpha;
        const float thickness = std::max(1.f, size * 0.07f);
        const float y1 = first.pen.y - std::max(1.f, size * 0.08f);
        const float y0 = y1 - thickness;
        const float x0 = first.pen.x;
        if (c.a > 0.f && x1 > x0) {
            const glm::vec2 p[4] = {W(x0, y0), W(x0, y1), W(x1, y1), W(x1, y0)};
            const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            list.AddQuad(p, uv, c);
        }
        i = j;
    }
}

}  // namespace game
