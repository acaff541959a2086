/*
 * Loads a TrueType or OpenType face from bytes and answers metric, kerning, box and bitmap queries
 * through stb_truetype. FromFile reads the bytes and hands them to FromBytes, which checks the
 * table directory before stb_truetype parses anything. Later queries turn a code point into a
 * glyph index through the cache in Impl::Lookup and scale font units to pixels with Impl::Scale.
 * Zero-width characters, blanks and missing glyphs are sorted out before any outline is touched,
 * so advances, boxes and bitmaps agree on what is drawn.
 */
#include "engine/text/Font.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "engine/core/FileBytes.hpp"
#include "engine/core/Log.hpp"
#include "stb_truetype.h"

namespace eng {
namespace {

// Font files are big-endian. The casts come before the shifts so that a first byte of 0x80 or more
// does not overflow a signed int.
uint32_t ReadU32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t ReadU16(const unsigned char* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// stb_truetype trusts the file's offsets. Check the table directory of the face at `offset`
// so that a truncated or damaged file is refused instead of read out of bounds.
// Returns an empty string when the face looks sound.
std::string CheckTables(const std::vector<unsigned char>& d, uint32_t offset) {
    const uint64_t size = d.size();
    // The sums are done in 64 bits, so an offset or length near 2^32 cannot wrap round and pass
    // the test. The directory is a 12-byte header followed by 16 bytes per table.
    if (uint64_t(offset) + 12 > size) return "truncated (no table directory)";
    const uint32_t numTables = ReadU16(&d[offset + 4]);
    if (uint64_t(offset) + 12 + 16ull * numTables > size) return "truncated table directory";
    uint32_t headLen = 0, hheaLen = 0, hmtxLen = 0, maxpLen = 0, locaLen = 0;
    uint32_t hheaAt = 0, maxpAt = 0, headAt = 0;
    bool hasLoca = false;
    for (uint32_t i = 0; i < numTables; ++i) {
        const unsigned char* rec = &d[offset + 12 + 16 * i];
        const std::string tag(reinterpret_cast<const char*>(rec), 4);
        const uint32_t at = ReadU32(rec + 8);
        const uint32_t len = ReadU32(rec + 12);
        if (uint64_t(at) + len > size) return "truncated (table '" + tag + "' ends past the end)";
        if (tag == "head") headAt = at, headLen = len;
        if (tag == "hhea") hheaAt = at, hheaLen = len;
        if (tag == "hmtx") hmtxLen = len;
        if (tag == "maxp") maxpAt = at, maxpLen = len;
        if (tag == "loca") hasLoca = true, locaLen = len;
    }
    // A table that was not found still has length 0 and fails here. These minimum lengths also
    // cover the fixed-offset reads below: hhea up to byte 36, maxp up to 6, head up to 52.
    if (headLen < 54 || hheaLen < 36 || maxpLen < 6) return "damaged (head/hhea/maxp missing)";
    // hhea gives the number of full metric records in hmtx, each 4 bytes: an advance and a left
    // side bearing.
    const uint32_t longMetrics = ReadU16(&d[hheaAt + 34]);
    if (uint64_t(hmtxLen) < 4ull * longMetrics) return "damaged (hmtx too short)";
    if (hasLoca) {
        const uint32_t glyphs = ReadU16(&d[maxpAt + 4]);
        // head tells whether loca entries take 2 or 4 bytes. There is one more entry than glyphs,
        // so 100 glyphs with short entries need 202 bytes.
        const uint32_t entry = ReadU16(&d[headAt + 50]) ? 4 : 2;
        if (uint64_t(locaLen) < uint64_t(entry) * (glyphs + 1)) return "damaged (loca too short)";
    }
    return {};
}

// Atomic, so fonts created on different threads still get different ids. A load that fails after
// the Font is constructed uses up an id too.
std::atomic<uint32_t> g_nextFontId{1};

}  // namespace

// Owns the font bytes and the parsed state. info points into data, so data must not be changed or
// reallocated after stbtt_InitFont.
struct Font::Impl {
    std::string name;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float unitsPerEm = 1000.0f;

