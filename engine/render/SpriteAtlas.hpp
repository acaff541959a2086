#pragma once
// Where sprites live on the GPU: rectangles in texture pages (pageSize x pageSize), packed on
// the CPU with stb_rect_pack. Each sprite keeps `padding` pixels of its own edge around it so
// that filtered sampling never reaches a neighbour. A sprite larger than a fifth of a page
// (AtlasPack::Alone) or than a page gets a page of its own, exactly its size and without
// padding: its texture is the picture itself (clamped to its edge, which is what padding does),
// made straight from its pixels.
//
// Every page made for packing may keep its top-left corner free (Reserve): the renderer puts a
// copy of the glyph atlas there, so that text and pictures draw from one texture.
//
// Sprites of different atlas groups never share a page, so that a group's pages can be dropped
// as a whole (ReleaseGroup).
//
// A layout packed at build time (UsePack) places the pictures it knows on pages of their own,
// exactly as it says; everything else is packed here at run time, on other pages.
//
// Placements are keyed by the sprite's address; the atlas also writes the page and uv into the
// sprite (its `texture` and `uv` fields) and only trusts an entry whose sprite still carries
// them, so a new sprite that happens to reuse a freed sprite's address is placed afresh.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/AtlasPack.hpp"
#include "engine/ui/Sprite.hpp"

namespace eng {

struct AtlasPlacement {
    int page = -1;  // -1: the sprite has no usable pixels
    // The sprite's own pixels inside the page (padding excluded), rows counted from the first.
    int x = 0, y = 0, width = 0, height = 0;
    // Page texture coordinates of those pixels: u0, t of the sprite's top row, u1, t of the
    // bottom row (t grows with the row index, the order the rows are uploaded in).
    glm::vec4 uv{0.f};
};

class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048, kPadding = 2;
    explicit SpriteAtlas(int pageSize = kPageSize, int padding = kPadding);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    int pageSize() const { return pageSize_; }
    int padding() const { return padding_; }
    // Keeps `width` x `height` pixels at (0, 0) of every page made for packing from now on
    // free of sprites; false (nothing kept) when that leaves no room on a page.
    bool Reserve(int width, int height);
    glm::ivec2 reserved() const { return reserved_; }
    // Places the pictures `pack` knows where it says from now on; false (the pack unused) when
    // it was made for another page size, padding or reserved corner.
    bool UsePack(AtlasPack pack);
    // Sprites placed from the pack so far.
    size_t packedCount() const { return packedCount_; }

    // Places every sprite not placed yet; several at once pack tighter than one by one.
    // Returns the sprites that were placed by this call.
    std::vector<const Sprite*> Place(const std::vector<const Sprite*>& sprites);
    const AtlasPlacement& Place(const Sprite& sprite);
    // The sprite's placement, or nullptr when it has none (or a stale one).
    const AtlasPlacement* Find(const Sprite& sprite) const;
    // Drops every placement (the pages start empty again).
    void Clear();
    // Drops the placements of one atlas group (Sprite::atlasGroup) and its pages; returns the
    // pages dropped. Page numbers stay as they are: a dropped page keeps its number, empty.
    std::vector<int> ReleaseGroup(const std::string& group);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    glm::ivec2 pageExtent(int page) const;
    // The page keeps the reserved corner free (a page made for packing, while one was kept).
    bool PageKeepsReserve(int page) const;
    // The page is one sprite's pixels exactly, without padding (see above).
    bool PageIsPicture(int page) const;
    // The padding around the sprites of the page (0 on a page that is one picture).
    int PagePadding(int page) const;
    size_t spriteCount() const { return placements_.size(); }

    // A sprite uv (0..1, v up from the sprite's bottom edge) to page texture coordinates.
    static glm::vec2 MapUv(const AtlasPlacement& p, glm::vec2 spriteUv);
    // The sprite's pixels with its edge pixels repeated `padding` times on every side, rows
    // from the top: what the page holds from (x - padding, y - padding). Empty unless the
    // sprite holds its pixels (see Sprite::LoadPixels).
    static std::vector<uint8_t> PaddedPixels(const Sprite& sprite, int padding);

private:
    struct Page;
    AtlasPlacement& Record(const Sprite& sprite, int page, int x, int y);
    int NewPage(int width, int height, bool packable, const std::string& group);
    int NewPicturePage(const Sprite& sprite);
    // A padded `w` x `h` rectangle fits a new page beside the reserved corner.
    bool FitsEmptyPage(int w, int h) const;

    int pageSize_;
    int padding_;
    glm::ivec2 reserved_{0};
    std::optional<AtlasPack> pack_;
    std::vector<int> packPages_;  // pack page -> page here (-1: not made yet)
    size_t packedCount_ = 0;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<const Sprite*, AtlasPlacement> placements_;
};

}  // namespace eng
