/*
 * Checks music, sound effects and the audio device by advancing the device's clock by hand, so no
 * real time passes and no sound card is needed. Tests about timing and voice handling run on both
 * the loopback and the null backend; tests about loudness, mixing and buffers need loopback, which
 * produces samples that can be measured. Players are built on a device and move on only when that
 * device is updated, so a test starts sounds, advances the time and then looks at positions,
 * voices or peaks. Log echo is shared by the whole process, so tests that turn it off turn it back
 * on at the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/EffectPlayer.hpp"
#include "engine/audio/MusicPlayer.hpp"
#include "engine/core/Log.hpp"
#include "tests/engine/audio/AudioTestUtil.hpp"

using namespace audiotest;
using eng::AudioBackend;
using eng::AudioDevice;
using eng::AudioDeviceOptions;
using eng::EffectPlayer;
using eng::Log;
using eng::MusicPlayer;

namespace {

// Loudness of the loopback output over `seconds` of 60 Hz frames. OpenAL ramps gain and
// state changes over a couple of thousand samples, so the first 50 ms are not counted.
float PeakOver(AudioDevice& device, double seconds) {
    // The first three frames are played but not measured. Over 0.1 s that leaves three measured
    // frames out of six. The clock moves on by the full time, which matters to callers that add up
    // how long a clip has been playing.
    float peak = 0.0f;
    const double frame = 1.0 / 60.0;
    const double settle = 3 * frame;
    Pull(device, settle);
    // The small margin stops a rounding error in t from adding one frame too many. The peak is
    // read after each update, so a loud moment in the middle is not missed.
    for (double t = settle; t < seconds - 1e-9; t += frame) {
        device.Update(frame);
        peak = std::max(peak, device.OutputPeak());
    }
    return peak;
}

// Below this the loopback output is silence (OpenAL Soft dithers by a step or two).
constexpr float kSilence = 0.001f;
// Music position tolerance: one 60 Hz frame.
constexpr double kFrame = 1.0 / 60.0;

struct BackendCase {
    const char* name;
    AudioDeviceOptions::Mode mode;
    AudioBackend expected;
};
void PrintTo(const BackendCase& c, std::ostream* os) {
    *os << c.name;
}

// Everything that does not depend on hearing the output runs on both silent backends.
class AudioPlayback : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // A new device for each test, so clock, voices and buffers start from nothing.
        device_ = std::make_unique<AudioDevice>(AudioDeviceOptions{GetParam().mode, {}});
        // Fatal, because a device that came up on another backend would make the test check the
        // wrong one.
        ASSERT_EQ(device_->Backend(), GetParam().expected);
    }
    void TearDown() override { Log::SetEcho(true); }
    // On the null backend peaks are 0, so loudness checks and the ratios built from them must be
    // guarded by this.
    bool Audible() const { return device_->Backend() == AudioBackend::Loopback; }

    std::unique_ptr<AudioDevice> device_;
};

TEST_P(AudioPlayback, MusicRestartsSameClipFromTheBeginning) {
    MusicPlayer music(*device_);
    const auto song = ToneClip("song", 1.0);
    music.Play(song);
    Pull(*device_, 0.5);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Position(), 0.5, kFrame);

    // Playing the clip that is already running must start it again. If the call were ignored, the
    // position would stay near 0.5 instead of going back to 0.
    music.Play(song);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.CurrentClip(), song);
    EXPECT_NEAR(music.Position(), 0.0, 1e-3);
    Pull(*device_, 0.25);
    EXPECT_NEAR(music.Position(), 0.25, kFrame);
}

TEST_P(AudioPlayback, MusicLoopsPastItsEnd) {
    MusicPlayer music(*device_);
    music.Play(ToneClip("loop", 0.5));
    // 0.8 s into a 0.5 s loop is 0.3 s into the second pass. The 5 s that follow are ten whole
    // loops, so the position must come back to the same 0.3, with no drift building up at the
    // seams.
    Pull(*device_, 0.8);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Position(), 0.3, kFrame);
    Pull(*device_, 5.0);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Position(), 0.3, kFrame);
}

TEST_P(AudioPlayback, MusicNewClipReplacesOldAndNullStops) {
    MusicPlayer music(*device_);
    // The amplitudes 0.8 and 0.2 give the ratio of 0.25 expected below. With the old clip still
    // sounding, the ratio would be well above that.
    const auto loud = ToneClip("loud", 1.0, 0.8);
    const auto quiet = ToneClip("quiet", 1.0, 0.2);
    music.Play(loud);
    const float loudPeak = PeakOver(*device_, 0.3);  // 0 on the null backend

    music.Play(quiet);
    EXPECT_EQ(music.CurrentClip(), quiet);
    EXPECT_TRUE(music.IsPlaying());
    // Checked before the next measurement, because PeakOver() moves the music forward.
    EXPECT_NEAR(music.Position(), 0.0, 1e-3);
    if (Audible()) {
        // Only the quiet clip sounds: a quarter of the loud one, not the two mixed.
        EXPECT_NEAR(PeakOver(*device_, 0.3) / loudPeak, 0.25, 0.02);
    }

    music.Play(nullptr);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.CurrentClip(), nullptr);
    EXPECT_EQ(music.Position(), 0.0);
    if (Audible()) {
        EXPECT_LT(PeakOver(*device_, 0.2), kSilence);
    }
    // Time goes on after the stop to show that a later update does not bring the music back.
    Pull(*device_, 0.2);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_P(AudioPlayback, EffectsInTheSameFrameOverlapAndEndOnTime) {
    EffectPlayer sfx(*device_);
    const auto shortClip = ToneClip("short", 0.2);
    // The long clip is stereo and the short one mono, so the two overlapping voices also differ in
    // format.
    const auto longClip = ToneClip("long", 0.5, 0.5, 2);
    const auto a = sfx.PlayOneShot(shortClip);
    const auto b = sfx.PlayOneShot(longClip);
    // 0 is the value for "no voice", so a real voice must have another number.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(sfx.ActiveCount(), 2u);
    EXPECT_TRUE(sfx.IsPlaying(a));
    EXPECT_TRUE(sfx.IsPlaying(b));

    // Both clips are still running at 0.15 s. The later steps look between the two end times, 0.2
    // s and 0.5 s, and then after both.
    Pull(*device_, 0.15);
    EXPECT_EQ(sfx.ActiveCount(), 2u);
    Pull(*device_, 0.1);  // 0.25 s: the short one is over
    EXPECT_FALSE(sfx.IsPlaying(a));
    EXPECT_TRUE(sfx.IsPlaying(b));
    EXPECT_EQ(sfx.ActiveCount(), 1u);
    Pull(*device_, 0.3);  // 0.55 s
    EXPECT_EQ(sfx.ActiveCount(), 0u);
    EXPECT_FALSE(sfx.IsPlaying(b));
}

TEST_P(AudioPlayback, FullPoolStealsTheOldestVoice) {
    EffectPlayer sfx(*device_, 3);
    ASSERT_EQ(sfx.VoiceCount(), 3u);
    const auto clip = ToneClip("hit", 2.0);
    std::vector<EffectPlayer::Voice> v;
    for (int i = 0; i < 3; ++i) {
        v.push_back(sfx.PlayOneShot(clip));
        // Starting the voices at 0, 0.1 and 0.2 s makes it clear which one is oldest. The clock
        // stands at 0.3 s when the loop ends.
        Pull(*device_, 0.1);
    }
    EXPECT_EQ(sfx.ActiveCount(), 3u);

    // The pool of three is full, so this takes the slot of v[0]; the next call takes that of v[1].
    // The handles of stolen voices must report that they are not playing, even though their slots
    // are in use again.
    v.push_back(sfx.PlayOneShot(clip));
    EXPECT_FALSE(sfx.IsPlaying(v[0]));
    EXPECT_TRUE(sfx.IsPlaying(v[1]) && sfx.IsPlaying(v[2]) && sfx.IsPlaying(v[3]));
    v.push_back(sfx.PlayOneShot(clip));
    EXPECT_FALSE(sfx.IsPlaying(v[1]));
    EXPECT_TRUE(sfx.IsPlaying(v[2]) && sfx.IsPlaying(v[3]) && sfx.IsPlaying(v[4]));
    EXPECT_EQ(sfx.ActiveCount(), 3u);

    // A finished voice frees its slot, so the next sound takes that one and steals nothing.
    Pull(*device_, 1.95);  // 2.25 s: the voice started at 0.2 s has ended
    // Voices v[3] and v[4] began at 0.3 s and last until 2.3 s, so at 2.25 s exactly one slot is
    // free.
    EXPECT_FALSE(sfx.IsPlaying(v[2]));
    const auto next = sfx.PlayOneShot(ToneClip("blip", 1.0));
    EXPECT_TRUE(sfx.IsPlaying(v[3]) && sfx.IsPlaying(v[4]) && sfx.IsPlaying(next));
}

TEST_P(AudioPlayback, EffectStopAndNullClip) {
    EffectPlayer sfx(*device_);
    // Without a clip there is nothing to start, and the returned 0 can be passed to IsPlaying()
    // like any other handle.
    EXPECT_EQ(sfx.PlayOneShot(nullptr), 0u);
    EXPECT_FALSE(sfx.IsPlaying(0));
    const auto clip = ToneClip("x", 1.0);
    const auto a = sfx.PlayOneShot(clip);
    const auto b = sfx.PlayOneShot(clip);
    // Both voices play the same clip, so this shows that stopping goes by voice and not by clip.
    sfx.Stop(a);
    EXPECT_FALSE(sfx.IsPlaying(a));
    EXPECT_EQ(sfx.ActiveCount(), 1u);
    sfx.StopAll();
    EXPECT_FALSE(sfx.IsPlaying(b));
    EXPECT_EQ(sfx.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(AudioBackends, AudioPlayback,
                         ::testing::Values(BackendCase{"Loopback", AudioDeviceOptions::Mode::Silent,
                                                       AudioBackend::Loopback},
                                           BackendCase{"Null", AudioDeviceOptions::Mode::Null,
                                                       AudioBackend::Null}),
                         [](const auto& info) { return std::string(info.param.name); });

// What reaches the (loopback) output: levels, mixing and the buffer cache.
class AudioLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        ASSERT_EQ(device_.Backend(), AudioBackend::Loopback);
    }
    void TearDown() override { Log::SetEcho(true); }
    AudioDevice device_{AudioDeviceOptions{AudioDeviceOptions::Mode::Silent, {}}};
};

TEST_F(AudioLoopback, OverlappingEffectsAddUp) {
    EffectPlayer sfx(device_);
    // Two copies at amplitude 0.3 add up to 0.6, which stays below full scale. Louder tones could
    // clip and spoil the expected ratio of 2.
    const auto clip = ToneClip("tone", 0.5, 0.3);
    sfx.PlayOneShot(clip);
    const float one = PeakOver(device_, 0.1);
    // Without this the first voice would still sound under the next two, and three would be
    // measured.
    sfx.StopAll();
    sfx.PlayOneShot(clip);
    sfx.PlayOneShot(clip);  // same frame, same phase: twice as loud
    const float two = PeakOver(device_, 0.1);
    // Makes sure there was real output, as the ratio below means nothing when measured against
    // silence.
    EXPECT_GT(one, 0.05f);
    EXPECT_NEAR(two / one, 2.0, 0.05);
    // With the 0.1 s already measured this makes 0.55 s, past the end of the 0.5 s clips.
    Pull(device_, 0.45);
    EXPECT_EQ(sfx.ActiveCount(), 0u);
    EXPECT_LT(PeakOver(device_, 0.1), kSilence);  // both over
}

TEST_F(AudioLoopback, VolumesScaleTheOutput) {
    MusicPlayer music(device_);
    EffectPlayer sfx(device_);
    const auto clip = ToneClip("tone", 1.0, 0.5);
    music.Play(clip);
    // The reference for the ratios below. Music loops, so the tone can be measured for longer than
    // its own second.
    const float full = PeakOver(device_, 0.1);
    music.SetVolume(0.5f);
    EXPECT_NEAR(PeakOver(device_, 0.1) / full, 0.5, 0.02);
    device_.SetMasterVolume(0.5f);
    // Music and master volume multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(PeakOver(device_, 0.1) / full, 0.25, 0.02);
    // Master volume goes back to 1 and the music is muted, so that the later ratios depend on the
    // effect alone.
    device_.SetMasterVolume(1.0f);
    music.SetVolume(0.0f);
    EXPECT_LT(PeakOver(device_, 0.1), kSilence);
    EXPECT_TRUE(music.IsPlaying());  // silent, not stopped

    sfx.SetVolume(0.0f);
    sfx.PlayOneShot(clip);
    EXPECT_LT(PeakOver(device_, 0.1), kSilence);
    sfx.SetVolume(1.0f);  // reaches the sound already playing
    EXPECT_NEAR(PeakOver(device_, 0.1) / full, 1.0, 0.02);
    sfx.StopAll();
    // The gain of a single shot is multiplied by the player's volume, here 1, so half of the
    // reference is expected.
    sfx.PlayOneShot(clip, 0.5f);
    EXPECT_NEAR(PeakOver(device_, 0.1) / full, 0.5, 0.02);
}

TEST_F(AudioLoopback, EachClipIsUploadedOnceAndFreedWithIt) {
    EffectPlayer sfx(device_);
    MusicPlayer music(device_);
    auto clip = ToneClip("once", 0.1);
    // Five effects and the music use the same clip object, so they must share one buffer.
    for (int i = 0; i < 5; ++i)
        sfx.PlayOneShot(clip);
    music.Play(clip);
    EXPECT_EQ(device_.CachedBufferCount(), 1u);
    // Another clip under the same name is another sound: its own buffer.
    const auto twin = ToneClip("once", 0.1, 0.2);
    sfx.PlayOneShot(twin);
    EXPECT_EQ(device_.CachedBufferCount(), 2u);

    // The players keep the clip alive while it sounds; once they let go, its buffer goes too.
    std::weak_ptr<const eng::AudioClip> watch = clip;
    // From here on only the players hold the clip. The weak pointer shows when they let go without
    // keeping it alive itself.
    clip.reset();
    EXPECT_FALSE(watch.expired());
    // The 0.1 s effects end during this time, but the music loops and keeps its hold until it is
    // given a null clip. Only then can the clip expire.
    Pull(device_, 0.2);
    EXPECT_EQ(sfx.ActiveCount(), 0u);
    music.Play(nullptr);
    EXPECT_TRUE(watch.expired());
    device_.PurgeBuffers();
    EXPECT_EQ(device_.CachedBufferCount(), 1u);  // only the twin, still held here
}

// The silent output mixes on the game's main thread, so it mixes only while something plays;
// the clock goes on regardless, and a sound started after a silent stretch still lasts its
// whole length.
TEST_F(AudioLoopback, MixesOnlyWhileSomethingPlays) {
    const double rate = AudioDevice::kLoopbackRate;
    // One second with nothing playing: the clock must move while the count of mixed frames stays
    // at 0.
    Pull(device_, 1.0);
    EXPECT_EQ(device_.MixedFrames(), 0u) << "nothing plays: nothing to mix";
    EXPECT_NEAR(device_.Clock(), 1.0, 1e-9);

    EffectPlayer sfx(device_);
    const auto blip = sfx.PlayOneShot(ToneClip("blip", 0.2));
    Pull(device_, 0.15);
    EXPECT_TRUE(sfx.IsPlaying(blip));
    Pull(device_, 0.1);
    EXPECT_FALSE(sfx.IsPlaying(blip));
    // The blip lasts 0.2 s and the clock has moved by 0.25 s. The bounds below allow mixing up to
    // the end of the frame in which the sound stopped, plus one sample frame for rounding.
    const uint64_t afterBlip = device_.MixedFrames();
    EXPECT_GE(afterBlip, uint64_t(0.2 * rate)) << "mixed while it sounded";
    EXPECT_LE(afterBlip, uint64_t((0.2 + kFrame) * rate) + 1) << "up to the frame it ended in";
    Pull(device_, 1.0);
    EXPECT_EQ(device_.MixedFrames(), afterBlip);

    // Looping music keeps the output mixing, and stopping it stops the mixing.
    MusicPlayer music(device_);
    music.Play(ToneClip("song", 0.5));
    // 2.2 s of a 0.5 s loop is four whole passes and 0.2 s. Mixing must cover the whole 2.2 s and
    // not stop at a loop end.
    Pull(device_, 2.2);
    EXPECT_NEAR(music.Position(), 0.2, kFrame);
    EXPECT_NEAR(double(device_.MixedFrames() - afterBlip), 2.2 * rate, 1.0);
    music.Stop();
    const uint64_t afterMusic = device_.MixedFrames();
    Pull(device_, 0.5);
    EXPECT_EQ(device_.MixedFrames(), afterMusic);
    // The peak must drop to 0 when nothing is mixed, and not keep the last value measured while
    // the music played.
    EXPECT_EQ(device_.OutputPeak(), 0.0f);
}

TEST_F(AudioLoopback, TwoDevicesKeepTheirOwnTime) {
    AudioDevice other(AudioDeviceOptions{AudioDeviceOptions::Mode::Silent, {}});
    MusicPlayer a(device_);
    MusicPlayer b(other);
    // Both players share one clip, but their positions must follow the device each was built on:
    // 0.5 s on one and 0.2 s on the other.
    const auto clip = ToneClip("song", 2.0);
    a.Play(clip);
    b.Play(clip);
    Pull(device_, 0.5);
    Pull(other, 0.2);
    EXPECT_NEAR(a.Position(), 0.5, kFrame);
    EXPECT_NEAR(b.Position(), 0.2, kFrame);
}

TEST(AudioDeviceOpen, MissingDeviceFallsBackToSilentAndSaysSoOnce) {
    Log::SetEcho(false);
    // Count() looks at the collected messages, so earlier ones must be cleared first.
    Log::Clear();
    {
        // The inner scope destroys the players and the device before the messages are counted, so
        // anything logged on closing is included.
        AudioDevice device(
            AudioDeviceOptions{AudioDeviceOptions::Mode::Default, "laoyeji-no-such-audio-device"});
        EXPECT_EQ(device.Backend(), AudioBackend::Loopback);
        EXPECT_TRUE(device.IsSilent());
        MusicPlayer music(device);
        EffectPlayer sfx(device);
        music.Play(ToneClip("song", 0.5));
        // Plays ten effects over one second, because the warning must come once for the device and
        // not again for each sound.
        for (int i = 0; i < 10; ++i) {
            sfx.PlayOneShot(ToneClip("fx", 0.05));
            Pull(device, 0.1);
        }
        EXPECT_TRUE(music.IsPlaying());
    }
    EXPECT_EQ(Log::Count("no audio device, sound is silent"), 1u);
    Log::SetEcho(true);
}

TEST(AudioDeviceOpen, ForcedSilentAndNullDoNotWarn) {
    Log::SetEcho(false);
    Log::Clear();
    {
        AudioDevice silent(AudioDeviceOptions{AudioDeviceOptions::Mode::Silent, {}});
        AudioDevice none(AudioDeviceOptions{AudioDeviceOptions::Mode::Null, {}});
        EXPECT_EQ(silent.Backend(), AudioBackend::Loopback);
        EXPECT_EQ(none.Backend(), AudioBackend::Null);
        EXPECT_FALSE(none.HasOpenAL());
        // Without OpenAL there are no buffers, so even a valid clip gets 0.
        EXPECT_EQ(none.BufferFor(ToneClip("x", 0.1)), 0u);
    }
    EXPECT_EQ(Log::Count("no audio device"), 0u);
    Log::SetEcho(true);
}

TEST(AudioDeviceOpen, UpdateIgnoresBadTimeSteps) {
    AudioDevice device(AudioDeviceOptions{AudioDeviceOptions::Mode::Null, {}});
    // Only this step counts out of the first four. Negative, NaN and infinite steps leave the
    // clock at 0.25.
    device.Update(0.25);
    device.Update(-1.0);
    device.Update(std::nan(""));
    device.Update(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(device.Clock(), 0.25);
    // A step that is too long but finite is shortened to the limit, whereas the infinite one above
    // is ignored altogether.
    device.Update(100.0);
    EXPECT_DOUBLE_EQ(device.Clock(), 0.25 + AudioDevice::kMaxUpdateSeconds);
}

}  // namespace
