/*
 * Places pictures on texture pages, writes the layout as JSON and checks it when reading it back.
 * Layout sorts its inputs, leaves out repeated keys, gives large pictures pages of their own and
 * packs the rest with stb_rect_pack, one new page per round until none are left. ToJson writes
 * such a pack; Load and Parse both pass their JSON to Read, which refuses the whole pack over a
 * single problem. The four per-page vectors run in parallel and a picture's page is an index into
 * them, so a page has to be added to all four.
 */
#include "engine/render/AtlasPack.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "stb_rect_pack.h"

namespace eng {

namespace {

struct Rect {
    int page, x0, y0, x1, y1;  // padded, half-open
};

// A power of two has one bit set, so n & (n - 1) clears it to 0: 1024 & 1023 is 0, while 768 & 767
// leaves 512.
bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// The smallest power of two not below n: 796 gives 1024, 1024 stays 1024, and anything up to 1
// gives 1.
int PowerOfTwoFor(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// Half-open edges let neighbours touch: a rect ending at x1 = 304 does not overlap one starting at
// x0 = 304.
bool Overlap(const Rect& a, const Rect& b) {
    return a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

// Works on its own copy of the inputs, because it sorts them and then keeps pointers into the
// sorted vector; nothing may add to or reorder it after the sort. Every size is checked before the
// first page is opened.
std::optional<AtlasPack> AtlasPack::Layout(std::vector<Input> inputs, int pageSize, int padding,
                                           glm::ivec2 reserved, std::string& error,
                                           std::vector<std::string>* leftOut) {
    AtlasPack pack;
    pack.pageSize = pageSize;
    pack.padding = padding;
    pack.reserved = reserved;
    const int pad2 = 2 * padding;
    auto fits = [&](int w, int h) {
        // w and h arrive padded, but a picture with a page of its own gets no padding, so it is
        // judged by its bare size and may fill the page to the edge.
        if (Alone(w - pad2, h - pad2, pageSize))
            return w - pad2 <= pageSize && h - pad2 <= pageSize;
        if (w > pageSize || h > pageSize) return false;
        // It must go wholly below the corner or wholly to its right. With a 2048 page, a 2048x512
        // corner and padding 2, a 20x1532 picture just fits (1536 padded rows), while 20x1540 does
        // not.
        return h <= pageSize - reserved.y || w <= pageSize - reserved.x;
    };
    // Larger first packs tighter; names break ties so the layout is the same every build.
    std::sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) {
        // Swapping a and b for height and width sorts those downwards while group and name go
        // upwards. Group comes first so that each group is one unbroken run, which the loop over
        // groups below relies on.
        return std::tie(a.group, b.height, b.width, a.name) <
               std::tie(b.group, a.height, a.width, b.name);
    });
    std::map<std::tuple<std::string, std::string, int, int>, int> seen;
    for (const Input& in : inputs)
        ++seen[{in.group, in.name, in.width, in.height}];
    for (const Input& in : inputs) {
        if (in.width <= 0 || in.height <= 0) {
            error = in.file + ": a picture of " + std::to_string(in.width) + "x" +
                    std::to_string(in.height) + " pixels cannot be packed";
            return std::nullopt;
        }
        if (!fits(in.width + pad2, in.height + pad2)) {
            error = in.file + ": " + std::to_string(in.width) + "x" + std::to_string(in.height) +
                    " (with " + std::to_string(padding) + " pixels of padding around it) does " +
                    "not fit an atlas page of " + std::to_string(pageSize) + "x" +
                    std::to_string(pageSize) + " whose top " + std::to_string(reserved.y) +
                    " rows hold the glyphs";
            return std::nullopt;
        }
    }
    for (size_t first = 0; first < inputs.size();) {
        const std::string group = inputs[first].group;
        std::vector<const Input*> todo;
        size_t end = first;
        for (; end < inputs.size() && inputs[end].group == group; ++end) {
            const Input& in = inputs[end];
            // Every copy of a repeated key is left out, not just the later ones: Find has only
            // group, name and size to go by and could not tell them apart.
            if (seen[{in.group, in.name, in.width, in.height}] > 1) {
                if (leftOut) leftOut->push_back(in.group + ": " + in.name + " (" + in.file + ")");
                continue;
            }
            todo.push_back(&in);
        }
        first = end;
        // The large ones first, each a page of its own.
        std::erase_if(todo, [&](const Input* in) {
            if (!Alone(in->width, in->height, pageSize)) return false;
            // The page index is taken from pageGroups before the group is pushed, so it names the
            // page being added.
            pack.pictures.push_back(
                {in->group, in->name, int(pack.pageGroups.size()), 0, 0, in->width, in->height});
            pack.pageGroups.push_back(group);
            pack.pageWidths.push_back(in->width);
            pack.pageHeights.push_back(in->height);
            pack.pageAlone.push_back(true);
            return true;
        });
        // Each round opens one page and carries over what did not fit. The rounds end because fits
        // has shown that each picture has room on an empty page, so at least one is placed every
        // time.
        while (!todo.empty()) {
            const int page = static_cast<int>(pack.pageGroups.size());
            pack.pageGroups.push_back(group);
            // The page's used extent starts at the glyph corner, so even a nearly empty page is
            // large enough to hold it. Read asks for the same minimum.
            int bottom = std::max(reserved.y, 1), right = std::max(reserved.x, 1);
            stbrp_context context{};
            // One node per pixel of page width lets stb place at exact widths, without rounding
            // them up.
            std::vector<stbrp_node> nodes(static_cast<size_t>(pageSize));
            stbrp_init_target(&context, pageSize, pageSize, nodes.data(), pageSize);
            // The corner is packed in a call of its own while the page is empty, which puts it at
            // 0,0. Packed together with the pictures, a taller one could take that place.
            if (reserved.x > 0 && reserved.y > 0) {
                stbrp_rect corner{};
                corner.w = reserved.x;
                corner.h = reserved.y;
                stbrp_pack_rects(&context, &corner, 1);
            }
            std::vector<stbrp_rect> rects(todo.size());
            for (size_t i = 0; i < todo.size(); ++i) {
                rects[i].id = static_cast<int>(i);
                rects[i].w = todo[i]->width + pad2;
                rects[i].h = todo[i]->height + pad2;
            }
            stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
            std::vector<const Input*> left;
            for (const stbrp_rect& r : rects) {
                const Input& in = *todo[size_t(r.id)];
                if (r.was_packed) {
                    // stb placed the padded rect; the stored place is the picture's own. Below a
                    // 512-row corner with padding 2, a 300x280 picture is packed as 304x284 at
                    // 0,512 and stored at 2,514; bottom becomes 796, which makes the page 1024
                    // high.
                    pack.pictures.push_back({in.group, in.name, page, r.x + padding, r.y + padding,
                                             in.width, in.height});
                    bottom = std::max(bottom, r.y + r.h);
                    right = std::max(right, r.x + r.w);
                } else
                    left.push_back(&in);
            }
            pack.pageWidths.push_back(std::min(PowerOfTwoFor(right), pageSize));
            pack.pageHeights.push_back(std::min(PowerOfTwoFor(bottom), pageSize));
            pack.pageAlone.push_back(false);
            // Back in input order (pointers into the sorted list), whatever stb's order was.
            std::sort(left.begin(), left.end());
            todo = std::move(left);
        }
    }
    return pack;
}

std::string AtlasPack::ToJson() const {
    nlohmann::json root;
    root["pageSize"] = pageSize;
    root["padding"] = padding;
    root["reserved"] = {reserved.x, reserved.y};
    nlohmann::json pages = nlohmann::json::array();
    // A page without a width or height entry is written at the full page size, and "alone" is
    // written only when true, since Read takes its absence as false.
    for (size_t i = 0; i < pageGroups.size(); ++i) {
        nlohmann::json page = {{"group", pageGroups[i]},
                               {"width", i < pageWidths.size() ? pageWidths[i] : pageSize},
                               {"height", i < pageHeights.size() ? pageHeights[i] : pageSize}};
        if (i < pageAlone.size() && pageAlone[i]) page["alone"] = true;
        page["pictures"] = nlohmann::json::array();
        pages.push_back(std::move(page));
    }
    for (const PackedPicture& p : pictures)
        pages[size_t(p.page)]["pictures"].push_back(
            {{"name", p.name}, {"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}});
    root["pages"] = std::move(pages);
    return root.dump(1) + "\n";
}

namespace {

// Reads on after a problem so that one pass reports as many as it can, and decides at the end. The
// list may already hold problems from elsewhere, so the count at the start is what tells whether
// this pack added some.
std::optional<AtlasPack> Read(const JsonFile& file, Problems& problems) {
    if (!file.ok()) return std::nullopt;
    const size_t before = problems.size();
    const JsonField root = JsonField::Root(file, problems);
    AtlasPack pack;
    pack.pageSize = root["pageSize"].IntIn(16, 1 << 14, 0);
    pack.padding = root["padding"].IntIn(0, 64, 0);
    const JsonField reserved = root["reserved"];
    const std::vector<JsonField> corner = reserved.Elements();
    if (corner.size() == 2) {
        pack.reserved = {corner[0].IntIn(0, pack.pageSize, 0),
                         corner[1].IntIn(0, pack.pageSize, 0)};
    } else if (reserved.exists()) {
        reserved.Problem("expected [width, height] of the corner kept for the glyphs");
    }
    // Holds the padded rects of all pages; Overlap compares the page too, so equal places on
    // different pages do not clash.
    std::vector<Rect> taken;
    const std::vector<JsonField> pages = root["pages"].Elements();
    for (size_t page = 0; page < pages.size(); ++page) {
        const JsonField f = pages[page];
        pack.pageGroups.push_back(f["group"].String());
        const bool alone = f["alone"].OptBool(false);
        // A packing page holds at least the glyph corner; a page of its own is its picture.
        const glm::ivec2 least = alone ? glm::ivec2(1) : glm::max(pack.reserved, glm::ivec2(1));
        // A page size of 0 would put the upper end of the ranges below under their lower end,
        // which is at least 1.
        const int pageSize = std::max(pack.pageSize, 1);
        const int width = f["width"].OptIntIn(least.x, pageSize, pageSize);
        const int height = f["height"].IntIn(least.y, pageSize, pageSize);
        if (!alone && !PowerOfTwo(width)) f["width"].Problem("a page's width is a power of two");
        if (!alone && !PowerOfTwo(height)) f["height"].Problem("a page's height is a power of two");
        pack.pageWidths.push_back(width);
        pack.pageHeights.push_back(height);
        pack.pageAlone.push_back(alone);
        const std::vector<JsonField> pictures = f["pictures"].Elements();
        if (alone && pictures.size() != 1)
            f["pictures"].Problem("a page of its own holds exactly one picture");
        // A picture that is its whole page has no room for padding; counting it would put its rect
        // outside the page.
        const int pad = alone ? 0 : pack.padding;
        for (const JsonField& pic : pictures) {
            PackedPicture p;
            p.group = pack.pageGroups.back();
            p.page = static_cast<int>(page);
            p.name = pic["name"].String();
            p.x = pic["x"].IntIn(0, pack.pageSize, 0);
            p.y = pic["y"].IntIn(0, pack.pageSize, 0);
            p.width = pic["width"].IntIn(1, pack.pageSize, 1);
            p.height = pic["height"].IntIn(1, pack.pageSize, 1);
            // With padding 2 and a 512-row corner across the page, y = 514 gives y0 = 512 and
            // passes, while y = 513 gives 511 and lies in the corner. The checks below form one
            // chain, so a picture is reported for the first rule it breaks.
            const Rect r{p.page, p.x - pad, p.y - pad, p.x + p.width + pad, p.y + p.height + pad};
            if (alone && (p.x != 0 || p.y != 0 || p.width != width || p.height != height))
                pic.Problem("\"" + p.name + "\" is not exactly its page of " +
                            std::to_string(width) + "x" + std::to_string(height));
            else if (r.x0 < 0 || r.y0 < 0 || r.x1 > width || r.y1 > height)
                pic.Problem("\"" + p.name + "\" with its padding leaves the page");
            else if (!alone && r.x0 < pack.reserved.x && r.y0 < pack.reserved.y)
                pic.Problem("\"" + p.name + "\" lies in the corner kept for the glyphs");
            else if (std::any_of(taken.begin(), taken.end(),
                                 [&](const Rect& t) { return Overlap(t, r); }))
                pic.Problem("\"" + p.name + "\" lies over another picture of the page");
            // A refused picture is kept as well, so later ones are still compared with it.
            taken.push_back(r);
            pack.pictures.push_back(std::move(p));
        }
    }
    if (problems.size() != before) return std::nullopt;
    return pack;
}

}  // namespace

std::optional<AtlasPack> AtlasPack::Load(const std::string& path, const std::string& shownPath,
                                         Problems& problems) {
    return Read(LoadJsonFile(path, shownPath, problems), problems);
}

std::optional<AtlasPack> AtlasPack::Parse(const std::string& text, const std::string& shownPath,
                                          Problems& problems) {
    return Read(ParseJson(text, shownPath, problems), problems);
}

// Linear search with the cheap size comparison first. The pointer leads into pictures and holds
// only as long as that vector is neither changed nor destroyed.
const PackedPicture* AtlasPack::Find(const std::string& group, const std::string& name, int width,
                                     int height) const {
    for (const PackedPicture& p : pictures)
        if (p.width == width && p.height == height && p.name == name && p.group == group) return &p;
    return nullptr;
}

}  // namespace eng
