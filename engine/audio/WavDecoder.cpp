/*
 * Turns the bytes of a RIFF/WAVE file into interleaved 16-bit samples. Decode first walks the
 * chunk list, remembering where the format and the audio lie, and interprets them only afterwards,
 * so their order in the file does not matter. The format fields are then checked one by one, and
 * the conversion loop relies on those checks for its strides and its choice of branch. Each
 * failure returns at once with a message, in most cases with the byte offset of the chunk
 * concerned.
 */
#include "engine/audio/WavDecoder.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace eng {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: bytes 34 12
// give 0x1234.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// Chunk ids are four ASCII characters; show anything else as hex so the message stays readable.
std::string ChunkName(const uint8_t* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        if (p[i] < 0x20 || p[i] > 0x7e) {
            char hex[16];
            // The id is read as a little-endian number, so its first byte is printed last: bytes
            // 01 02 03 04 show as 0x04030201.
            std::snprintf(hex, sizeof hex, "0x%08X", U32(p));
            return hex;
        }
        s += static_cast<char>(p[i]);
    }
    return "'" + s + "'";
}

std::string At(size_t offset) {
    return " (at byte " + std::to_string(offset) + ")";
}

// Clamping comes before scaling because a larger product would not fit int16_t. The scale is
// symmetric: 1.0 gives 32767, -1.0 gives -32767, and 0.5 gives 16383.5, which lround takes to
// 16384.
int16_t FromFloat(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v > 1.0) v = 1.0;
    if (v < -1.0) v = -1.0;
    return static_cast<int16_t>(std::lround(v * 32767.0));
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    uint32_t rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

}  // namespace

bool WavDecoder::Sniff(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && (Tag(bytes.data(), "RIFF") || Tag(bytes.data(), "RIFX"));
}

