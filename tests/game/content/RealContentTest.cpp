// The game's real content (content/*.json) with the pictures and sounds the build made of it
// (LAOYEJI_ASSET_DIR: the build's assets folder, filled by the laoyeji_assets and laoyeji_sounds
// targets, which building this test builds first).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/content/GameContent.hpp"

namespace {

// The sound names the game plays, as its sound table lists them.
const std::vector<std::string> kSoundTable{
    "SendMessage", "ReceiveMessage", "PetMessage", "Warn",    "ShadowShake",
    "Downloaded",  "Open",           "AddApp",     "Victory", "ShutDown",
    "Dangerous",   "Start",          "Crash",      "Hurt",    "Shoot",
    "Damage1",     "Damage2",        "Damage3",    "Damage4", "ToiletStory4"};

// Loaded once for the whole suite: the pictures and the music take a moment to decode.
class ContentRealFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::Log::SetEcho(false);
        problems_ = new eng::Problems;
        content_ = new std::optional<game::GameContent>(
            game::GameContent::Load(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR, *problems_));
    }
    static void TearDownTestSuite() {
        delete content_;
        delete problems_;
    }
    void SetUp() override {
        // Missing assets show up here as problems that say which target to build.
        ASSERT_TRUE(content_->has_value()) << game::GameContent::FailureMessage(*problems_);
    }
    static const game::GameContent& content() { return **content_; }

    static eng::Problems* problems_;
    static std::optional<game::GameContent>* content_;
};
eng::Problems* ContentRealFiles::problems_ = nullptr;
std::optional<game::GameContent>* ContentRealFiles::content_ = nullptr;

TEST_F(ContentRealFiles, LoadsWithoutProblems) {
    EXPECT_TRUE(problems_->empty()) << problems_->Report();
}

TEST_F(ContentRealFiles, StartsAtEachListedLevelAndNamesTheListForAnyOther) {
    for (const auto& level : content().levels)
        EXPECT_EQ(content().StartProblem(level.levelId), "") << "level " << level.levelId;
    EXPECT_EQ(content().StartProblem(42),
              "level 42: content/levels.json has no such level (it has 1, 2, 3, 4, 5, 6, 7, 8, 9)");
}

TEST_F(ContentRealFiles, CatalogueHoldsTheChatTheBrowserTheFiveGamesAndTheSimulator) {
    const auto& so = *content().applications;
    ASSERT_EQ(so.GetCount(), 7);
    std::set<std::string> names;
    int twoLine = 0;
    for (int id = 0; id < so.GetCount(); ++id) {
        const auto& app = so.apps[size_t(id)];
        SCOPED_TRACE(app.AppName);
        EXPECT_EQ(app.AppId, id) << "ids follow positions, so look-ups hit at once";
        EXPECT_FALSE(app.AppName.empty());
        EXPECT_TRUE(names.insert(app.AppName).second);
        if (app.AppName.find("<br>") != std::string::npos) ++twoLine;
        ASSERT_TRUE(app.AppSprite);
        EXPECT_EQ(app.AppSprite->width, 96);
        EXPECT_EQ(app.AppSprite->height, 96);
    }
    EXPECT_GE(twoLine, 1) << "some game names break into a two-line title";
    const auto& sim = so.simulatorAppdata;
    EXPECT_FALSE(sim.AppName.empty());
    EXPECT_FALSE(names.count(sim.AppName));
    EXPECT_GE(sim.AppId, so.GetCount()) << "the simulator's id is its own";
    ASSERT_TRUE(sim.AppSprite);
    EXPECT_EQ(sim.AppSprite->width, 96);
}

TEST_F(ContentRealFiles, IconPicturesAreShapesOnClearGround) {
    // Every icon stands on a transparent ground with an opaque middle: the icon's hit test
    // and the final level's enemies (drawn from these pictures) rely on it.
    auto pictures = content().applications->apps;
    pictures.push_back(content().applications->simulatorAppdata);
    for (const auto& app : pictures) {
        SCOPED_TRACE(app.AppName);
        ASSERT_TRUE(app.AppSprite);
        EXPECT_EQ(app.AppSprite->AlphaAt(0.005f, 0.005f), 0.f);
        EXPECT_EQ(app.AppSprite->AlphaAt(0.995f, 0.995f), 0.f);
        EXPECT_GT(app.AppSprite->AlphaAt(0.5f, 0.5f), 0.9f);
    }
}

