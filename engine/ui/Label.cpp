/*
 * Lays out marked-up text and draws it as quads from the shared glyph atlas, with optional link
 * colours and underlines. Measuring, drawing and link lookup go through layout(), which rebuilds
 * its cache when the text, settings, rect or link colour differ from those of the last build.
 * Populate refreshes that cache before it calls Underline, which reads it directly. Links are
 * looked up in the same local space the glyphs are placed in, so they are found where they are
 * drawn.
 */
#include "engine/ui/Label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/RichText.hpp"
#include "engine/text/Utf.hpp"
#include "engine/ui/Fonts.hpp"

namespace eng {

namespace {
// Compares exactly, field by field. A setting added to Settings() must be added here as well, or
// changing it would leave the old layout in use.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.color == b.color &&
           a.rect.xMin == b.rect.xMin && a.rect.yMin == b.rect.yMin &&
           a.rect.width == b.rect.width && a.rect.height == b.rect.height && a.alignH == b.alignH &&
           a.alignV == b.alignV && a.wordWrap == b.wordWrap && a.lineSpacing == b.lineSpacing &&
           a.richText == b.richText && a.ellipsis == b.ellipsis;
}
}  // namespace

void Label::SetText(std::string text) {
    // Setting the same text again costs no new layout pass, so callers may do it every frame.
    if (text == text_) return;
    text_ = std::move(text);
    gameObject().world().MarkLayoutDirty(gameObject());
}

int Label::textLength() const {
    return static_cast<int>(Utf16Length(text_));
}

TextSettings Label::Settings() const {
    TextSettings s;
    // The default is resolved on each call, so a label without its own font is laid out again once
    // a different default is set. The result can still be null, and Populate then draws nothing.
    s.font = font ? font : Fonts::Default();
    s.fontSize = fontSize;
    s.color = color;
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    s.rect = TextRect{r.x, r.y, r.width, r.height};
    s.alignH = alignH;
    s.alignV = alignV;
    s.wordWrap = wordWrap;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.ellipsis = ellipsis;
    return s;
}

bool Label::HasLinks() const {
    // The search for a bracket spares plain labels the parse.
    if (!richText || text_.find('<') == std::string::npos) return false;
    return !RichText::Parse(text_, true).links.empty();
}

const TextLayout& Label::layout() const {
    TextSettings s = Settings();
    // The settings are public fields that change without notice, so the cache is checked by value
    // on each call. The link colour counts because it is written into the cached glyphs: removing
    // it needs a fresh build to bring the original colours back.
    if (!layoutValid_ || layoutText_ != text_ || !SameSettings(s, layoutSettings_) ||
        layoutLinkColor_ != linkColor) {
        layout_ = TextLayout::Build(text_, s);
        if (linkColor) {
            glm::vec4 link = *linkColor;
            link.a *= color.a;
            // A colour the author gave inside a link stays.
            for (auto& g : layout_.glyphs)
                if (g.link >= 0 && g.color == color) g.color = link;
        }
        layoutText_ = text_;
        layoutSettings_ = s;
        layoutLinkColor_ = linkColor;
        layoutValid_ = true;
    }
    return layout_;
}

float Label::preferredWidth() const {
    return layout().preferredWidth;
}
float Label::preferredHeight() const {
    return layout().preferredHeight;
}

std::string Label::LinkAtWorldPoint(glm::vec3 world) const {
    auto* rt = rectTransform();
    if (!rt) return {};
    return LinkAt(layout(), rt->WorldToLocalPoint(world));
}

std::string Label::LinkAtScreenPoint(const Camera& camera, glm::vec2 screen) const {
    return LinkAtWorldPoint(camera.ScreenToWorldPoint(screen));
}

