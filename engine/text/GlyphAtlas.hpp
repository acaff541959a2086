#pragma once
// A CPU-side alpha atlas (one byte per pixel) filled with glyphs on demand. The renderer uploads
// the bytes (e.g. as a GL_ALPHA texture) whenever the dirty region is not empty.
// When a new glyph no longer fits, the atlas is wiped and refilled from scratch; the generation
// counter then changes, and every quad built from older entries must be rebuilt. A caller that
// builds a whole label should check the generation afterwards and rebuild once if it moved.
// A small block of full coverage sits at Solid(), so plain colours can draw from the same
// texture as text.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Font;

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, y down from the atlas's first row
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Where a glyph sits in the atlas and how to place it: the bitmap's top-left corner goes at
// pen + (bearingX, bearingY) in a y-up space (bearingY is the top edge above the baseline).
struct AtlasGlyph {
    AtlasRect rect;  // empty for blanks: nothing to draw
    int bearingX = 0;
    int bearingY = 0;
    bool placeholder = false;  // the font has no such glyph; rect holds a hollow box
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 1024, int height = 1024, int padding = 1);

    // The glyph for `cp` at pixel size `px`, rasterised on first use.
    AtlasGlyph Get(const Font& font, float px, char32_t cp);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Fully covered pixels (kept through a wipe); its inner texels filter to full coverage.
    AtlasRect Solid() const { return solid_; }
    // Row-major, width * height bytes, first row first.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    // Region written since the last ClearDirty (empty when nothing changed).
    bool IsDirty() const { return !dirty_.Empty(); }
    AtlasRect DirtyRect() const { return dirty_; }
    void ClearDirty() { dirty_ = {}; }

    // Changes every time the atlas is wiped (when full, or by Clear).
    uint32_t Generation() const { return generation_; }
    // Drops every glyph; the whole atlas becomes dirty.
    void Clear();
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    struct Key {
        uint32_t font;
        uint32_t sizeBits;
        char32_t cp;
        bool operator==(const Key& o) const {
            return font == o.font && sizeBits == o.sizeBits && cp == o.cp;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };

    bool Allocate(int w, int h, AtlasRect& out);
    void MarkDirty(const AtlasRect& r);
    void DrawBox(const AtlasRect& r, int thickness);
    void PlaceSolid();

    int width_, height_, padding_;
    std::vector<uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    AtlasRect dirty_;
    AtlasRect solid_;
    uint32_t generation_ = 0;
};

}  // namespace eng
