#include "engine/audio/VorbisDecoder.hpp"

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The implementation is compiled once, in StbVorbisImpl.cpp.
#define STB_VORBIS_HEADER_ONLY
#include "stb/stb_vorbis.h"

namespace eng {
namespace {

constexpr size_t kArenaStart = 256 * 1024;
constexpr size_t kArenaLimit = 32 * 1024 * 1024;

const char* VorbisErrorText(int e) {
    switch (e) {
        case VORBIS_outofmem:
            return "out of memory";
        case VORBIS_feature_not_supported:
            return "uses a Vorbis feature that is not supported";
        case VORBIS_too_many_channels:
            return "has too many channels";
        case VORBIS_unexpected_eof:
            return "ends early (truncated file?)";
        case VORBIS_invalid_setup:
            return "has an invalid Vorbis setup header";
        case VORBIS_invalid_stream:
            return "is not a valid Vorbis stream";
        case VORBIS_missing_capture_pattern:
            return "is missing the Ogg page marker";
        case VORBIS_invalid_stream_structure_version:
            return "has an unknown Ogg version";
        case VORBIS_continued_packet_flag_invalid:
            return "has a broken Ogg page sequence";
        case VORBIS_incorrect_stream_serial_number:
            return "mixes Ogg streams";
        case VORBIS_invalid_first_page:
            return "has an invalid first Ogg page";
        case VORBIS_bad_packet_type:
            return "has a bad Vorbis packet (not Vorbis audio?)";
        case VORBIS_cant_find_last_page:
            return "has no last Ogg page";
        case VORBIS_ogg_skeleton_not_supported:
            return "is an Ogg Skeleton stream (not supported)";
        default:
            return "could not be decoded";
    }
}

// Ogg's CRC-32: polynomial 0x04C11DB7, MSB first, no reflection, no final xor.
struct CrcTable {
    uint32_t v[256];
    constexpr CrcTable() : v() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            v[i] = r;
        }
    }
};
constexpr CrcTable kCrc;

uint32_t PageCrc(const uint8_t* page, size_t len) {
    uint32_t crc = 0;
    for (size_t i = 0; i < len; ++i) {
        const uint8_t b = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as 0
        crc = (crc << 8) ^ kCrc.v[((crc >> 24) ^ b) & 0xff];
    }
    return crc;
}

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The comment header's lengths are trusted blindly by stb_vorbis; a damaged one makes it
// allocate and write out of bounds. Check that every length fits inside the packet.
bool CommentHeaderFits(const std::vector<uint8_t>& pk) {
    if (pk.size() < 7 || pk[0] != 3 || std::memcmp(pk.data() + 1, "vorbis", 6) != 0) return false;
    size_t pos = 7;
    auto take = [&](size_t n) {
        if (pk.size() - pos < n) return false;
        pos += n;
        return true;
    };
    if (!take(4)) return false;
    if (!take(Le32(pk.data() + pos - 4))) return false;  // vendor string
    if (!take(4)) return false;
    const uint32_t count = Le32(pk.data() + pos - 4);
    if (count > (pk.size() - pos) / 4) return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!take(4) || !take(Le32(pk.data() + pos - 4))) return false;
    }
    return take(1);  // framing bit
}

std::string At(size_t offset) {
    return " (at byte " + std::to_string(offset) + ")";
}