void Label::Underline(DrawList& list, const DrawContext& ctx) const {
    // Reads the cache without checking it, so layout() must have run first, as it has in Populate.
    const TextLayout& lay = layout_;
    const glm::mat4 m = transform().localToWorldMatrix();
    auto W = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.f, 1.f)); };
    list.Use(DrawSource::Solid, nullptr, ctx.clip, material);
    const std::vector<TextRect> rects = UnderlineRects(lay);
    size_t next = 0;
    for (size_t i = 0; i < lay.glyphs.size() && next < rects.size(); ++i) {
        // The runs come in glyph order; each takes the colour of its first glyph.
        const LayoutGlyph& g = lay.glyphs[i];
        // A run starts at a link glyph whose predecessor has another link or line, so a link
        // wrapped over two lines takes two rectangles. This test has to agree with how
        // UnderlineRects splits its runs, since rectangles are matched by count alone.
        if (g.link < 0 ||
            (i > 0 && lay.glyphs[i - 1].link == g.link && lay.glyphs[i - 1].line == g.line))
            continue;
        // The index moves on before the alpha check, so an invisible run does not shift the
        // rectangles of later ones.
        const TextRect& r = rects[next++];
        glm::vec4 c = g.color;
        c.a *= ctx.alpha;
        if (c.a <= 0.f) continue;
        const glm::vec2 p[4] = {W(r.xMin, r.yMin), W(r.xMin, r.YMax()), W(r.XMax(), r.YMax()),
                                W(r.XMax(), r.yMin)};
        const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        list.AddQuad(p, uv, c);
    }
}

void Label::Populate(DrawList& list, const DrawContext& ctx) const {
    const TextLayout& lay = layout();
    if (lay.glyphs.empty()) return;
    // Takes the font the layout was built with, which may be the default rather than the label's
    // own field.
    const Font* f = layoutSettings_.font;
    if (!f) return;
    GlyphAtlas& atlas = Fonts::Atlas();
    const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
    glm::mat4 m = transform().localToWorldMatrix();
    auto W = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.f, 1.f)); };
    list.Use(DrawSource::Glyphs, nullptr, ctx.clip, material);
    // Glyphs are rasterised at their size on screen (in half-pixel steps, so that the atlas
    // does not fill with near-identical sizes) and drawn back at world size. An object scaled up
    // (a layer enlarged with a zoomed-out camera) shows its text larger than its world size:
    // that enlargement counts too, in half steps; shrinking keeps the world size's sharpness.
    const float enlarged = std::max(1.f, std::round(glm::length(glm::vec3(m[1])) * 2.f) / 2.f);
    const float scale = (ctx.pixelsPerUnit > 0.f ? ctx.pixelsPerUnit : 1.f) * enlarged;
    for (const auto& g : lay.glyphs) {
        // For size 32 at scale 1.3, 41.6 rounds to 41.5 pixels, and `inv` of about 0.77 brings the
        // quad back to world size. The minimum of 1 keeps the division below valid.
        const float px = std::max(1.f, std::round(g.pixelSize * scale * 2.f) / 2.f);
        const float inv = g.pixelSize / px;  // world units per rasterised pixel
        AtlasGlyph ag = atlas.Get(*f, px, g.cp);
        // A glyph with no bitmap needs no quad. Pen positions come from the layout, so skipping
        // one moves nothing else.
        if (ag.rect.Empty()) continue;
        glm::vec4 c = g.color;
        c.a *= ctx.alpha;
        if (c.a <= 0.f) continue;
        // Bitmap top-left at pen + bearing (y up); the atlas's rows run downward.
        float x0 = g.pen.x + static_cast<float>(ag.bearingX) * inv;
        float y1 = g.pen.y + static_cast<float>(ag.bearingY) * inv;
        float x1 = x0 + static_cast<float>(ag.rect.width) * inv;
        float y0 = y1 - static_cast<float>(ag.rect.height) * inv;
        float u0 = ag.rect.x / aw, u1 = (ag.rect.x + ag.rect.width) / aw;
        float vTop = ag.rect.y / ah, vBottom = (ag.rect.y + ag.rect.height) / ah;
        glm::vec2 p[4] = {W(x0, y0), W(x0, y1), W(x1, y1), W(x1, y0)};
        glm::vec2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
        list.AddQuad(p, uv, c);
    }
    // Underlines come after all glyphs because they switch the list to the solid source; drawn
    // inside the loop, they would leave the following glyphs with the wrong one.
    if (underlineLinks && !lay.links.empty()) Underline(list, ctx);
}

}  // namespace eng
