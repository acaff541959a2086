/*
 * Checks how pictures are laid out on atlas pages, from the computed layout through its JSON form
 * to the atlas that uses it. Layouts are judged by rules and not by fixed coordinates:
 * ExpectSoundLayout recomputes what a valid page must look like, so the packing method may change
 * without touching the tests. Refusals are tested by fragments of the message, which must name the
 * picture's file or the place in the JSON. The last test hands a finished pack to a SpriteAtlas
 * and compares its placements with the pack.
 */
#include "engine/render/AtlasPack.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.hpp"

using namespace eng;

namespace {

using Input = AtlasPack::Input;

// "p7" and the like (built without string concatenation, which GCC 12 at -O3 warns about here).
std::string Numbered(char stem, int i) {
    // Sixteen bytes hold the stem, an int of up to eleven characters with its sign, and the
    // terminator.
    char name[16];
    std::snprintf(name, sizeof name, "%c%d", stem, i);
    return name;
}

// The file path follows from the name alone, so pictures of the same name in different groups
// share a path and differ only by group.
Input Pic(std::string group, std::string name, int w, int h) {
    return {std::move(group), name, "art/" + name + ".png", w, h};
}

// What a layout must be, checked from the outside: every picture once, inside its page, out of
// the reserved corner, `padding` pixels clear of every other picture, pages not mixing groups.
void ExpectSoundLayout(const AtlasPack& pack, const std::vector<Input>& inputs) {
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(pack.pictures.size(), inputs.size());
    // Group and name together form the key. With as many packed pictures as inputs and each
    // input's key found below, distinct inputs cannot be dropped or packed twice.
    std::set<std::string> names;
    for (size_t i = 0; i < pack.pictures.size(); ++i) {
        const PackedPicture& p = pack.pictures[i];
        SCOPED_TRACE(p.group + "/" + p.name);
        names.insert(p.group + "/" + p.name);
        ASSERT_GE(p.page, 0);
        ASSERT_LT(size_t(p.page), pack.pageGroups.size());
        EXPECT_EQ(pack.pageGroups[size_t(p.page)], p.group) << "a page holds one group";
        ASSERT_EQ(pack.pageHeights.size(), pack.pageGroups.size());
        ASSERT_EQ(pack.pageWidths.size(), pack.pageGroups.size());
        ASSERT_EQ(pack.pageAlone.size(), pack.pageGroups.size());
        const glm::ivec2 extent{pack.pageWidths[size_t(p.page)], pack.pageHeights[size_t(p.page)]};
        // A picture over a fifth of the page area gets its own page; multiplying by 5 keeps the
        // test in whole numbers. On a 256 page the bound is 65536: 200x120 gives 120000 and stands
        // alone, 120x100 gives 60000 and is packed.
        EXPECT_EQ(pack.pageAlone[size_t(p.page)],
                  5 * p.width * p.height > pack.pageSize * pack.pageSize);
        // A page of its own has neither padding nor glyph corner, so the remaining checks do not
        // apply to it.
        if (pack.pageAlone[size_t(p.page)]) {
            EXPECT_EQ(glm::ivec4(p.x, p.y, p.width, p.height), glm::ivec4(0, 0, extent))
                << "a page of its own is the picture";
            continue;
        }
        const int pad = pack.padding;
        EXPECT_GE(p.x - pad, 0);
        EXPECT_GE(p.y - pad, 0);
        EXPECT_LE(p.x + p.width + pad, extent.x);
        EXPECT_LE(p.y + p.height + pad, extent.y);
        // Clearing the corner on one axis is enough. With a 256 x 64 corner on a 256 page there is
        // no room to the right, so the first usable y is 64 plus the padding, 66 for a padding of
        // 2.
        EXPECT_TRUE(p.x - pad >= pack.reserved.x || p.y - pad >= pack.reserved.y)
            << "in the glyph corner";
        for (size_t j = i + 1; j < pack.pictures.size(); ++j) {
            const PackedPicture& q = pack.pictures[j];
            if (q.page != p.page) continue;
            // Each picture carries its own margin, so neighbouring edges stand two paddings apart:
            // 4 pixels for a padding of 2. Separation along one axis, on either side, suffices.
            const bool apart = p.x + p.width + 2 * pad <= q.x || q.x + q.width + 2 * pad <= p.x ||
                               p.y + p.height + 2 * pad <= q.y || q.y + q.height + 2 * pad <= p.y;
            EXPECT_TRUE(apart) << "too close to " << q.name;
        }
    }
    for (const Input& in : inputs)
        EXPECT_EQ(names.count(in.group + "/" + in.name), 1u) << in.name;
    // A packing page is the smallest power of two across and down that holds the glyph corner
    // and its pictures with their padding.
    for (size_t page = 0; page < pack.pageGroups.size(); ++page) {
        if (pack.pageAlone[page]) continue;
        SCOPED_TRACE(::testing::Message() << "page " << page);
        // Starting from the corner's size keeps a page from being expected smaller than the
        // corner, even when its pictures reach less far.
        int right = pack.reserved.x, bottom = pack.reserved.y;
        for (const PackedPicture& p : pack.pictures)
            if (size_t(p.page) == page) {
                right = std::max(right, p.x + p.width + pack.padding);
                bottom = std::max(bottom, p.y + p.height + pack.padding);
            }
        // Rounds up to a power of two: 100 gives 128, 64 stays 64, and anything up to 1 gives 1.
        auto least = [](int n) {
            int p = 1;
            while (p < n)
                p *= 2;
            return p;
        };
        EXPECT_EQ(glm::ivec2(pack.pageWidths[page], pack.pageHeights[page]),
                  glm::ivec2(least(right), least(bottom)));
    }
}

}  // namespace

