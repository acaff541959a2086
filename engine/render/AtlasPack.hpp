#pragma once
// The atlas layout worked out when the game is built (tools/AtlasPack.cpp): for each picture of
// the content, the page of its atlas group and its place there, with the page size, padding and
// reserved corner (the glyph strip) the layout assumes. The renderer places a picture the pack
// knows where the pack says and packs anything else at run time (SpriteAtlas::UsePack).
//
// A picture is known by its atlas group, name and size; names that repeat within a group at
// the same size are left out (they are packed at run time).
//
// The file is JSON:
//   {"pageSize": 2048, "padding": 2, "reserved": [2048, 512],
//    "pages": [{"group": "", "width": 1920, "height": 1080, "alone": true,
//               "pictures": [{"name": "wallpaper", "x": 0, "y": 0, "width": 1920, ...}]},
//              {"group": "level 9", "width": 2048, "height": 1024,
//               "pictures": [{"name": "boss", "x": 2, "y": 514, "width": 300, "height": 280},
//                            ...]}, ...]}
// x and y are the picture's own top-left pixel (padding excluded), rows counted from the top.
// A page is as wide and as high as the powers of two that hold what it holds (the glyph corner
// included): memory for texels nothing is drawn from is memory wasted (software GL keeps every
// texture in RAM), and powers of two keep the texture coordinates of the glyphs, given in units
// of a whole page, exact on every page.
// A picture larger than a fifth of a page (a 1280 x 720 screen) is a page of its own ("alone"):
// exactly its size, without padding (its texture's clamp to the edge does what padding does) or
// glyph corner, so its texture is made straight from its pixels.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Json.hpp"

namespace eng {

struct PackedPicture {
    std::string group, name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasPack {
    int pageSize = 0;
    int padding = 0;
    glm::ivec2 reserved{0};
    std::vector<std::string> pageGroups;  // the group of each page
    std::vector<int> pageWidths;          // the width of each page
    std::vector<int> pageHeights;         // the height of each page
    std::vector<bool> pageAlone;          // the page is one picture, exactly (see above)
    std::vector<PackedPicture> pictures;

    // What the layout is made from: a picture's group, name, size and, for messages, its file.
    struct Input {
        std::string group, name, file;
        int width = 0, height = 0;
    };
    // A picture of `width` x `height` is a page of its own on pages of `pageSize`.
    static bool Alone(int width, int height, int pageSize) {
        return 5LL * width * height > 1LL * pageSize * pageSize;
    }

    // Packs each group on pages of its own, larger pictures first. A picture that does not fit
    // an empty page beside the reserved corner is an error naming its file (nullopt, the
    // reason in `error`). `leftOut` gets the names that repeat within a group.
    static std::optional<AtlasPack> Layout(std::vector<Input> inputs, int pageSize, int padding,
                                           glm::ivec2 reserved, std::string& error,
                                           std::vector<std::string>* leftOut = nullptr);

    std::string ToJson() const;
    // Reads a pack file; every problem (naming `shownPath` and the place in it) goes to
    // `problems`, and a pack with any problem is refused: pictures outside their page, in the
    // reserved corner or over one another, unknown pages, missing or wrong values.
    static std::optional<AtlasPack> Load(const std::string& path, const std::string& shownPath,
                                         Problems& problems);
    static std::optional<AtlasPack> Parse(const std::string& text, const std::string& shownPath,
                                          Problems& problems);

    const PackedPicture* Find(const std::string& group, const std::string& name, int width,
                              int height) const;
};

}  // namespace eng