// Walks every Ogg page before decoding: structure, checksums, and the comment header.
// stb_vorbis itself skips checksums when reading from memory, so damage would reach it.
std::string CheckPages(std::span<const uint8_t> bytes) {
    const uint8_t* d = bytes.data();
    const size_t size = bytes.size();
    size_t pos = 0;
    int page = 0;
    uint32_t serial = 0;
    int packets = 0;  // complete packets of the first stream seen so far
    std::vector<uint8_t> packet;
    bool commentChecked = false;
    while (pos < size) {
        const size_t left = size - pos;
        const std::string where = "Ogg page " + std::to_string(page) + At(pos);
        if (left < 4 || std::memcmp(d + pos, "OggS", 4) != 0) {
            return left < 4 ? where + " is cut short; file truncated?"
                            : "no Ogg page marker where page " + std::to_string(page) +
                                  " should start" + At(pos);
        }
        if (left < 27) return where + " is cut short; file truncated?";
        if (d[pos + 4] != 0)
            return where + " has unknown Ogg version " + std::to_string(d[pos + 4]);
        const size_t segments = d[pos + 26];
        if (left < 27 + segments) return where + " is cut short; file truncated?";
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += d[pos + 27 + i];
        const size_t pageLen = 27 + segments + body;
        if (left < pageLen) return where + " is cut short; file truncated?";
        if (PageCrc(d + pos, pageLen) != Le32(d + pos + 22))
            return where + " fails its checksum; file damaged";

        const uint32_t pageSerial = Le32(d + pos + 14);
        if (page == 0) serial = pageSerial;
        if (!commentChecked && pageSerial == serial) {
            const uint8_t* seg = d + pos + 27 + segments;
            for (size_t i = 0; i < segments && !commentChecked; ++i) {
                const size_t n = d[pos + 27 + i];
                if (packets == 1) packet.insert(packet.end(), seg, seg + n);
                seg += n;
                if (n < 255) {  // a lacing value under 255 ends the packet
                    if (++packets == 2) {
                        if (!CommentHeaderFits(packet))
                            return "Ogg Vorbis comment header is damaged" + At(pos);
                        commentChecked = true;
                    }
                }
            }
        }
        pos += pageLen;
        ++page;
    }
    return {};
}

}  // namespace

bool VorbisDecoder::Sniff(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

DecodedAudio VorbisDecoder::Decode(std::span<const uint8_t> bytes) {
    return Read(bytes, true);
}

DecodedAudio VorbisDecoder::Check(std::span<const uint8_t> bytes) {
    return Read(bytes, false);
}

DecodedAudio VorbisDecoder::Read(std::span<const uint8_t> bytes, bool withSamples) {
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        return DecodedAudio::Fail("Ogg file is too large");
    if (std::string damage = CheckPages(bytes); !damage.empty())
        return DecodedAudio::Fail(std::move(damage));
    // All decoder memory comes from one arena: a damaged header cannot ask malloc for gigabytes.
    // Real files need a few hundred KB; grow on demand up to a limit. The arena is not zeroed
    // (the decoder treats it as it treats malloc's memory): on the web, where the zeroing went
    // byte by byte, it took longer than the rest of the check.
    std::unique_ptr<char[]> arena;
    stb_vorbis* v = nullptr;
    int err = VORBIS_outofmem;
    for (size_t cap = kArenaStart; !v && err == VORBIS_outofmem && cap <= kArenaLimit; cap *= 2) {
        arena.reset(new char[cap]);
        stb_vorbis_alloc alloc{arena.get(), static_cast<int>(cap)};
        v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &err, &alloc);
    }
    if (!v) return DecodedAudio::Fail(std::string("Ogg Vorbis stream ") + VorbisErrorText(err));

    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels != 1 && info.channels != 2) {
        stb_vorbis_close(v);
        return DecodedAudio::Fail("Ogg Vorbis stream has " + std::to_string(info.channels) +
                                  " channels; only mono and stereo are supported");
    }
    if (info.sample_rate == 0 || info.sample_rate > 768000) {
        stb_vorbis_close(v);
        return DecodedAudio::Fail("Ogg Vorbis stream has invalid sample rate " +
                                  std::to_string(info.sample_rate));
    }

    DecodedAudio out;
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    // The length from the last page is only a hint (a damaged file may lie); decode until the
    // decoder runs dry instead of trusting it.
    const unsigned hint = stb_vorbis_stream_length_in_samples(v);
    // A check stops here when the stream says it holds audio; one that does not is decoded
    // to see whether it does.
    if (!withSamples && hint > 0) {
        stb_vorbis_close(v);
        return out;
    }
    if (hint > 0 && hint < (1u << 28)) out.samples.reserve(size_t(hint) * size_t(info.channels));
    constexpr int kChunkFrames = 4096;
    short chunk[kChunkFrames * 2];
    for (;;) {
        const int frames =
            stb_vorbis_get_samples_short_interleaved(v, info.channels, chunk, kChunkFrames * 2);
        if (frames <= 0) break;
        out.samples.insert(out.samples.end(), chunk, chunk + frames * info.channels);
    }
    stb_vorbis_close(v);
    if (out.samples.empty()) return DecodedAudio::Fail("Ogg Vorbis stream holds no audio");
    return out;
}

}  // namespace eng