    struct Glyph {
        int index = 0;    // 0 = missing
        int advance = 0;  // font units
    };
    mutable std::unordered_map<char32_t, Glyph> glyphs;

    // Misses are cached as well, with index 0, so a missing character is searched for once. The
    // returned reference survives later lookups because unordered_map does not move its elements
    // when it grows.
    const Glyph& Lookup(char32_t cp) const {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        g.index = cp <= 0x10FFFF ? stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) : 0;
        if (g.index != 0) stbtt_GetGlyphHMetrics(&info, g.index, &g.advance, nullptr);
        return glyphs.emplace(cp, g).first->second;
    }
    // stbtt_ScaleForMappingEmToPixels, i.e. STBTT_POINT_SIZE semantics.
    float Scale(float px) const { return px / unitsPerEm; }
};

Font::Font() : impl_(std::make_unique<Impl>()), id_(g_nextFontId.fetch_add(1)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::string& path, std::string* error) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileBytes(path, bytes, why)) {
        const std::string msg = "Font: cannot read '" + path + "' (" + why + ")";
        Log::Error(msg);
        if (error) *error = msg;
        return nullptr;
    }
    return FromBytes(std::move(bytes), path, error);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, const std::string& name,
                                      std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
        const std::string msg = "Font '" + name + "': " + why;
        Log::Error(msg);
        if (error) *error = msg;
        return nullptr;
    };
    // 16 bytes cover the tag and the face count read from bytes 8 to 11 below.
    if (bytes.size() < 16) return fail("not a TrueType/OpenType font (too short)");
    if (std::string(reinterpret_cast<const char*>(bytes.data()), 4) == "ttcf") {
        const uint32_t faces = ReadU32(&bytes[8]);
        // A collection has a 12-byte header and a 4-byte offset per face, so 3 faces need 24
        // bytes. This must pass before the first face's offset is read.
        if (faces == 0 || 12ull + 4ull * faces > bytes.size())
            return fail("damaged font collection");
    }
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0) return fail("not a TrueType/OpenType font");
    if (std::string why = CheckTables(bytes, static_cast<uint32_t>(offset)); !why.empty()) {
        return fail(why);
    }
    std::unique_ptr<Font> font(new Font());
    Impl& f = *font->impl_;
    f.name = name;
    // The bytes move to their final place before stbtt_InitFont, which keeps a pointer to them.
    f.data = std::move(bytes);
    if (!stbtt_InitFont(&f.info, f.data.data(), offset)) {
        return fail("unsupported or damaged font (required tables missing)");
    }
    const float scale1 = stbtt_ScaleForMappingEmToPixels(&f.info, 1.0f);
    // Written as a negated comparison so that NaN is refused too.
    if (!(scale1 > 0.0f) || !std::isfinite(scale1)) return fail("damaged font (bad units per em)");
    // The scale for 1 px is the inverse of the em size: 0.001 gives 1000 units, and Scale(20) is
    // then 0.02.
    f.unitsPerEm = 1.0f / scale1;
    stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
    if (f.ascent - f.descent <= 0) return fail("damaged font (bad vertical metrics)");
    return font;
}

const std::string& Font::Name() const {
    return impl_->name;
}

FontMetrics Font::Metrics(float px) const {
    FontMetrics m;
    if (!(px > 0.0f)) return m;
    const float s = impl_->Scale(px);
    m.ascent = impl_->ascent * s;
    m.descent = impl_->descent * s;
    m.lineGap = impl_->lineGap * s;
    // Descent is negative, so subtracting it adds height: 12.8 - (-3.2) + 0 = 16.
    m.lineHeight = m.ascent - m.descent + m.lineGap;
    return m;
}

