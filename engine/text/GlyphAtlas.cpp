/*
 * Packs rendered glyphs into one single-channel image and remembers where each one went. Get looks
 * up the font, size and character; on a miss it reserves a rectangle with Allocate, draws into it
 * and extends the dirty area. When there is no room, the whole atlas is cleared and refilled from
 * the current glyph on, which raises generation_ and makes earlier rectangles stale. A small solid
 * block is put back after each clear if the atlas is big enough.
 */
#include "engine/text/GlyphAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/text/Font.hpp"

namespace eng {
namespace {
// Every missing character of one font and size shares one placeholder entry.
constexpr char32_t kPlaceholderKey = 0xFFFFFFFFu;
}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    uint64_t h = (uint64_t(k.font) << 32) ^ k.sizeBits;
    h = h * 0x9E3779B97F4A7C15ull ^ k.cp;
    // Folds the high bits into the low ones, which matter most to a table that picks buckets from
    // the low bits.
    return static_cast<size_t>(h ^ (h >> 29));
}

GlyphAtlas::GlyphAtlas(int width, int height, int padding)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      padding_(std::max(0, padding)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {
    PlaceSolid();
}

// In the bottom-right corner, below the last shelf any glyph may use (the shelves stop short
// of it), so the glyphs sit where they would without it.
void GlyphAtlas::PlaceSolid() {
    constexpr int kSolid = 4;
    solid_ = {};
    // An atlas too small for the block goes without one and solid_ stays empty. With padding 1 the
    // height must be at least 10.
    if (width_ < kSolid || height_ < 2 * (kSolid + padding_)) return;
    solid_ = {width_ - kSolid, height_ - kSolid, kSolid, kSolid};
    for (int y = 0; y < solid_.height; ++y)
        std::memset(&pixels_[static_cast<size_t>(solid_.y + y) * width_ + solid_.x], 255,
                    static_cast<size_t>(solid_.width));
    MarkDirty(solid_);
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelves_.clear();
    nextShelfY_ = 0;
    glyphs_.clear();
    // Every texel may have changed, so the whole image is dirty, not just the glyphs drawn next.
    dirty_ = {0, 0, width_, height_};
    ++generation_;
    PlaceSolid();
}

void GlyphAtlas::MarkDirty(const AtlasRect& r) {
    if (r.Empty()) return;
    if (dirty_.Empty()) {
        dirty_ = r;
        return;
    }
    // The dirty area is one bounding box, so it can include untouched texels: (0, 0, 10, 10) and
    // (20, 0, 5, 5) give (0, 0, 25, 10).
    const int x0 = std::min(dirty_.x, r.x), y0 = std::min(dirty_.y, r.y);
    const int x1 = std::max(dirty_.x + dirty_.width, r.x + r.width);
    const int y1 = std::max(dirty_.y + dirty_.height, r.y + r.height);
    dirty_ = {x0, y0, x1 - x0, y1 - y0};
}

// Shelf packing: the lowest shelf tall enough (and not far too tall) with room left, else a
// new shelf below the last one.
bool GlyphAtlas::Allocate(int w, int h, AtlasRect& out) {
    if (w + padding_ > width_ || h + padding_ > height_) return false;
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        // The upper height limit stops small glyphs from wasting tall shelves: a height of 12
        // accepts shelves from 12 to 18.
        if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w + padding_ <= width_ &&
            (!best || s.height < best->height)) {
            best = &s;
        }
    }
    if (!best) {
        const int bottom = solid_.Empty() ? height_ : solid_.y - padding_;
        if (nextShelfY_ + h + padding_ > bottom) return false;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h + padding_;
        // Taken only after the push_back, which may relocate the shelves.
        best = &shelves_.back();
    }
    out = {best->x, best->y, w, h};
    best->x += w + padding_;
    return true;
}

// Draws a frame t texels thick inside the rectangle and leaves the interior as it is.
void GlyphAtlas::DrawBox(const AtlasRect& r, int t) {
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            const bool edge = x < t || y < t || x >= r.width - t || y >= r.height - t;
            if (edge) pixels_[static_cast<size_t>(r.y + y) * width_ + r.x + x] = 255;
        }
    }
}

AtlasGlyph GlyphAtlas::Get(const Font& font, float px, char32_t cp) {
    uint32_t sizeBits = 0;
    // The float's bit pattern is the key, so sizes that differ at all, such as 16 and 16.1, get
    // separate entries.
    std::memcpy(&sizeBits, &px, sizeof sizeBits);
    const bool missing = !font.HasGlyph(cp) && !Font::IsBlank(cp) && !Font::IsZeroWidth(cp);
    const Key key{font.Id(), sizeBits, missing ? kPlaceholderKey : cp};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    AtlasGlyph g;
    g.placeholder = missing;
    const GlyphBox box = font.Box(cp, px);
    if (!box.Empty()) {
        g.bearingX = box.xMin;
        g.bearingY = box.yMax;
        // Clearing drops every cached glyph. If the retry fails as well, the glyph does not fit
        // even an empty atlas.
        if (!Allocate(box.Width(), box.Height(), g.rect)) {
            Clear();
            if (!Allocate(box.Width(), box.Height(), g.rect)) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
                Log::Warning(std::string("GlyphAtlas: glyph ") + code + " at " +
                             std::to_string(px) + " px is larger than the " +
                             std::to_string(width_) + "x" + std::to_string(height_) + " atlas");
                g.rect = {};
            }
        }
        if (!g.rect.Empty()) {
            if (missing) {
                // The frame grows with the size: 1 texel at 16 px, 3 at 48 px.
                DrawBox(g.rect, std::max(1, static_cast<int>(std::lround(px / 16.0f))));
            } else {
                font.Rasterize(cp, px, &pixels_[static_cast<size_t>(g.rect.y) * width_ + g.rect.x],
                               g.rect.width, g.rect.height, width_);
            }
            MarkDirty(g.rect);
        }
    }
    // Stored last, since Clear above would have wiped it. Blank and oversized glyphs are kept with
    // an empty rectangle, so the warning is not repeated on each call.
    glyphs_.emplace(key, g);
    return g;
}

}  // namespace eng
