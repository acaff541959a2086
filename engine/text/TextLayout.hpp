#pragma once
// Lays out (rich) text inside a rectangle: line breaking for Chinese mixed with Latin,
// alignment, mixed sizes, colours and links. Coordinates are a y-up local space in pixels
// (= world units); the renderer draws LayoutGlyph quads, the UI uses lines, links and the
// preferred size.
//
// Line breaking: a line may break between any two CJK characters, but never before closing
// punctuation (，。！？、；：）」』》】…— , . ! ? ; : ) ] } ...) nor after opening punctuation
// (（「『《【 ( [ { ...). Latin words (runs of letters/digits) break only at spaces, unless a
// single word is longer than the line. Spaces at a wrap point are dropped. <br> and newlines
// always break. A short title in 《》 (up to a dozen characters) is not split: it moves to the
// next line whole, with any opening punctuation in front of it.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {

class Font;

struct TextRect {
    float xMin = 0.0f, yMin = 0.0f, width = 0.0f, height = 0.0f;
    float XMax() const { return xMin + width; }
    float YMax() const { return yMin + height; }
    // Half-open: [xMin, xMax) x [yMin, yMax).
    bool Contains(glm::vec2 p) const {
        return p.x >= xMin && p.x < XMax() && p.y >= yMin && p.y < YMax();
    }
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextSettings {
    const Font* font = nullptr;  // not owned; no font gives an empty layout
    float fontSize = 32.0f;      // pixels of the em square
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    TextRect rect;  // y up: yMin is the bottom edge
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wordWrap = true;      // wrap at rect.width (ignored when width <= 0)
    float lineSpacing = 1.0f;  // multiplies each line's height
    bool richText = true;      // false: markup is shown literally
    // A line wider than rect.width (> 0) ends with "…" after the characters that fit.
    bool ellipsis = false;
};

struct LayoutGlyph {
    char32_t cp = 0;
    glm::vec2 pen{0.0f};  // origin on the baseline
    TextRect quad;        // where the glyph bitmap goes (empty for blanks)
    float advance = 0.0f;
    // Label colour, or the markup colour with its alpha times the label colour's alpha.
    glm::vec4 color{1.0f};
    float pixelSize = 0.0f;  // size to rasterise at (GlyphAtlas::Get)
    int link = -1;           // index into TextLayout::links, -1 for none
    int line = 0;
    int charIndex = 0;         // index into RichText::Parse(text).chars (breaks count too)
    bool placeholder = false;  // the font lacks this glyph; a box is drawn
};

struct LayoutLine {
    float top = 0.0f;     // top of the line's box
    float height = 0.0f;  // (ascent + descent + gap) of its largest glyph, times line spacing
    float baseline = 0.0f;
    float ascent = 0.0f;   // largest ascent on the line (positive)
    float descent = 0.0f;  // largest descent on the line (positive, below the baseline)
    float x = 0.0f;        // left edge after alignment
    float width = 0.0f;    // without trailing spaces
    int firstGlyph = 0;    // glyphs [firstGlyph, endGlyph) of TextLayout::glyphs
    int endGlyph = 0;
};

struct LayoutLink {
    std::string id;
    std::vector<TextRect> rects;  // one per line the link covers: its glyphs x line box
};

struct TextLayout {
    std::vector<LayoutGlyph> glyphs;
    std::vector<LayoutLine> lines;
    std::vector<LayoutLink> links;  // one per <link> occurrence, in text order
    float preferredWidth = 0.0f;    // longest line without wrapping
    float preferredHeight = 0.0f;   // height of all lines as laid out (with wrapping)

    static TextLayout Build(std::string_view text, const TextSettings& settings);
};

// Where the underline of each link goes: one rect per run of a link's glyphs on a line, below
// the lowest ink of the run so that "_" and descenders stay visible.
std::vector<TextRect> UnderlineRects(const TextLayout& layout);

// Id of the link whose rectangle holds `localPoint`, or "" on plain text or empty space.
std::string LinkAt(const TextLayout& layout, glm::vec2 localPoint);

}  // namespace eng