// Covers controls except tab, the soft hyphen, zero-width spaces and joiners, direction marks,
// line and paragraph separators, invisible operators, variation selectors and the BOM. No code
// point here is also in IsBlank.
bool Font::IsZeroWidth(char32_t cp) {
    return (cp < 0x20 && cp != '\t') || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD ||
           (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF ||
           (cp >= 0xE0100 && cp <= 0xE01EF);
}

bool Font::IsBlank(char32_t cp) {
    return cp == '\t' || cp == ' ' || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

bool Font::HasGlyph(char32_t cp) const {
    return impl_->Lookup(cp).index != 0;
}

float Font::Advance(char32_t cp, float px) const {
    if (!(px > 0.0f) || IsZeroWidth(cp)) return 0.0f;
    // A tab is four spaces wide, whether the space comes from the font or from the fallback below.
    if (cp == '\t') return 4.0f * Advance(' ', px);
    const auto& g = impl_->Lookup(cp);
    if (g.index != 0) return g.advance * impl_->Scale(px);
    if (IsBlank(cp)) {
        if (cp == 0x3000 || cp == 0x2001 || cp == 0x2003) return px;  // em-wide spaces
        if (cp == 0x2000 || cp == 0x2002) return px * 0.5f;
        // Other blanks borrow the font's space. If that is missing too, the width is a quarter em,
        // 5 px at size 20.
        if (cp != ' ' && HasGlyph(' ')) return Advance(' ', px);
        return px * 0.25f;
    }
    return PlaceholderAdvance(px);
}

float Font::Kerning(char32_t left, char32_t right, float px) const {
    // Without a kern or GPOS table there is nothing to look up, so both glyph searches are
    // skipped.
    if (!(px > 0.0f) || (!impl_->info.kern && !impl_->info.gpos)) return 0.0f;
    const int a = impl_->Lookup(left).index;
    const int b = impl_->Lookup(right).index;
    if (a == 0 || b == 0) return 0.0f;
    return stbtt_GetGlyphKernAdvance(&impl_->info, a, b) * impl_->Scale(px);
}

GlyphBox Font::PlaceholderBox(float px) const {
    if (!(px > 0.0f)) return {};
    GlyphBox b;
    // At 20 px the box spans x 2 to 12 and y 0 to 14. The lower limits keep tiny sizes visible: at
    // 4 px it is still 3 by 3.
    b.xMin = std::max(1, static_cast<int>(std::lround(px * 0.1f)));
    b.xMax = b.xMin + std::max(3, static_cast<int>(std::lround(px * 0.5f)));
    b.yMin = 0;
    b.yMax = std::max(3, static_cast<int>(std::lround(px * 0.7f)));
    return b;
}

float Font::PlaceholderAdvance(float px) const {
    if (!(px > 0.0f)) return 0.0f;
    const GlyphBox b = PlaceholderBox(px);
    // Adding xMin to the right edge leaves the same margin on both sides: 12 + 2 = 14 at 20 px.
    return static_cast<float>(b.xMax + b.xMin);
}

GlyphBox Font::Box(char32_t cp, float px) const {
    if (!(px > 0.0f) || IsZeroWidth(cp) || IsBlank(cp)) return {};
    const auto& g = impl_->Lookup(cp);
    if (g.index == 0) return PlaceholderBox(px);
    const float s = impl_->Scale(px);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, g.index, s, s, &x0, &y0, &x1, &y1);
    // stb_truetype's y axis points down, so the two edges swap and change sign: y0 = -14, y1 = 3
    // become yMin = -3, yMax = 14.
    GlyphBox b{x0, -y1, x1, -y0};
    if (b.Empty()) return {};
    return b;
}

void Font::Rasterize(char32_t cp, float px, unsigned char* dst, int width, int height,
                     int stride) const {
    if (!(px > 0.0f) || width <= 0 || height <= 0 || IsZeroWidth(cp) || IsBlank(cp)) return;
    const auto& g = impl_->Lookup(cp);
    if (g.index == 0) return;
    const float s = impl_->Scale(px);
    // Uses the same scale as Box, so the bitmap fits a target of that size. The separate stride
    // lets the caller pass a spot inside a larger image.
    stbtt_MakeGlyphBitmap(&impl_->info, dst, width, height, stride, s, s, g.index);
}

}  // namespace eng
