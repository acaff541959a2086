// Where a sound comes from: the desktop build keeps the synthesised WAV files, the web build
// ships the same sounds as Ogg Vorbis. A folder of either kind loads; with both, the WAV is
// used; with neither, the problem names the field and both files looked for. The sounds are
// written by sox (skipped where sox cannot write Ogg); their sample rates tell them apart.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"

namespace fs = std::filesystem;

namespace {

struct SoundCase {
    const char* name;
    bool wav;
    bool ogg;
    int expectedRate;  // 0: not found
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class ContentAssetsSound : public ::testing::TestWithParam<SoundCase> {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("laoyeji-sounds-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(root_);
        fs::create_directories(root_ / "content");
        fs::create_directories(root_ / "assets" / "sounds");
        const SoundCase& c = GetParam();
        std::string cmd = "true";
        if (c.wav) cmd += " && sox -n -r 22050 -c 1 '" + Sound("wav") + "' synth 0.1 sine 440";
        if (c.ogg) cmd += " && sox -n -r 44100 -c 1 '" + Sound("ogg") + "' synth 0.1 sine 440";
        if (std::system((cmd + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "sox cannot write WAV and Ogg Vorbis here";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string Sound(const std::string& extension) const {
        return (root_ / "assets" / "sounds" / ("Beep." + extension)).string();
    }

    fs::path root_;
};

TEST_P(ContentAssetsSound, FindsTheWavOrTheOggAndNamesBothWhenNeitherIsThere) {
    const SoundCase& c = GetParam();
    eng::JsonFile file;
    file.path = "content/sounds.json";
    file.root = nlohmann::json::parse(R"({ "sounds": [ { "name": "Beep" } ] })");
    eng::Problems problems;
    const eng::JsonField field = eng::JsonField::Root(file, problems)["sounds"][size_t(0)]["name"];
    game::ContentAssets assets((root_ / "content").string(), (root_ / "assets").string());

    const auto clip = assets.Sound(field, "Beep");
    if (c.expectedRate == 0) {
        EXPECT_EQ(clip, nullptr);
        ASSERT_EQ(problems.list().size(), 1u);
        const std::string& p = problems.list()[0];
        EXPECT_NE(p.find("content/sounds.json: $.sounds[0].name"), std::string::npos) << p;
        EXPECT_NE(p.find("Beep.wav or .ogg"), std::string::npos) << p;
        EXPECT_NE(p.find("build the laoyeji_sounds target"), std::string::npos) << p;
    } else {
        ASSERT_NE(clip, nullptr) << (problems.list().empty() ? "" : problems.list()[0]);
        EXPECT_TRUE(problems.list().empty());
        EXPECT_EQ(clip->SampleRate(), c.expectedRate);
        EXPECT_NEAR(clip->Duration(), 0.1, 0.002);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, ContentAssetsSound,
                         ::testing::Values(SoundCase{"desktop_wav", true, false, 22050},
                                           SoundCase{"web_ogg", false, true, 44100},
                                           SoundCase{"both_wav_wins", true, true, 22050},
                                           SoundCase{"neither", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
