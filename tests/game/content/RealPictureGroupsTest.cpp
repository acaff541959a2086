// The real content's pictures as the game starts with them: checked but not decoded, each in
// the atlas group of the first file that names it (the shell's, or one level's).

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "game/content/GameContent.hpp"

TEST(ContentRealPictures, StartUndecodedInTheShellsOrOneLevelsGroup) {
    eng::Log::SetEcho(false);
    eng::Problems problems;
    const auto content = game::GameContent::Load(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR, problems);
    ASSERT_TRUE(content.has_value()) << game::GameContent::FailureMessage(problems);

    std::set<std::string> levelGroups;
    for (const auto& level : content->levels)
        levelGroups.insert("level " + std::to_string(level.levelId));
    std::map<std::string, int> perGroup;
    for (const auto& picture : content->pictures) {
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->pixels.empty()) << picture->name << " was decoded at start";
        EXPECT_TRUE(picture->HasPixels()) << picture->name;
        EXPECT_TRUE(picture->atlasGroup.empty() || levelGroups.count(picture->atlasGroup))
            << picture->name << ": unknown group '" << picture->atlasGroup << "'";
        ++perGroup[picture->atlasGroup];
    }
    EXPECT_GT(perGroup[""], 0) << "the shell has pictures of its own";
    EXPECT_GE(perGroup.size(), 2u) << "some level has pictures of its own";
    // What the desktop draws around every level stays in the shell's group.
    for (const auto& shell : {content->desktop.closeButton, content->desktop.dropDownArrow})
        if (shell) {
            EXPECT_EQ(shell->atlasGroup, "") << shell->name;
        }
}
