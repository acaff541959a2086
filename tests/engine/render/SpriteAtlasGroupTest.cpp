// Atlas groups: a level's pictures on pages of their own, dropped as a whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.hpp"

using namespace eng;

namespace {

std::shared_ptr<Sprite> InGroup(const std::string& group, int size, int index) {
    auto s = Sprite::Solid(group + "#" + std::to_string(index), size, size, {9, 9, 9, 255});
    s->atlasGroup = group;
    return s;
}

}  // namespace

// Interleaved sprites of three groups, some larger than a page: each page holds one group
// only; releasing a group drops its placements and pages and nothing else; its sprites are
// placed again afterwards on new pages, never on a dropped one.
TEST(RenderSpriteAtlasGroups, GroupsKeepToTheirPagesAndReleaseAlone) {
    SpriteAtlas atlas(64, 1);
    const std::vector<std::string> groups = {"", "level 2", "level 5"};
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 18; ++i)
        sprites.push_back(InGroup(groups[size_t(i) % groups.size()], i % 6 == 5 ? 80 : 20, i));
    std::vector<const Sprite*> all;
    for (const auto& s : sprites)
        all.push_back(s.get());
    atlas.Place(all);

    std::vector<std::string> pageGroup(size_t(atlas.pageCount()));
    std::vector<bool> seen(size_t(atlas.pageCount()), false);
    for (const auto& s : sprites) {
        const AtlasPlacement* p = atlas.Find(*s);
        ASSERT_NE(p, nullptr) << s->name;
        ASSERT_GE(p->page, 0) << s->name;
        if (seen[size_t(p->page)]) {
            EXPECT_EQ(pageGroup[size_t(p->page)], s->atlasGroup)
                << s->name << " shares page " << p->page;
        }
        seen[size_t(p->page)] = true;
        pageGroup[size_t(p->page)] = s->atlasGroup;
    }

    const int pagesBefore = atlas.pageCount();
    const std::vector<int> dropped = atlas.ReleaseGroup("level 2");
    ASSERT_FALSE(dropped.empty());
    for (int page : dropped) {
        EXPECT_EQ(pageGroup[size_t(page)], "level 2") << "page " << page;
        EXPECT_EQ(atlas.pageExtent(page), glm::ivec2(0, 0)) << "page " << page << " is empty";
    }
    EXPECT_EQ(size_t(std::count(pageGroup.begin(), pageGroup.end(), "level 2")), dropped.size())
        << "every page of the group goes";
    for (const auto& s : sprites)
        EXPECT_EQ(atlas.Find(*s) == nullptr, s->atlasGroup == "level 2") << s->name;
    EXPECT_TRUE(atlas.ReleaseGroup("level 2").empty()) << "nothing left to drop";

    const auto again = atlas.Place(all);
    EXPECT_EQ(again.size(), size_t(6)) << "only the released sprites are placed anew";
    for (const Sprite* s : again) {
        const AtlasPlacement* p = atlas.Find(*s);
        ASSERT_NE(p, nullptr);
        EXPECT_GE(p->page, pagesBefore) << s->name << " went onto a dropped page";
    }
}