TEST(RenderAtlasPack, LaysOutEveryGroupOnItsOwnPagesClearOfEachOtherAndTheCorner) {
    struct Case {
        const char* what;
        int pageSize, padding;
        glm::ivec2 reserved;
        std::vector<Input> inputs;
        size_t pages;
    };
    std::vector<Input> many;
    // Every third picture goes to the unnamed group, 14 of the 40, and the other 26 to "level 2".
    // Widths run from 10 to 64 and heights from 12 to 56, so none is large enough for a page of
    // its own.
    for (int i = 0; i < 40; ++i)
        many.push_back(
            Pic(i % 3 ? "level 2" : "", Numbered('p', i), 10 + i % 7 * 9, 12 + i % 5 * 11));
    // The exact fit works because eight pictures of 32 x 16 cover 4096 pixels, all of a 64 x 64
    // page. The tall picture needs 22 x 122 with its padding, which fits only to the right of the
    // 64 x 64 corner, as just 64 rows remain below it.
    const std::vector<Case> cases = {
        {"mixed sizes, two groups, strip", 256, 2, {256, 64}, many, 2},
        // 60 + 2 x 2 = 64: under a 256 x 64 strip three rows of four fit a page.
        {"overflow to more pages", 256, 2, {256, 64}, std::vector<Input>(), 2},
        {"exact fit without padding or corner",
         64,
         0,
         {0, 0},
         {Pic("", "a", 32, 16), Pic("", "b", 32, 16), Pic("", "c", 32, 16), Pic("", "d", 32, 16),
          Pic("", "e", 32, 16), Pic("", "f", 32, 16), Pic("", "g", 32, 16), Pic("", "h", 32, 16)},
         1},
        {"a tall picture beside a corner", 128, 1, {64, 64}, {Pic("", "tall", 20, 120)}, 1},
        // Over a fifth of a page: a page of its own, beside the group's packed page.
        {"a large picture alone",
         256,
         2,
         {256, 64},
         {Pic("", "wall", 200, 120), Pic("", "icon", 16, 16), Pic("level 1", "panel", 120, 100)},
         3},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list stands for twenty 60 x 60 pictures. A page takes twelve of them, so they
        // need two pages.
        if (c.inputs.empty())
            for (int i = 0; i < 20; ++i)
                c.inputs.push_back(Pic("level 9", Numbered('e', i), 60, 60));
        std::string error;
        auto pack = AtlasPack::Layout(c.inputs, c.pageSize, c.padding, c.reserved, error);
        ASSERT_TRUE(pack) << error;
        ExpectSoundLayout(*pack, c.inputs);
        EXPECT_EQ(pack->pageGroups.size(), c.pages);
        // The same input gives the same layout, whatever its order.
        std::vector<Input> reversed(c.inputs.rbegin(), c.inputs.rend());
        // Comparing the JSON text covers page order and picture order as well as the coordinates.
        auto again = AtlasPack::Layout(reversed, c.pageSize, c.padding, c.reserved, error);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->ToJson(), pack->ToJson());
    }
}

