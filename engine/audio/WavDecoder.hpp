#pragma once
// RIFF/WAVE reader: PCM 8/16/24/32-bit and 32-bit float, mono or stereo.
// Walks the chunk list in any order and skips chunks it does not know (LIST, fact, cue, ...).

#include <cstdint>
#include <span>

#include "engine/audio/DecodedAudio.hpp"

namespace eng {

class WavDecoder {
public:
    // True if the bytes start like a RIFF file (Decode then checks the rest).
    static bool Sniff(std::span<const uint8_t> bytes);
    static DecodedAudio Decode(std::span<const uint8_t> bytes);
};

}  // namespace eng
