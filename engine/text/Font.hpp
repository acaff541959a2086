#pragma once
// A TrueType / OpenType font (a .ttf, or the first face of a .ttc) read with stb_truetype.
// Sizes are pixel sizes of the em square (point-size semantics), so two fonts at the same size
// match; in the game one pixel is one world unit. Not thread-safe (glyph lookups are cached).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Vertical metrics at one pixel size, in pixels. Descent is negative (below the baseline).
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    float lineHeight = 0.0f;  // ascent - descent + lineGap
};

// A glyph's bitmap box in whole pixels relative to the pen on the baseline, y up:
// the bitmap's top row is at yMax, its left column at xMin.
struct GlyphBox {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int Width() const { return xMax - xMin; }
    int Height() const { return yMax - yMin; }
    bool Empty() const { return xMax <= xMin || yMax <= yMin; }
};

class Font {
public:
    // Loads a font file. On failure returns null, logs an error naming the file and, when
    // `error` is given, stores the same message there.
    static std::unique_ptr<Font> FromFile(const std::string& path, std::string* error = nullptr);
    // Same from bytes in memory; `name` identifies the font in messages.
    static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes,
                                           const std::string& name, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const;
    // Unique for the program's lifetime (never reused), used as a cache key.
    uint32_t Id() const { return id_; }

    FontMetrics Metrics(float px) const;
    // False when the font has no glyph for `cp`; it is then drawn as a placeholder box.
    bool HasGlyph(char32_t cp) const;
    // Horizontal advance in pixels. Missing glyphs get the placeholder's advance; blanks the
    // font lacks get a space's; zero-width characters (controls, joiners, ZWSP) get 0.
    float Advance(char32_t cp, float px) const;
    // Kerning to add between `left` and `right` (usually 0 or negative).
    float Kerning(char32_t left, char32_t right, float px) const;
    // Bitmap box of the glyph (the placeholder's box for a missing glyph, empty for blanks).
    GlyphBox Box(char32_t cp, float px) const;
    GlyphBox PlaceholderBox(float px) const;
    float PlaceholderAdvance(float px) const;
    // Renders the glyph's coverage (0..255) into `dst`, `Box(cp, px)` sized, top row first.
    // Draws nothing for missing or blank glyphs (the atlas draws the placeholder itself).
    void Rasterize(char32_t cp, float px, unsigned char* dst, int width, int height,
                   int stride) const;

    // Characters drawn as nothing with no advance (control characters, ZWSP, joiners, BOM).
    static bool IsZeroWidth(char32_t cp);
    // Space-like characters: advance but no ink, never a placeholder.
    static bool IsBlank(char32_t cp);

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint32_t id_ = 0;
};

}  // namespace eng