TEST(RenderAtlasPack, RefusesAPictureNoPageHoldsNamingItsFileAndLeavesTwinsOut) {
    struct Case {
        Input picture;
        const char* expected;
    };
    // The area rule decides which limit each picture meets. The banner (5 * 6000 = 30000) and the
    // poster (60000) stay under 65536 and must fit a shared page: the banner is wider than 256,
    // and the poster needs 204 rows where the strip leaves 192. The mural (360000) would stand
    // alone but is wider than a page.
    const std::vector<Case> cases = {
        {Pic("level 3", "banner", 300, 20), "art/banner.png: 300x20"},
        {Pic("level 3", "poster", 60, 200), "art/poster.png: 60x200"},  // not under the strip
        {Pic("level 3", "mural", 300, 240), "art/mural.png: 300x240"},  // alone, but past a page
        {Pic("", "empty", 0, 10), "art/empty.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.name);
        std::string error;
        // The small picture would fit by itself, so this also shows that one impossible picture
        // refuses the whole layout.
        auto pack =
            AtlasPack::Layout({Pic("", "fine", 10, 10), c.picture}, 256, 2, {256, 64}, error);
        EXPECT_FALSE(pack);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // Two pictures of one group with one name and size cannot be told apart: neither is packed.
    std::vector<std::string> leftOut;
    std::string error;
    // The third icon has the same name and size but another group, which is enough to tell it
    // apart. Twins are no error: the layout succeeds and both are listed in leftOut.
    auto pack = AtlasPack::Layout(
        {Pic("", "icon", 10, 10), Pic("", "icon", 10, 10), Pic("level 1", "icon", 10, 10)}, 256, 2,
        {256, 64}, error, &leftOut);
    ASSERT_TRUE(pack) << error;
    ASSERT_EQ(pack->pictures.size(), 1u);
    EXPECT_EQ(pack->pictures[0].group, "level 1");
    EXPECT_EQ(leftOut.size(), 2u);
}

TEST(RenderAtlasPack, ABrokenPackFileIsRefusedNamingTheFileAndThePlace) {
    std::string error;
    auto made = AtlasPack::Layout({Pic("", "a", 20, 20), Pic("level 1", "b", 30, 10)}, 256, 2,
                                  {256, 64}, error);
    ASSERT_TRUE(made);
    Problems fine;
    // The path passed to Parse is only the name to show in messages; the text itself is handed
    // over directly.
    auto read = AtlasPack::Parse(made->ToJson(), "assets/atlas-pack.json", fine);
    ASSERT_TRUE(read) << fine.Report();
    EXPECT_EQ(read->ToJson(), made->ToJson()) << "what is written reads back the same";

    // Wraps the given pictures in an otherwise valid one-page pack, so that each case using it
    // breaks in its pictures alone.
    auto page = [](const std::string& pictures) {
        return R"({"pageSize": 256, "padding": 2, "reserved": [256, 64], "pages": [{"group": "",
                   "pictures": [)" +
               pictures + "]}]}";
    };
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // Where two pictures overlap, the later one is blamed: a covers x 10 to 30 and y 80 to 100,
    // and b starts at (25, 90). In the last page-height case the picture ends at 110 + 20 = 130,
    // past the page's 128 though still within the 256 page size.
    const std::vector<Case> cases = {
        {"cut short", R"({"pageSize": 256, "pages": [)", "line"},
        {"outside the page", page(R"({"name": "a", "x": 250, "y": 100, "width": 20, "height": 5})"),
         "$.pages[0].pictures[0]"},
        {"in the glyph corner", page(R"({"name": "a", "x": 10, "y": 10, "width": 5, "height": 5})"),
         "corner"},
        {"over another", page(R"({"name": "a", "x": 10, "y": 80, "width": 20, "height": 20},
                 {"name": "b", "x": 25, "y": 90, "width": 20, "height": 20})"),
         "$.pages[0].pictures[1]"},
        {"a size missing", page(R"({"name": "a", "x": 10, "y": 80, "height": 20})"),
         "$.pages[0].pictures[0].width"},
        {"a page lower than the glyph corner",
         R"({"pageSize": 256, "padding": 2, "reserved": [256, 64], "pages": [{"group": "",
             "height": 32, "pictures": []}]})",
         "$.pages[0].height"},
        {"a page of odd height",
         R"({"pageSize": 256, "padding": 2, "reserved": [256, 64], "pages": [{"group": "",
             "height": 100, "pictures": []}]})",
         "power of two"},
        {"a page wider than pages are",
         R"({"pageSize": 256, "padding": 2, "reserved": [256, 64], "pages": [{"group": "",
             "width": 300, "height": 100, "pictures": []}]})",
         "$.pages[0].width"},
        {"a page of its own holding two",
         R"({"pageSize": 256, "padding": 2, "reserved": [256, 64], "pages": [{"group": "",
             "alone": true, "width": 200, "height": 120, "pictures": [
             {"name": "a", "x": 0, "y": 0, "width": 200, "height": 120},
             {"name": "b", "x": 0, "y": 0, "width": 20, "height": 20}]}]})",
         "exactly one picture"},
        {"a page of its own not its picture's size",
         R"({"pageSize": 256, "padding": 2, "reserved": [256, 64], "pages": [{"group": "",
             "alone": true, "width": 200, "height": 120, "pictures": [
             {"name": "a", "x": 0, "y": 0, "width": 190, "height": 120}]}]})",
         "not exactly its page"},
        {"below its page",
         R"({"pageSize": 256, "padding": 2, "reserved": [256, 64], "pages": [{"group": "",
             "height": 128, "pictures": [{"name": "a", "x": 10, "y": 110, "width": 20,
             "height": 20}]}]})",
         "leaves the page"},
        {"not a number", R"({"pageSize": "big", "padding": 2, "reserved": [0, 0], "pages": []})",
         "$.pageSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Problems problems;
        EXPECT_FALSE(AtlasPack::Parse(c.text, "assets/atlas-pack.json", problems));
        EXPECT_TRUE(problems.Contains("assets/atlas-pack.json")) << problems.Report();
        EXPECT_TRUE(problems.Contains(c.expected)) << problems.Report();
    }
    // From a file: the same, named as shown.
    const std::string path = ::testing::TempDir() + "/broken-atlas-pack.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(path) << "{\"pageSize\": 256, \"padding\": 2,";
    Problems problems;
    // The real path and the shown name differ on purpose here: the report has to carry the shown
    // one.
    EXPECT_FALSE(AtlasPack::Load(path, "assets/atlas-pack.json", problems));
    EXPECT_TRUE(problems.Contains("assets/atlas-pack.json")) << problems.Report();
}

