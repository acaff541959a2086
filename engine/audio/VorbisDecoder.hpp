#pragma once
// Ogg Vorbis reader on top of stb_vorbis: checks a stream, or decodes all of it to 16-bit PCM.

#include <cstdint>
#include <span>

#include "engine/audio/DecodedAudio.hpp"

namespace eng {

class VorbisDecoder {
public:
    // True if the bytes start with an Ogg page.
    static bool Sniff(std::span<const uint8_t> bytes);
    static DecodedAudio Decode(std::span<const uint8_t> bytes);
    // Everything Decode checks but the audio itself: every page (structure, checksums), the
    // headers, channels and rate, and that the stream says it holds audio. On success the
    // result has channels and rate but no samples.
    static DecodedAudio Check(std::span<const uint8_t> bytes);

private:
    static DecodedAudio Read(std::span<const uint8_t> bytes, bool withSamples);
};

}  // namespace eng
