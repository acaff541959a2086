#pragma once
// What a decoder hands back: interleaved 16-bit PCM, or the reason it could not decode.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct DecodedAudio {
    int channels = 0;              // 1 or 2 on success
    int sampleRate = 0;            // frames per second
    std::vector<int16_t> samples;  // interleaved, channels * frames values
    std::string error;             // empty on success; says what is wrong and where

    bool Ok() const { return error.empty(); }
    static DecodedAudio Fail(std::string why) {
        DecodedAudio d;
        d.error = std::move(why);
        return d;
    }
};

}  // namespace eng