TEST(RenderAtlasPack, TheAtlasPlacesKnownPicturesWhereThePackSaysAndPacksTheRest) {
    std::string error;
    auto pack = AtlasPack::Layout({Pic("level 1", "known", 16, 8), Pic("level 1", "other", 8, 8),
                                   Pic("level 1", "wall", 200, 120)},
                                  256, 2, {256, 64}, error);
    ASSERT_TRUE(pack) << error;
    auto sprite = [](const std::string& name, int w, int h) {
        // The group must be set before placing, because the pack is searched by group, name and
        // size together.
        auto s = Sprite::Solid(name, w, h, {1, 2, 3, 255});
        s->atlasGroup = "level 1";
        return s;
    };
    // "other" is in the pack as 8 x 8, but this sprite is 9 x 8, so its packed place does not
    // apply and it is treated like the unknown "new".
    auto known = sprite("known", 16, 8), resized = sprite("other", 9, 8),
         stranger = sprite("new", 8, 8), wall = sprite("wall", 200, 120);
    SpriteAtlas wrong(256, 1);
    wrong.Reserve(256, 64);
    EXPECT_FALSE(wrong.UsePack(*pack)) << "made for another padding";

    SpriteAtlas atlas(256, 2);
    // Page size, padding and reserved strip all equal those the pack was laid out with, and the
    // strip is reserved before the pack is offered.
    ASSERT_TRUE(atlas.Reserve(256, 64));
    ASSERT_TRUE(atlas.UsePack(*pack));
    // The second round places the same sprites after their group was released, and must find the
    // pack's positions again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first" : "after the group was released");
        atlas.Place({known.get(), resized.get(), stranger.get(), wall.get()});
        const AtlasPlacement* alone = atlas.Find(*wall);
        ASSERT_NE(alone, nullptr);
        EXPECT_TRUE(atlas.PageIsPicture(alone->page)) << "the pack's page of its own";
        EXPECT_EQ(atlas.pageExtent(alone->page), glm::ivec2(200, 120));
        EXPECT_EQ(atlas.PagePadding(alone->page), 0);
        const PackedPicture* where = pack->Find("level 1", "known", 16, 8);
        ASSERT_NE(where, nullptr);
        const AtlasPlacement* p = atlas.Find(*known);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(glm::ivec2(p->x, p->y), glm::ivec2(where->x, where->y));
        EXPECT_TRUE(atlas.PageKeepsReserve(p->page)) << "the glyph strip is on the page";
        for (const Sprite* s : {resized.get(), stranger.get()}) {
            const AtlasPlacement* q = atlas.Find(*s);
            ASSERT_NE(q, nullptr);
            // The pack's page keeps to its planned pictures; sprites it does not know go
            // elsewhere, even where it has free room.
            EXPECT_NE(q->page, p->page) << s->name << " is packed on a page of its own";
        }
        // Three pages come back: the wall's own, the pack's page with "known", and one shared by
        // the two sprites packed afresh.
        EXPECT_EQ(atlas.ReleaseGroup("level 1").size(), 3u);
    }
    EXPECT_EQ(atlas.packedCount(), 4u);
}
