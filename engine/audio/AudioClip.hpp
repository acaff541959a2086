#pragma once
// A sound: interleaved 16-bit PCM kept in memory, mono or stereo.
// Clips are shared (std::shared_ptr) between the asset table and the players that sound them;
// the audio device uploads each clip once and keeps the buffer while the clip lives.
// An Ogg Vorbis clip is checked when loaded (every page, the headers) but decoded when its
// samples are first asked for (Samples, FrameCount, Duration; once, from any thread), so a
// start-up that loads every sound decodes none; a stream that fails then is logged and silent.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip;

// Result of loading: a clip, or an error line that names the file and what is wrong.
struct AudioClipResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;

    explicit operator bool() const { return clip != nullptr; }
};

class AudioClip {
public:
    // Reads WAV (PCM 8/16/24/32-bit, float) or Ogg Vorbis, told apart by their contents.
    // Never throws; failures come back in AudioClipResult::error.
    static AudioClipResult LoadFile(const std::string& path);
    // Same for bytes already in memory; `name` stands in for the file in messages and Name().
    static AudioClipResult LoadBytes(std::span<const uint8_t> bytes, std::string_view name);
    // A clip from samples made in code (interleaved). channels must be 1 or 2, rate positive,
    // and the sample count a non-zero multiple of channels.
    static AudioClipResult FromSamples(std::string_view name, int channels, int sampleRate,
                                       std::vector<int16_t> samples);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    size_t FrameCount() const { return Samples().size() / static_cast<size_t>(channels_); }
    double Duration() const { return static_cast<double>(FrameCount()) / sampleRate_; }
    std::span<const int16_t> Samples() const;
    // False while an encoded clip waits for its first use.
    bool Decoded() const;
    // Unique for the life of the program, never reused (unlike the address).
    uint64_t Id() const { return id_; }

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

    std::string name_;
    int channels_;
    int sampleRate_;
    mutable std::vector<int16_t> samples_;
    uint64_t id_;
    // An Ogg Vorbis clip's file until it is decoded.
    mutable std::vector<uint8_t> encoded_;
    mutable std::once_flag decode_;
    mutable std::atomic<bool> decoded_{true};
};

}  // namespace eng