DecodedAudio WavDecoder::Decode(std::span<const uint8_t> bytes) {
    const uint8_t* d = bytes.data();
    const size_t size = bytes.size();
    // The tag tests below read up to byte 11, so this length check has to precede them.
    if (size < 12) {
        return DecodedAudio::Fail("WAV file too short for a RIFF header (" + std::to_string(size) +
                                  " bytes)");
    }
    if (Tag(d, "RIFX")) return DecodedAudio::Fail("big-endian WAV (RIFX) is not supported");
    if (!Tag(d, "RIFF") || !Tag(d + 8, "WAVE"))
        return DecodedAudio::Fail("not a WAV file (no RIFF/WAVE header)");

    const uint8_t* fmtChunk = nullptr;
    size_t fmtSize = 0, fmtOffset = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0, dataOffset = 0;

    // The RIFF size field is often wrong in the wild; the real end of the bytes is what counts.
    size_t pos = 12;
    // The condition guarantees a whole eight-byte chunk header, which also keeps size - body from
    // wrapping below zero. Fewer than eight bytes left over at the end are ignored.
    while (pos + 8 <= size) {
        const uint8_t* head = d + pos;
        const size_t chunkSize = U32(head + 4);
        const size_t body = pos + 8;
        const size_t avail = size - body;
        const bool isFmt = Tag(head, "fmt ");
        const bool isData = Tag(head, "data");
        // Comparing with the bytes that remain, rather than adding chunkSize to an offset first,
        // cannot overflow even where size_t has 32 bits.
        if (chunkSize > avail) {
            if (isFmt || isData) {
                return DecodedAudio::Fail(ChunkName(head) + " chunk declares " +
                                          std::to_string(chunkSize) + " bytes but only " +
                                          std::to_string(avail) + " remain; file truncated?" +
                                          At(pos));
            }
            break;  // a damaged trailing chunk after the audio does not matter
        }
        // The first chunk of each kind wins; a later duplicate is stepped over like an unknown
        // chunk.
        if (isFmt && !fmtChunk) {
            fmtChunk = head + 8;
            fmtSize = chunkSize;
            fmtOffset = pos;
        } else if (isData && !data) {
            data = head + 8;
            dataSize = chunkSize;
            dataOffset = pos;
        }
        // A 5-byte chunk at 12 has its body at 20 and the next header at 20 + 5 + 1 = 26. If the
        // pad byte is absent at the end of the file, pos passes size and the loop ends.
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even length
    }
    if (!fmtChunk) return DecodedAudio::Fail("WAV file has no 'fmt ' chunk");
    if (!data) return DecodedAudio::Fail("WAV file has no 'data' chunk");
    // The fields read below reach up to byte 15 of the chunk.
    if (fmtSize < 16) {
        return DecodedAudio::Fail("'fmt ' chunk is " + std::to_string(fmtSize) +
                                  " bytes, needs at least 16" + At(fmtOffset));
    }

    Format f;
    f.tag = U16(fmtChunk);
    f.channels = U16(fmtChunk + 2);
    f.rate = U32(fmtChunk + 4);
    f.blockAlign = U16(fmtChunk + 12);
    f.bits = U16(fmtChunk + 14);
    if (f.tag == kFormatExtensible) {
        // The sub-format GUID takes bytes 24 to 39, hence the 40. Its first two bytes replace the
        // tag, so the checks below treat extensible files like plain ones.
        if (fmtSize < 40) {
            return DecodedAudio::Fail("extensible 'fmt ' chunk is " + std::to_string(fmtSize) +
                                      " bytes, needs 40" + At(fmtOffset));
        }
        f.tag = U16(fmtChunk + 24);  // first two bytes of the sub-format GUID
    }

    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        return DecodedAudio::Fail("unsupported WAV encoding (format tag " + std::to_string(f.tag) +
                                  "); only PCM and float are read" + At(fmtOffset));
    }
    const bool okBits = f.tag == kFormatPcm
                            ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                            : (f.bits == 32 || f.bits == 64);
    if (!okBits) {
        return DecodedAudio::Fail(std::string("unsupported ") +
                                  (f.tag == kFormatPcm ? "PCM" : "float") + " sample size of " +
                                  std::to_string(f.bits) + " bits" + At(fmtOffset));
    }
    if (f.channels != 1 && f.channels != 2) {
        return DecodedAudio::Fail("WAV file has " + std::to_string(f.channels) +
                                  " channels; only mono and stereo are supported" + At(fmtOffset));
    }
    if (f.rate == 0 || f.rate > 768000) {
        return DecodedAudio::Fail("invalid sample rate " + std::to_string(f.rate) + At(fmtOffset));
    }
    const int bytesPerSample = f.bits / 8;
    // The loop below steps by bytesPerSample alone, which is right only if frames have no padding:
    // 24-bit stereo must have 2 * 3 = 6. Equality also rules out a zero divisor in the frame
    // count.
    if (f.blockAlign != f.channels * bytesPerSample) {
        return DecodedAudio::Fail("block align " + std::to_string(f.blockAlign) +
                                  " does not match " + std::to_string(f.channels) +
                                  " channel(s) of " + std::to_string(f.bits) + " bits" +
                                  At(fmtOffset));
    }

    // For example, 1003 bytes at a block align of 4 give 250 frames, and the last 3 bytes are left
    // out.
    const size_t frames = dataSize / static_cast<size_t>(f.blockAlign);  // drop a partial frame
    if (frames == 0) return DecodedAudio::Fail("'data' chunk holds no samples" + At(dataOffset));

    DecodedAudio out;
    out.channels = f.channels;
    out.sampleRate = static_cast<int>(f.rate);
    const size_t count = frames * static_cast<size_t>(f.channels);
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = data + i * static_cast<size_t>(bytesPerSample);
        int16_t v = 0;
        if (f.tag == kFormatPcm) {
            switch (f.bits) {
                case 8:
                    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128
                    // becomes 0 and 255 becomes 32512.
                    v = static_cast<int16_t>((s[0] - 128) * 256);
                    break;
                case 16:
                    v = static_cast<int16_t>(U16(s));
                    break;
                case 24:
                    // Little-endian puts the lowest byte first, so skipping it leaves the upper
                    // two; the 32-bit case below skips two bytes likewise.
                    v = static_cast<int16_t>(U16(s + 1));
                    break;  // keep the top 16 bits
                default:
                    v = static_cast<int16_t>(U16(s + 2));
                    break;
            }
        } else if (f.bits == 32) {
            float x;
            uint32_t raw = U32(s);
            // Copying the bits reinterprets them as a float without breaking the aliasing rules.
            std::memcpy(&x, &raw, sizeof x);
            v = FromFloat(x);
        } else {
            // Only 64-bit float can reach this branch, as okBits has turned away other sizes.
            double x;
            uint64_t raw = U32(s) | (static_cast<uint64_t>(U32(s + 4)) << 32);
            std::memcpy(&x, &raw, sizeof x);
            v = FromFloat(x);
        }
        out.samples[i] = v;
    }
    return out;
}

}  // namespace eng
