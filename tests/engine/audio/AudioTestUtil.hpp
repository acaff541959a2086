/*
 * Produces the inputs for the audio tests and moves their devices through time. Tones are computed
 * as doubles in [-1, 1], then either turned into a 16-bit clip directly or encoded into WAV bytes:
 * a format body and a data body, each wrapped in a chunk, with a RIFF header around both. The
 * steps are separate functions so that a test can reorder, damage or leave out single chunks.
 * Everything is inline because several test sources include this header.
 */
#pragma once
// Helpers for the audio tests: tones made in code, WAV files written byte by byte, temp files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"

namespace audiotest {

// A sine tone, `channels` interleaved; channel c plays freq * (c + 1).
inline std::vector<double> Tone(double seconds, int rate, int channels, double freq, double amp) {
    // Rounded to the nearest whole frame, so the real length can differ from the one asked for by
    // up to half a frame.
    const size_t frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<double> out(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] =
                amp * std::sin(2.0 * std::numbers::pi * freq * (c + 1) * double(i) / rate);
    return out;
}

// At the default 441 Hz and 44100 Hz one period is exactly 100 samples, so the crest falls on a
// sample and the measured peak follows the amplitude closely. Only the clip is returned and the
// error text is dropped, so the arguments must be ones that FromSamples() accepts.
inline std::shared_ptr<const eng::AudioClip> ToneClip(const std::string& name, double seconds,
                                                      double amp = 0.5, int channels = 1,
                                                      int rate = 44100, double freq = 441.0) {
    std::vector<int16_t> pcm;
    for (double v : Tone(seconds, rate, channels, freq, amp))
        pcm.push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
    return eng::AudioClip::FromSamples(name, channels, rate, std::move(pcm)).clip;
}

// Little-endian RIFF writer.
class Bytes {
public:
    // Writes exactly four bytes, so the text needs at least four characters; the space in "fmt "
    // is part of the id.
    Bytes& Str(const char* s) {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<uint8_t>(s[i]));
        return *this;
    }
    Bytes& U16(unsigned v) {
        data.push_back(v & 0xff);
        data.push_back((v >> 8) & 0xff);
        return *this;
    }
    // Lowest byte first: 1000 is written as E8 03 00 00.
    Bytes& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data.push_back((v >> (8 * i)) & 0xff);
        return *this;
    }
    // The argument must not be this object's own data, since a vector cannot insert a range of
    // itself.
    Bytes& Append(const std::vector<uint8_t>& more) {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    // A chunk with its pad byte when the body has odd length.
    Bytes& Chunk(const char* id, const std::vector<uint8_t>& body) {
        // The recorded size leaves out the pad byte: a 5-byte body is stored with size 5 but takes
        // 8 + 5 + 1 = 14 bytes.
        Str(id).U32(static_cast<uint32_t>(body.size())).Append(body);
        if (body.size() & 1) data.push_back(0);
        return *this;
    }
    std::vector<uint8_t> data;
};

// Tests fill this by position, so changing the order of the fields changes the meaning of their
// braces.
struct WavFormat {
    unsigned tag = 1;  // 1 PCM, 3 float
    unsigned channels = 1;
    unsigned rate = 44100;
    unsigned bits = 16;
    bool extensible = false;
};

inline std::vector<uint8_t> FmtBody(const WavFormat& f) {
    Bytes b;
    // Bytes in one frame: 2 channels of 16 bits give 4, and at 44100 Hz that makes 176400 bytes a
    // second.
    const unsigned align = f.channels * f.bits / 8;
    b.U16(f.extensible ? 0xFFFE : f.tag).U16(f.channels).U32(f.rate).U32(f.rate * align);
    b.U16(align).U16(f.bits);
    // The extension adds 24 bytes to the basic 16: its own 2-byte size and the 22 bytes that
    // follow. The real tag moves into the first two bytes of the format GUID, because the usual
    // place now holds 0xFFFE.
    if (f.extensible) {
        b.U16(22).U16(f.bits).U32(f.channels == 2 ? 3 : 4);
        b.U16(f.tag).U16(0x0000).U32(0x00100000).U32(0xAA000080).U32(0x719B3800);  // KSDATAFORMAT
    }
    return b.data;
}

// Encodes samples in [-1, 1] for the format.
inline std::vector<uint8_t> DataBody(const WavFormat& f, const std::vector<double>& samples) {
    Bytes b;
    for (double v : samples) {
        // Float is chosen by the tag alone and written as 32 bits, whatever the bit count says.
        if (f.tag == 3) {
            float x = static_cast<float>(v);
            uint32_t raw;
            std::memcpy(&raw, &x, 4);
            b.U32(raw);
        } else if (f.bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0.8 becomes 102 + 128 = 230, and
            // -1 becomes 1.
            b.data.push_back(static_cast<uint8_t>(std::lround(v * 127.0) + 128));
        } else if (f.bits == 16) {
            b.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
        } else if (f.bits == 24) {
            const int32_t s = static_cast<int32_t>(std::lround(v * 8388607.0));
            // Shifting the unsigned form keeps the low three bytes of the two's complement value,
            // so negative samples come out right.
            for (int i = 0; i < 3; ++i)
                b.data.push_back((static_cast<uint32_t>(s) >> (8 * i)) & 0xff);
        } else {
            b.U32(static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 2147483647.0))));
        }
    }
    return b.data;
}

// RIFF/WAVE around the given chunk bytes (RIFF size filled in).
inline std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks) {
    // The RIFF size counts the WAVE mark and the chunks, but not the 8 bytes of the id and the
    // size itself.
    Bytes b;
    b.Str("RIFF").U32(static_cast<uint32_t>(chunks.size() + 4)).Str("WAVE").Append(chunks);
    return b.data;
}

inline std::vector<uint8_t> SimpleWav(const WavFormat& f, const std::vector<double>& samples) {
    Bytes c;
    c.Chunk("fmt ", FmtBody(f)).Chunk("data", DataBody(f, samples));
    return Riff(c.data);
}

// A fresh folder under the test temp dir, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        // The process id keeps parallel runs apart. Inside one process the tag has to differ
        // between objects alive at the same time, because creating the second would wipe the
        // folder of the first.
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("laoyeji_audio_" + tag + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error code form is used because an exception must not leave a destructor; a failed
        // removal is ignored.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string p = File(name);
        // The temporary stream closes at the end of the statement, so the file is fully written
        // before its path is returned.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p;
    }

private:
    std::filesystem::path path_;
};

inline std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Advances the device like a game at 60 frames a second.
inline void Pull(eng::AudioDevice& device, double seconds) {
    const double frame = 1.0 / 60.0;
    // The last step is shortened to fit: 0.11 s is six full frames and one of 0.01 s. The margin
    // keeps a rounding remainder from causing an extra tiny update. Small steps are needed, since
    // Update() limits how much time one call can add.
    while (seconds > 1e-9) {
        const double dt = std::min(frame, seconds);
        device.Update(dt);
        seconds -= dt;
    }
}

}  // namespace audiotest
