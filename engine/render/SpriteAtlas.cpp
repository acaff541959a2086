/*
 * Decides where each sprite lies in the texture pages and keeps that record; it makes no GL calls
 * itself. Place sorts new sprites three ways: to the page a build-time pack names, to a picture
 * page of their own, or to shared pages filled by stb_rect_pack. Every way ends in Record, which
 * writes the placement both to the map and into the sprite, and Find compares the two to tell a
 * current entry from a stale one. A page's number is its index in pages_, so ReleaseGroup empties
 * slots rather than removing them. Reserve has to come before UsePack and before the pages it
 * should affect.
 */
#include "engine/render/SpriteAtlas.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.hpp"
#include "stb_rect_pack.h"

namespace eng {

struct SpriteAtlas::Page {
    int width = 0, height = 0;
    bool packable = false;  // false: a page made for one oversized sprite
    std::string group;      // the atlas group of every sprite on it
    bool reserve = false;   // keeps the reserved corner free
    bool picture = false;   // one sprite, exactly, without padding
    // The packer keeps pointers into this context and into nodes, so neither may move once set up.
    // That is why pages are held by unique_ptr and nodes is never resized after NewPage.
    stbrp_context context{};
    std::vector<stbrp_node> nodes;
};

namespace {

// Placing needs the size and pixels to come (held, or decodable from the sprite's source).
bool Usable(const Sprite& s) {
    return s.HasPixels();
}

// Stricter than Usable: the bytes must be in memory now, four for each pixel.
bool Held(const Sprite& s) {
    return s.width > 0 && s.height > 0 && s.pixels.size() >= size_t(s.width) * size_t(s.height) * 4;
}

}  // namespace

SpriteAtlas::SpriteAtlas(int pageSize, int padding)
    : pageSize_(std::max(pageSize, 16)), padding_(std::max(padding, 0)) {}

// Defined here because unique_ptr can destroy a Page only where the type is complete.
SpriteAtlas::~SpriteAtlas() = default;

// Takes a size with padding included. The rectangle must fit below the reserved corner or to the
// right of it: with a page of 2048 and a corner of 512x256, 1500x2000 fits beside it (1500 <=
// 1536), but 1600x1900 fits neither way.
bool SpriteAtlas::FitsEmptyPage(int w, int h) const {
    if (w > pageSize_ || h > pageSize_) return false;
    return h <= pageSize_ - reserved_.y || w <= pageSize_ - reserved_.x;
}

// The corner may span the full width, but must leave rows below it for more than the padding: with
// a page of 2048 and padding 2, the greatest height is 2043. A refused call also drops an earlier
// reservation; pages already made keep theirs.
bool SpriteAtlas::Reserve(int width, int height) {
    if (width <= 0 || height <= 0 || width > pageSize_ || height >= pageSize_ - 2 * padding_) {
        reserved_ = {0, 0};
        return false;
    }
    reserved_ = {width, height};
    return true;
}

glm::ivec2 SpriteAtlas::pageExtent(int page) const {
    if (page < 0 || page >= pageCount() || !pages_[size_t(page)]) return {0, 0};
    return {pages_[size_t(page)]->width, pages_[size_t(page)]->height};
}

bool SpriteAtlas::UsePack(AtlasPack pack) {
    if (pack.pageSize != pageSize_ || pack.padding != padding_ || pack.reserved != reserved_)
        return false;
    // Sized before the move below empties the pack. Each -1 means the page is made when its first
    // sprite is placed.
    packPages_.assign(pack.pageGroups.size(), -1);
    pack_ = std::move(pack);
    return true;
}

bool SpriteAtlas::PageKeepsReserve(int page) const {
    return page >= 0 && page < pageCount() && pages_[size_t(page)] && pages_[size_t(page)]->reserve;
}

bool SpriteAtlas::PageIsPicture(int page) const {
    return page >= 0 && page < pageCount() && pages_[size_t(page)] && pages_[size_t(page)]->picture;
}

int SpriteAtlas::PagePadding(int page) const {
    return PageIsPicture(page) ? 0 : padding_;
}

int SpriteAtlas::NewPicturePage(const Sprite& sprite) {
    const int page = NewPage(sprite.width, sprite.height, false, sprite.atlasGroup);
    pages_[size_t(page)]->picture = true;
    return page;
}

int SpriteAtlas::NewPage(int width, int height, bool packable, const std::string& group) {
    auto page = std::make_unique<Page>();
    page->width = width;
    page->height = height;
    page->packable = packable;
    page->group = group;
    if (packable) {
        // One node per pixel of width lets stb_rect_pack work at exact widths without running out
        // of nodes.
        page->nodes.resize(size_t(width));
        stbrp_init_target(&page->context, width, height, page->nodes.data(),
                          static_cast<int>(page->nodes.size()));
        if (reserved_.x > 0 && reserved_.y > 0) {
            // The first rectangle on an empty skyline lands at (0, 0).
            stbrp_rect corner{};
            corner.w = reserved_.x;
            corner.h = reserved_.y;
            stbrp_pack_rects(&page->context, &corner, 1);
            page->reserve = true;
        }
    }
    pages_.push_back(std::move(page));
    return pageCount() - 1;
}

// The position is that of the sprite's own pixels, inside the padding. On a 2048 page, a 100x50
// sprite at (2, 2) gets u from 2/2048 to 102/2048 and t from 2/2048 to 52/2048. Page -1 leaves
// size and uv at zero.
AtlasPlacement& SpriteAtlas::Record(const Sprite& sprite, int page, int x, int y) {
    AtlasPlacement p;
    p.page = page;
    if (page >= 0) {
        glm::vec2 ext = pageExtent(page);
        p.x = x;
        p.y = y;
        p.width = sprite.width;
        p.height = sprite.height;
        p.uv = {float(x) / ext.x, float(y) / ext.y, float(x + sprite.width) / ext.x,
                float(y + sprite.height) / ext.y};
    }
    // The sprite carries its placement; the renderer owns these fields (see Sprite.hpp).
    sprite.texture = p.page;
    sprite.uv = p.uv;
    return placements_[&sprite] = p;
}

// An entry counts only while the sprite still carries the same page and uv, and the same size.
// Page -1 skips the size test because its recorded size stays zero.
const AtlasPlacement* SpriteAtlas::Find(const Sprite& sprite) const {
    auto it = placements_.find(&sprite);
    if (it == placements_.end()) return nullptr;
    const AtlasPlacement& p = it->second;
    if (sprite.texture != p.page || sprite.uv != p.uv) return nullptr;
    if (p.page >= 0 && (sprite.width != p.width || sprite.height != p.height)) return nullptr;
    return &p;
}

std::vector<const Sprite*> SpriteAtlas::Place(const std::vector<const Sprite*>& sprites) {
    std::vector<const Sprite*> todo;
    for (const Sprite* s : sprites) {
        // Nulls, sprites already placed and repeats in the list are passed over.
        if (!s || Find(*s) || std::find(todo.begin(), todo.end(), s) != todo.end()) continue;
        todo.push_back(s);
    }
    const int pad2 = 2 * padding_;
    std::vector<const Sprite*> pending;
    for (const Sprite* s : todo) {
        const PackedPicture* packed = pack_ && Usable(*s)
                                          ? pack_->Find(s->atlasGroup, s->name, s->width, s->height)
                                          : nullptr;
        if (packed) {
            // A reference, so that the page made below is remembered for the next sprite of the
            // same pack page.
            int& page = packPages_[size_t(packed->page)];
            const size_t at = size_t(packed->page);
            if (page < 0 && at < pack_->pageAlone.size() && pack_->pageAlone[at]) {
                page = NewPicturePage(*s);
            } else if (page < 0) {
                // Made whole at build time: nothing more is packed onto it.
                page = NewPage(at < pack_->pageWidths.size() ? pack_->pageWidths[at] : pageSize_,
                               at < pack_->pageHeights.size() ? pack_->pageHeights[at] : pageSize_,
                               false, s->atlasGroup);
                // NewPage marks the corner only on packable pages, so it is marked here.
                pages_[size_t(page)]->reserve = reserved_.x > 0 && reserved_.y > 0;
            }
            // Pack positions are used as they stand, while those from stb below need the padding
            // added.
            Record(*s, page, packed->x, packed->y);
            ++packedCount_;
        } else if (!Usable(*s)) {
            Log::Error("SpriteAtlas: sprite '" + s->name + "' has no usable pixels (" +
                       std::to_string(s->width) + "x" + std::to_string(s->height) + ", " +
                       std::to_string(s->pixels.size()) + " bytes); it draws as a plain colour");
            // Recorded all the same, so that Find answers next time and the error is not logged
            // again for an unchanged sprite.
            Record(*s, -1, 0, 0);
        } else if (AtlasPack::Alone(s->width, s->height, pageSize_) ||
                   !FitsEmptyPage(s->width + pad2, s->height + pad2)) {
            Record(*s, NewPicturePage(*s), 0, 0);
        } else {
            pending.push_back(s);
        }
    }
    // Each group on its own pages: existing ones first, then as many new pages as it takes.
    while (!pending.empty()) {
        const std::string group = pending.front()->atlasGroup;
        std::vector<const Sprite*> mine, others;
        for (const Sprite* s : pending)
            (s->atlasGroup == group ? mine : others).push_back(s);
        // Ends because each sprite here passed FitsEmptyPage, so a new page takes at least one of
        // them.
        for (size_t pageIndex = 0; !mine.empty(); ++pageIndex) {
            if (pageIndex == pages_.size()) NewPage(pageSize_, pageSize_, true, group);
            if (!pages_[pageIndex]) continue;
            Page& page = *pages_[pageIndex];
            if (!page.packable || page.group != group) continue;
            std::vector<stbrp_rect> rects(mine.size());
            for (size_t i = 0; i < mine.size(); ++i) {
                rects[i].id = static_cast<int>(i);
                // A 64x32 sprite with padding 2 asks for 68x36; put at (10, 20), it is recorded at
                // (12, 22).
                rects[i].w = mine[i]->width + pad2;
                rects[i].h = mine[i]->height + pad2;
            }
            stbrp_pack_rects(&page.context, rects.data(), static_cast<int>(rects.size()));
            std::vector<const Sprite*> left;
            for (const auto& r : rects) {
                const Sprite* s = mine[size_t(r.id)];
                if (r.was_packed)
                    Record(*s, static_cast<int>(pageIndex), r.x + padding_, r.y + padding_);
                else
                    left.push_back(s);
            }
            mine = std::move(left);
        }
        pending = std::move(others);
    }
    return todo;
}

const AtlasPlacement& SpriteAtlas::Place(const Sprite& sprite) {
    if (const AtlasPlacement* p = Find(sprite)) return *p;
    Place(std::vector<const Sprite*>{&sprite});
    return placements_.at(&sprite);
}

// The pack itself stays in use; its pages are made again on demand.
void SpriteAtlas::Clear() {
    placements_.clear();
    pages_.clear();
    std::fill(packPages_.begin(), packPages_.end(), -1);
}

std::vector<int> SpriteAtlas::ReleaseGroup(const std::string& group) {
    std::vector<int> dropped;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] && pages_[i]->group == group) {
            pages_[i].reset();
            dropped.push_back(static_cast<int>(i));
            // If this was a pack page, the next sprite from it makes a new one.
            std::replace(packPages_.begin(), packPages_.end(), static_cast<int>(i), -1);
        }
    for (auto it = placements_.begin(); it != placements_.end();) {
        const int page = it->second.page;
        // The key may be a sprite that is gone: it is never read through.
        if (std::find(dropped.begin(), dropped.end(), page) != dropped.end()) {
            it = placements_.erase(it);
        } else {
            ++it;
        }
    }
    return dropped;
}

