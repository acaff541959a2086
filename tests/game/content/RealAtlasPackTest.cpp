// The atlas pack the build made (assets/atlas-pack.json, laoyeji_atlas) knows every picture
// of the real content in the group the game gives it, so none is left to run-time packing,
// and it reads back without a problem.

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/render/AtlasPack.hpp"
#include "game/content/GameContent.hpp"

TEST(ContentRealAtlasPack, HoldsEveryPictureOfTheContentInItsGroup) {
    eng::Log::SetEcho(false);
    eng::Problems problems;
    const auto content = game::GameContent::Load(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR, problems);
    ASSERT_TRUE(content.has_value()) << game::GameContent::FailureMessage(problems);
    const auto pack = eng::AtlasPack::Load(std::string(LAOYEJI_ASSET_DIR) + "/atlas-pack.json",
                                           "assets/atlas-pack.json", problems);
    ASSERT_TRUE(pack.has_value()) << problems.Report();
    ASSERT_FALSE(content->pictures.empty());
    for (const auto& picture : content->pictures) {
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(pack->Find(picture->atlasGroup, picture->name, picture->width, picture->height),
                  nullptr)
            << picture->name << " (group '" << picture->atlasGroup << "', " << picture->width << "x"
            << picture->height << ") is not in the pack";
    }
}
