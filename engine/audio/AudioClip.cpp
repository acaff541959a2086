/*
 * Turns WAV bytes, Ogg Vorbis bytes or ready-made samples into shared clips, with failures
 * returned as text in the result. LoadFile reads a file and hands its bytes to LoadBytes, which
 * picks a decoder by content. WAV is decoded at once and passes through the checks in FromSamples,
 * while Vorbis is checked and keeps its encoded bytes until Samples decodes them. From then on
 * both kinds are served from samples_.
 */
#include "engine/audio/AudioClip.hpp"

#include <atomic>
#include <filesystem>

#include "engine/audio/VorbisDecoder.hpp"
#include "engine/audio/WavDecoder.hpp"
#include "engine/core/FileBytes.hpp"
#include "engine/core/Log.hpp"

namespace eng {
namespace {

uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

AudioClipResult Failure(std::string_view name, const std::string& why) {
    AudioClipResult r;
    r.error = "audio: " + std::string(name) + ": " + why;
    return r;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      id_(NextClipId()) {}

AudioClipResult AudioClip::FromSamples(std::string_view name, int channels, int sampleRate,
                                       std::vector<int16_t> samples) {
    if (channels != 1 && channels != 2)
        return Failure(name, std::to_string(channels) + " channels; only 1 or 2 are supported");
    if (sampleRate <= 0) return Failure(name, "invalid sample rate " + std::to_string(sampleRate));
    if (samples.empty()) return Failure(name, "no samples");
    // After the channel check this can fail for stereo alone: 7 samples over 2 channels leave a
    // remainder of 1.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        return Failure(name,
                       std::to_string(samples.size()) + " samples do not make whole stereo frames");
    }
    AudioClipResult r;
    r.clip = std::shared_ptr<const AudioClip>(
        new AudioClip(std::string(name), channels, sampleRate, std::move(samples)));
    return r;
}

std::span<const int16_t> AudioClip::Samples() const {
    // Threads that arrive during the first decode wait for it. samples_ is not touched again
    // afterwards, so the returned span stays valid while the clip lives.
    std::call_once(decode_, [this] {
        if (encoded_.empty()) return;
        DecodedAudio d = VorbisDecoder::Decode(encoded_);
        encoded_.clear();
        encoded_.shrink_to_fit();
        // Channels() and SampleRate() were fixed from the earlier check, so a decode that
        // disagrees is refused: FrameCount and Duration would otherwise divide by the wrong
        // numbers.
        if (d.Ok() && (d.channels != channels_ || d.sampleRate != sampleRate_))
            d.error = "the stream changes its channels or rate";
        if (d.Ok())
            samples_ = std::move(d.samples);
        else
            Log::Error("audio: " + name_ + ": " + d.error + "; it stays silent");
        // Set after a failed decode too. samples_ is then empty, FrameCount and Duration give 0,
        // and there is no second attempt.
        decoded_ = true;
    });
    return samples_;
}

bool AudioClip::Decoded() const {
    return decoded_;
}

AudioClipResult AudioClip::LoadBytes(std::span<const uint8_t> bytes, std::string_view name) {
    if (bytes.empty()) return Failure(name, "file is empty");
    DecodedAudio d;
    if (WavDecoder::Sniff(bytes)) {
        d = WavDecoder::Decode(bytes);
    } else if (VorbisDecoder::Sniff(bytes)) {
        d = VorbisDecoder::Check(bytes);
        if (!d.Ok()) return Failure(name, d.error);
        AudioClipResult r;
        auto clip = std::shared_ptr<AudioClip>(
            new AudioClip(std::string(name), d.channels, d.sampleRate, {}));
        // The span belongs to the caller, so the bytes are copied for the later decode.
        clip->encoded_.assign(bytes.begin(), bytes.end());
        clip->decoded_ = false;
        r.clip = std::move(clip);
        return r;
    } else {
        return Failure(name, "unknown audio format (expected WAV or Ogg Vorbis)");
    }
    if (!d.Ok()) return Failure(name, d.error);
    return FromSamples(name, d.channels, d.sampleRate, std::move(d.samples));
}

AudioClipResult AudioClip::LoadFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Failure(path, "is a folder, not a file");
    // C stdio underneath: iostreams may throw on read errors, and loading must not.
    std::vector<uint8_t> bytes;
    switch (ReadFileBytes(path, bytes)) {
        case FileRead::Done:
            break;
        case FileRead::NotOpened:
            return Failure(path, "cannot open file");
        case FileRead::Failed:
            return Failure(path, "read error");
    }
    return LoadBytes(bytes, path);
}

}  // namespace eng
