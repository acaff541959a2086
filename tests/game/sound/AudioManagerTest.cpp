/*
 * Checks how the sound manager turns names into playing sources, using generated tones on a device
 * that makes no noise. A SoundWorld builds the manager and its catalogue, and Frames moves
 * playback on by 0.02 s a step. Results are read in two ways: from the manager's effect and music
 * sources, and from the list of names its request event reports. The manager is a single shared
 * instance, so the one built first is the one that stays.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"

using namespace eng;
using namespace game;

namespace {

std::shared_ptr<const AudioClip> Tone(const std::string& name, double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(44100 * seconds));
    // The sign flips every 50 samples, so a full wave takes 100, which is 441 Hz at this rate. A
    // clip of 0.5 s has 22050 samples.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t((i / 50) % 2 ? 3000 : -3000);
    return AudioClip::FromSamples(name, 1, 44100, std::move(samples)).clip;
}

// A world on the loopback device (sources really play and end), with a manager whose
// catalogue holds a few clips.
struct SoundWorld {
    World world;
    AudioManager* manager = nullptr;
    std::vector<std::string> asked;

    SoundWorld() {
        Log::SetEcho(false);
        world.AddSystem<AudioSystem>(AudioDeviceOptions{AudioDeviceOptions::Mode::Silent, {}});
        manager = &Make("AudioManager", {"Open", "AddApp", "Damage1", "Damage2", "Damage3",
                                         "Damage4", "ToiletStory4"});
        // The delegate keeps the address of this SoundWorld, so the object must not be copied or
        // moved while its manager lives.
        manager->OnSfxRequested +=
            Delegate<const std::string&>([this](const std::string& n) { asked.push_back(n); });
    }
    AudioManager& Make(const std::string& object, const std::vector<std::string>& names) {
        auto so = std::make_shared<AudioSo>();
        for (auto& n : names)
            so->AudioList.push_back({n, Tone(n, n == "ToiletStory4" ? 3.0 : 0.5)});
        // The catalogue is assigned between the two build calls, so it is in place by the time
        // EndBuild completes the object.
        world.BeginBuild();
        auto& go = world.CreateObject(object);
        auto& m = go.AddComponent<AudioManager>();
        m.audioSO = so;
        world.EndBuild(go);
        return m;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(0.02);
    }
};

}  // namespace

TEST(AudioManagerTest, EffectsOverlapAndUnknownNamesPlayNothing) {
    SoundWorld s;
    ASSERT_EQ(AudioManager::Instance(), s.manager);
    s.manager->PlaySfxByName("Open");
    s.manager->PlaySfxByName("AddApp");
    EXPECT_EQ(s.manager->SFX->ActiveCount(), 2u) << "two effects in one frame both sound";
    s.manager->PlaySfxByName("NoSuchSound");
    s.manager->PlaySfxByName("open");  // names are case-sensitive
    EXPECT_EQ(s.manager->SFX->ActiveCount(), 2u);
    s.Frames(40);  // 0.8 s: both 0.5 s effects are over
    EXPECT_EQ(s.manager->SFX->ActiveCount(), 0u);
}

TEST(AudioManagerTest, MusicRestartsOnTheSameNameAndStopsOnAnUnknownOne) {
    SoundWorld s;
    s.manager->PlayBgm("ToiletStory4");
    s.Frames(50);
    // 50 frames are one second of playback; the limit of 0.8 leaves some slack. Had the second
    // request been ignored, the position would still be near 1 and not below 0.1.
    EXPECT_GT(s.manager->Bgm->Position(), 0.8);
    s.manager->PlayBgm("ToiletStory4");
    EXPECT_LT(s.manager->Bgm->Position(), 0.1) << "the same clip starts again from its beginning";
    EXPECT_TRUE(s.manager->Bgm->IsPlaying());
    s.Frames(200);  // 4 s of a 3 s clip: it loops
    EXPECT_TRUE(s.manager->Bgm->IsPlaying());
    s.manager->PlayBgm("NoSuchMusic");
    EXPECT_FALSE(s.manager->Bgm->IsPlaying()) << "no clip: the music stops";
}

TEST(AudioManagerTest, HurtSoundIsSilentAboutOneTimeInFive) {
    SoundWorld s;
    const int calls = 5000;
    for (int i = 0; i < calls; ++i)
        s.manager->PlayHurtSfx();
    std::map<std::string, int> counts;
    for (auto& n : s.asked)
        ++counts[n];
    // One call in five is silent and the rest are shared by four recordings, so silence and each
    // recording should all come to about 1000 of 5000. Chance spreads such a count by about 28,
    // which puts 120 more than four spreads away.
    EXPECT_NEAR(calls - int(s.asked.size()), calls / 5, 120) << "silent calls";
    ASSERT_EQ(counts.size(), 4u);
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(counts["Damage" + std::to_string(i)], calls / 5, 120);
}

TEST(AudioManagerTest, SecondManagerRemovesItselfAndTheFirstKeepsItsCatalogue) {
    SoundWorld s;
    // The reference is good only until the next frame, in which the duplicate's object is removed.
    auto& second = s.Make("Second", {"Other"});
    s.Frames(1);
    EXPECT_EQ(s.world.Find("Second"), nullptr);
    EXPECT_EQ(AudioManager::Instance(), s.manager);
    EXPECT_NE(s.manager->audioSO->GetClipByName("Open"), nullptr);
    EXPECT_EQ(s.manager->audioSO->GetClipByName("Other"), nullptr);
    (void)second;
}
