#pragma once
// Ogg Vorbis reader on top of stb_vorbis; decodes the whole stream to 16-bit PCM at load time.

#include <cstdint>
#include <span>

#include "engine/audio/DecodedAudio.hpp"

namespace eng {

class VorbisDecoder {
public:
    // True if the bytes start with an Ogg page.
    static bool Sniff(std::span<const uint8_t> bytes);
    static DecodedAudio Decode(std::span<const uint8_t> bytes);
};

}  // namespace eng