TEST_F(ContentRealFiles, DesktopShellHasItsSettingsOptionsAndPictures) {
    const auto& d = content().desktop;
    EXPECT_FLOAT_EQ(d.doubleClickTime, 0.5f);
    // A new icon starts with every flag off and both modes at their first value.
    const game::PropertySetting fresh;
    EXPECT_TRUE(d.iconSetting.IsEqual(fresh));
    EXPECT_TRUE(d.iconSetting.IsLevel4Equal(fresh));

    ASSERT_EQ(d.options.compatModes.size(), 8u);
    ASSERT_EQ(d.options.colorModes.size(), 2u);
    std::set<std::string> texts(d.options.compatModes.begin(), d.options.compatModes.end());
    texts.insert(d.options.colorModes.begin(), d.options.colorModes.end());
    EXPECT_EQ(texts.size(), 10u) << "every option reads differently";
    EXPECT_EQ(texts.count(""), 0u);
    // The options follow the enumeration: the XP entry sits at windosXP's value, and so on.
    EXPECT_NE(d.options.compatModes[size_t(game::CompatibilityMode::windosXP)].find("XP"),
              std::string::npos);
    EXPECT_NE(d.options.compatModes[size_t(game::CompatibilityMode::windos10)].find("10"),
              std::string::npos);
    EXPECT_EQ(d.options.colorModes[size_t(game::ColorMode::_8Bit)].rfind("8", 0), 0u);
    EXPECT_EQ(d.options.colorModes[size_t(game::ColorMode::_16Bit)].rfind("16", 0), 0u);

    const auto& s = d.sprites;
    for (const auto* p :
         {&s.wallpaper, &s.emblem, &s.taskBar, &s.panel, &s.titleBar, &s.button, &s.checkBox,
          &s.checkMark, &s.dropDown, &d.dropDownArrow, &d.closeButton, &s.magnifier})
        ASSERT_TRUE(*p);
    EXPECT_EQ(s.wallpaper->width, 1920);
    EXPECT_EQ(s.wallpaper->height, 1080);
    EXPECT_EQ(s.taskBar->width, 1920);
    EXPECT_EQ(s.taskBar->height, 48);
    // The emblem is a shape of its own (it becomes the boss): clear corners, solid middle.
    EXPECT_EQ(s.emblem->AlphaAt(0.01f, 0.01f), 0.f);
    EXPECT_GT(s.emblem->AlphaAt(0.5f, 0.5f), 0.9f);
    // Stretched chrome keeps its rim.
    EXPECT_NE(s.panel->border, glm::vec4(0.f));
    EXPECT_NE(s.button->border, glm::vec4(0.f));
    EXPECT_NE(s.dropDown->border, glm::vec4(0.f));
}

TEST_F(ContentRealFiles, EverySoundTheGamePlaysIsThere) {
    game::AudioSo so = *content().sounds;
    so.Init();
    for (const auto& name : kSoundTable)
        EXPECT_TRUE(so.GetClipByName(name)) << name;
    for (const auto& d : so.AudioList)
        EXPECT_NE(std::find(kSoundTable.begin(), kSoundTable.end(), d.AudioName), kSoundTable.end())
            << d.AudioName << " is not a sound the game plays";
    EXPECT_EQ(so.AudioList.size(), kSoundTable.size());
}

TEST_F(ContentRealFiles, EffectsAreShortAndUnclippedAndTheMusicLoopsSeamlessly) {
    for (const auto& d : content().sounds->AudioList) {
        SCOPED_TRACE(d.AudioName);
        ASSERT_TRUE(d.AudioClip);
        const auto samples = d.AudioClip->Samples();
        ASSERT_FALSE(samples.empty());
        int peak = 0;
        for (auto v : samples)
            peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32000) << "clipped or too loud";
        EXPECT_GT(peak, 1500) << "too quiet to hear";
        const double seconds = d.AudioClip->Duration();
        if (d.AudioName == "ToiletStory4") {
            EXPECT_GE(seconds, 10.0);
            EXPECT_LE(seconds, 30.0);
            // Across the loop point the wave goes on as smoothly as between two samples inside.
            long long steps = 0;
            for (size_t i = 1; i < samples.size(); ++i)
                steps += std::abs(int(samples[i]) - int(samples[i - 1]));
            const double meanStep = double(steps) / double(samples.size() - 1);
            EXPECT_LT(std::abs(int(samples.front()) - int(samples.back())), 4 * meanStep + 50);
        } else {
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 1.5);
            // Effects fade out to silence: no click at their end.
            EXPECT_LT(std::abs(int(samples.back())), peak / 50 + 2);
        }
    }
}

TEST(ContentCatalogue, LooksUpByPositionThenScansThenGivesThePlaceholder) {
    eng::Log::SetEcho(false);
    eng::Problems problems;
    auto content = game::GameContent::Load(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR, problems);
    ASSERT_TRUE(content) << game::GameContent::FailureMessage(problems);
    const auto& real = *content->applications;

    for (int id = 0; id < real.GetCount(); ++id)
        EXPECT_EQ(real.GetAppDataById(id).AppName, real.apps[size_t(id)].AppName);

    // Out of order: the scan still finds every id.
    game::ApplicationSo reversed = real;
    std::reverse(reversed.apps.begin(), reversed.apps.end());
    for (int id = 0; id < real.GetCount(); ++id) {
        auto found = reversed.GetAppDataById(id);
        EXPECT_EQ(found.AppId, id);
        EXPECT_EQ(found.AppName, real.apps[size_t(id)].AppName);
        EXPECT_EQ(found.AppSprite, real.apps[size_t(id)].AppSprite);
    }

    // Position first: with id 1 at positions 0 and 1, the record at position 1 wins.
    game::ApplicationSo twice;
    twice.apps = {real.apps[1], real.apps[1]};
    twice.apps[0].AppName = "first";
    EXPECT_EQ(twice.GetAppDataById(1).AppName, real.apps[1].AppName);

    for (int missing : {-1, real.GetCount(), 1000}) {
        eng::Log::Clear();
        auto placeholder = real.GetAppDataById(missing);
        EXPECT_EQ(placeholder.AppId, -1);
        EXPECT_EQ(placeholder.AppName, "找不到对应AppData");
        EXPECT_FALSE(placeholder.AppSprite);
        EXPECT_TRUE(eng::Log::Contains("在ApplicationSo中找不到对应AppData。")) << missing;
    }
}

}  // namespace