// v runs up while t runs down, so v = 0 gives uv.w and v = 1 gives uv.y. With uv (0.1, 0.2, 0.3,
// 0.6), the point (0.5, 0.25) maps to (0.2, 0.5).
glm::vec2 SpriteAtlas::MapUv(const AtlasPlacement& p, glm::vec2 spriteUv) {
    return {p.uv.x + spriteUv.x * (p.uv.z - p.uv.x), p.uv.w + spriteUv.y * (p.uv.y - p.uv.w)};
}

std::vector<uint8_t> SpriteAtlas::PaddedPixels(const Sprite& sprite, int padding) {
    if (!Held(sprite)) return {};
    const int w = sprite.width, h = sprite.height;
    const int pw = w + 2 * padding, ph = h + 2 * padding;
    std::vector<uint8_t> out(size_t(pw) * size_t(ph) * 4);
    // Each row: the source row in one copy, its end pixels repeated into the padding (a
    // full-screen picture is millions of pixels, copied on the first frame).
    const size_t rowBytes = size_t(w) * 4;
    for (int y = 0; y < ph; ++y) {
        // Rows in the padding repeat the nearest source row: for height 3 and padding 2, the
        // source rows are 0, 0, 0, 1, 2, 2, 2.
        const int sy = std::clamp(y - padding, 0, h - 1);
        const uint8_t* src = &sprite.pixels[size_t(sy) * rowBytes];
        uint8_t* dst = &out[size_t(y) * size_t(pw) * 4];
        for (int x = 0; x < padding; ++x) {
            std::memcpy(dst + size_t(x) * 4, src, 4);
            std::memcpy(dst + (size_t(padding) + size_t(w) + size_t(x)) * 4, src + rowBytes - 4, 4);
        }
        std::memcpy(dst + size_t(padding) * 4, src, rowBytes);
    }
    return out;
}

}  // namespace eng
