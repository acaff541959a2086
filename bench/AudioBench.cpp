// One second of the silent (loopback) output, as the game advances it without a sound card:
// 60 device updates of a 60 Hz frame each, on the main thread. The argument is what plays:
// 0 nothing, 1 the music alone, 17 the music and every effect voice at once.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/EffectPlayer.hpp"
#include "engine/audio/MusicPlayer.hpp"
#include "engine/core/Log.hpp"

namespace {

using namespace eng;

// A square-ish wave of `seconds` at 44.1 kHz: content does not change the mixing cost.
std::shared_ptr<const AudioClip> Clip(const char* name, double seconds) {
    std::vector<int16_t> pcm(size_t(seconds * 44100));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = (i / 50) % 2 ? 8000 : -8000;
    return AudioClip::FromSamples(name, 1, 44100, std::move(pcm)).clip;
}

void BM_SilentOutputSecond(benchmark::State& state) {
    Log::SetEcho(false);
    AudioDevice device(AudioDeviceOptions{AudioDeviceOptions::Mode::Silent, {}});
    if (device.Backend() != AudioBackend::Loopback) {
        state.SkipWithError("no loopback output");
        return;
    }
    MusicPlayer music(device);
    EffectPlayer effects(device);
    const int playing = int(state.range(0));
    const auto song = Clip("song", 4.0);
    const auto hit = Clip("hit", 60.0);  // outlasts the run: every voice stays busy
    if (playing >= 1) music.Play(song);
    for (int i = 1; i < playing; ++i)
        effects.PlayOneShot(hit);
    for (auto _ : state)
        for (int frame = 0; frame < 60; ++frame)
            device.Update(1.0 / 60.0);
    Log::SetEcho(true);
}
BENCHMARK(BM_SilentOutputSecond)->Arg(0)->Arg(1)->Arg(17)->Unit(benchmark::kMicrosecond);

}  // namespace
