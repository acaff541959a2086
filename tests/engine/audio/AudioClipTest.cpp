/*
 * Checks loading of sound data into AudioClip from three sides: WAV files written in memory from
 * known tones, inputs that must be refused, and Ogg files made by the external sox tool. The WAV
 * tests compare decoded samples with the signal that went in, while the Ogg tests compare sample
 * rate, duration and zero crossings, because Vorbis is lossy. Refused inputs must give an error
 * naming the file and the problem. The Ogg tests share one folder and two source files, made once
 * before the first of them runs and deleted after the last; damaged copies are written beside
 * those sources.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/VorbisDecoder.hpp"
#include "engine/core/Log.hpp"
#include "tests/engine/audio/AudioTestUtil.hpp"

using namespace audiotest;
using eng::AudioClip;

namespace {

// Largest difference between decoded samples and the signal that was written, in full scale.
double MaxError(const AudioClip& clip, const std::vector<double>& expected) {
    // Reads one decoded sample for each expected one, so the clip must hold at least as many
    // samples as the signal. Dividing by 32768 while the writer scales by 32767 leaves a small
    // fixed error: a 16-bit peak of 0.8 is off by at most about 1.3 / 32768, or 0.00004, which is
    // inside the 1 / 16000 tolerance.
    double worst = 0.0;
    const auto got = clip.Samples();
    for (size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::abs(got[i] / 32768.0 - expected[i]));
    return worst;
}

// Sign changes along one channel: a sine of f Hz over t seconds has about 2 f t.
int ZeroCrossings(const AudioClip& clip, int channel) {
    // Samples are interleaved, so stepping by the channel count stays on one channel. The loop
    // starts at the second frame because each sample is compared with the one a frame earlier.
    // Zero counts as positive, so a sample landing exactly on zero adds no extra crossing.
    const auto s = clip.Samples();
    const size_t ch = static_cast<size_t>(clip.Channels());
    int n = 0;
    for (size_t i = ch + channel; i < s.size(); i += ch)
        if ((s[i - ch] < 0) != (s[i] < 0)) ++n;
    return n;
}

struct WavCase {
    const char* name;
    WavFormat format;
    // At 8 bits a peak of 0.8 is stored as 102 steps from the middle, which reads back as 102 /
    // 128 = 0.797, well inside 1 / 64.
    double tolerance;  // what the format's precision allows (8-bit: two steps of 1/128)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WavCase. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const WavCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioClipWav : public ::testing::TestWithParam<WavCase> {};

TEST_P(AudioClipWav, DecodesToTheWrittenSignal) {
    const WavCase& c = GetParam();
    // The case name goes into the folder name, so cases running at the same time in separate
    // processes do not delete each other's files.
    TempDir dir(std::string("wav_") + c.name);
    const auto signal = Tone(0.05, int(c.format.rate), int(c.format.channels), 500.0, 0.8);
    const std::string path = dir.Write(std::string(c.name) + ".wav", SimpleWav(c.format, signal));

    const auto r = AudioClip::LoadFile(path);
    // A fatal check, because the lines below dereference the clip.
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->Name(), path);
    EXPECT_EQ(r.clip->Channels(), int(c.format.channels));
    EXPECT_EQ(r.clip->SampleRate(), int(c.format.rate));
    EXPECT_EQ(r.clip->Samples().size(), signal.size());
    // The tone is rounded to whole frames, so its length can miss 0.05 s by up to half a frame. At
    // 22050 Hz, 1102.5 frames become 1103, or 0.050023 s.
    EXPECT_NEAR(r.clip->Duration(), 0.05, 1.0 / c.format.rate);
    EXPECT_LE(MaxError(*r.clip, signal), c.tolerance);
}

// The braces fill WavFormat in order: tag, channels, rate, bits, extensible. The last argument
// turns the case name into the test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    AudioFormats, AudioClipWav,
    ::testing::Values(WavCase{"pcm8_mono", {1, 1, 22050, 8, false}, 1.0 / 64},
                      WavCase{"pcm8_stereo", {1, 2, 11025, 8, false}, 1.0 / 64},
                      WavCase{"pcm16_mono", {1, 1, 44100, 16, false}, 1.0 / 16000},
                      WavCase{"pcm16_stereo", {1, 2, 48000, 16, false}, 1.0 / 16000},
                      WavCase{"pcm24_stereo", {1, 2, 44100, 24, false}, 1.0 / 16000},
                      WavCase{"pcm32_mono", {1, 1, 44100, 32, false}, 1.0 / 16000},
                      WavCase{"float32_mono", {3, 1, 44100, 32, false}, 1.0 / 16000},
                      WavCase{"float32_stereo", {3, 2, 32000, 32, false}, 1.0 / 16000},
                      WavCase{"extensible_pcm16", {1, 2, 44100, 16, true}, 1.0 / 16000},
                      WavCase{"extensible_float", {3, 1, 44100, 32, true}, 1.0 / 16000}),
    [](const auto& info) { return std::string(info.param.name); });

// Real files carry extra chunks, odd sizes and chunks in unusual order.
TEST(AudioClipWavChunks, WalksUnusualLayouts) {
    const WavFormat f{1, 2, 44100, 16, false};
    // 882 stereo frames, so 1764 samples and 3528 bytes of data: an even size that needs no pad
    // byte of its own.
    const auto signal = Tone(0.02, 44100, 2, 300.0, 0.5);
    const auto fmt = FmtBody(f);
    const auto data = DataBody(f, signal);
    // Chunk() records the size as 5 but writes 6 bytes. A reader that skips just the recorded size
    // lands on the pad byte and misreads the next chunk id.
    const std::vector<uint8_t> oddList = {'I', 'N', 'F', 'O', 'x'};  // 5 bytes: padded

    struct Layout {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Layout> layouts;
    {
        Bytes b;
        b.Chunk("LIST", oddList).Chunk("fmt ", fmt).Chunk("fact", {4, 0, 0, 0}).Chunk("data", data);
        layouts.push_back({"odd chunk before fmt", Riff(b.data)});
    }
    {
        Bytes b;
        // The reader meets the samples before it knows their format, so it cannot decode them in
        // the order the chunks arrive.
        b.Chunk("data", data).Chunk("fmt ", fmt);
        layouts.push_back({"fmt after data", Riff(b.data)});
    }
    {
        Bytes b;
        // The last chunk claims 1000 bytes but has 3. Both needed chunks come before it, so the
        // clip must still load.
        b.Chunk("fmt ", fmt).Chunk("data", data).Str("junk").U32(1000).Append({1, 2, 3});
        layouts.push_back({"damaged chunk after data", Riff(b.data)});
    }
    {
        // A frame here is 4 bytes, so 3531 bytes hold 882 whole frames and 3 bytes over. Those
        // three must be dropped, leaving the same sample count as the other layouts. The odd size
        // also makes Chunk() add a pad byte, which is not part of the recorded size.
        auto partial = data;
        partial.push_back(0x11);  // half a sample past the last whole frame
        partial.push_back(0x22);
        partial.push_back(0x33);
        Bytes b;
        b.Chunk("fmt ", fmt).Chunk("data", partial);
        layouts.push_back({"partial last frame", Riff(b.data)});
    }
    {
        Bytes b;
        b.Chunk("fmt ", fmt).Chunk("data", data);
        auto bytes = Riff(b.data);
        bytes[4] = bytes[5] = bytes[6] = bytes[7] = 0xff;  // streaming writers leave this unset
        layouts.push_back({"wrong RIFF size", bytes});
    }
    // One set of expectations serves all the layouts, since they carry the same signal. The trace
    // names the layout in a failure message, as the line number alone would not tell them apart.
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.what);
        const auto r = AudioClip::LoadBytes(l.bytes, l.what);
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.clip->Channels(), 2);
        // Fatal, because MaxError() indexes the decoded samples by the length of the signal.
        ASSERT_EQ(r.clip->Samples().size(), signal.size());
        EXPECT_LE(MaxError(*r.clip, signal), 1.0 / 16000);
    }
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // Matched as a case-sensitive substring, so the rest of the message can be reworded without
    // touching the table.
    const char* reason;  // fragment the error must contain
};

// Builds the table of inputs that must fail. GoogleTest calls it while registering tests, before
// any of them runs, so it must not rely on fixture set-up. Apart from the garbage entries, each
// case is a well-formed file with one thing changed, so that the expected reason is the one that
// gets reported.
std::vector<BadCase> BadFiles() {
    const WavFormat f16{1, 1, 44100, 16, false};
    // 4410 samples make 8820 data bytes behind a 44-byte header, 8864 bytes in all. The cuts below
    // are chosen against this layout.
    const auto good = SimpleWav(f16, Tone(0.1, 44100, 1, 440.0, 0.5));
    std::vector<BadCase> cases;
    cases.push_back({"empty", {}, "empty"});
    cases.push_back({"garbage",
                     {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '?'},
                     "unknown audio format"});
    // The RIFF header takes 12 bytes, so 10 end before the WAVE mark is complete.
    cases.push_back({"short_header", {good.begin(), good.begin() + 10}, "too short"});
    // Half is 4432 bytes: the headers are whole, but the data chunk promises 8820 bytes and has
    // 4388.
    cases.push_back(
        {"truncated_data", {good.begin(), good.begin() + good.size() / 2}, "truncated"});
    // The format body covers bytes 20 to 35, so a cut at 30 leaves 10 of its 16 bytes.
    cases.push_back({"truncated_fmt", {good.begin(), good.begin() + 30}, "truncated"});
    {
        Bytes b;
        b.Chunk("fmt ", FmtBody(f16));
        cases.push_back({"no_data", Riff(b.data), "no 'data' chunk"});
    }
    {
        Bytes b;
        b.Chunk("data", DataBody(f16, {0.1, 0.2}));
        cases.push_back({"no_fmt", Riff(b.data), "no 'fmt ' chunk"});
    }
    {
        Bytes b;
        b.Chunk("fmt ", FmtBody({2, 1, 44100, 4, false})).Chunk("data", {1, 2, 3, 4});
        cases.push_back({"adpcm", Riff(b.data), "unsupported WAV encoding (format tag 2)"});
    }
    {
        Bytes b;
        // 24 zero bytes are two whole frames of six 16-bit samples, so the channel count is the
        // only thing to object to.
        b.Chunk("fmt ", FmtBody({1, 6, 44100, 16, false})).Chunk("data", std::vector<uint8_t>(24));
        cases.push_back({"six_channels", Riff(b.data), "6 channels"});
    }
    {
        Bytes b;
        b.Chunk("fmt ", FmtBody({1, 1, 44100, 12, false})).Chunk("data", std::vector<uint8_t>(8));
        cases.push_back({"twelve_bits", Riff(b.data), "12 bits"});
    }
    {
        Bytes b;
        b.Chunk("fmt ", FmtBody({1, 1, 0, 16, false})).Chunk("data", std::vector<uint8_t>(8));
        cases.push_back({"zero_rate", Riff(b.data), "sample rate 0"});
    }
    {
        Bytes b;
        // Both chunks are present, but the data size is 0. This must be reported differently from
        // a missing data chunk.
        b.Chunk("fmt ", FmtBody(f16)).Chunk("data", {});
        cases.push_back({"no_samples", Riff(b.data), "no samples"});
    }
    {
        auto rifx = good;
        // Turns the mark into RIFX, the big-endian form of RIFF. The remaining bytes stay
        // little-endian, so the refusal has to come from the mark.
        rifx[3] = 'X';
        cases.push_back({"rifx", rifx, "big-endian"});
    }
    {
        // Starts with the Ogg page mark so that the input is taken for Ogg, then goes on with a
        // fixed byte pattern (11, 48, 85, ...), which is the same on every run.
        std::vector<uint8_t> ogg = {'O', 'g', 'g', 'S'};
        for (int i = 0; i < 200; ++i)
            ogg.push_back(static_cast<uint8_t>(i * 37 + 11));
        cases.push_back({"ogg_garbage", ogg, "Ogg"});
    }
    return cases;
}

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioClipErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(AudioClipErrors, NamesTheFileAndTheProblem) {
    const BadCase& c = GetParam();
    TempDir dir(std::string("bad_") + c.name);
    // The cases share one neutral extension, so the file type has to be worked out from the
    // content.
    const std::string path = dir.Write(std::string(c.name) + ".snd", c.bytes);
    const auto r = AudioClip::LoadFile(path);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.clip, nullptr);
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(AudioFiles, AudioClipErrors, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipErrorsMisc, MissingFileFolderAndBadSamples) {
    const std::string missing = "/nonexistent/laoyeji/no_such_sound.wav";
    const auto r = AudioClip::LoadFile(missing);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(missing), std::string::npos);
    EXPECT_NE(r.error.find("cannot open"), std::string::npos);

    TempDir dir("folder");
    // An empty name gives the folder's own path with a trailing separator.
    const std::string folder = dir.File("");
    const auto f = AudioClip::LoadFile(folder);
    EXPECT_FALSE(f);
    EXPECT_NE(f.error.find(folder), std::string::npos);
    EXPECT_NE(f.error.find("folder"), std::string::npos);

    // Each call breaks one rule and keeps the others: 9 samples are three whole frames of 3
    // channels, or nine of 1 channel. In the stereo call below, 9 samples cannot be split into
    // pairs.
    EXPECT_FALSE(AudioClip::FromSamples("three", 3, 44100, std::vector<int16_t>(9)));
    EXPECT_FALSE(AudioClip::FromSamples("rate", 1, 0, std::vector<int16_t>(9)));
    EXPECT_FALSE(AudioClip::FromSamples("none", 1, 44100, {}));
    const auto odd = AudioClip::FromSamples("odd", 2, 44100, std::vector<int16_t>(9));
    EXPECT_FALSE(odd);
    EXPECT_NE(odd.error.find("odd"), std::string::npos);
}

// Ogg files come from sox in the set-up; the test is skipped where sox cannot write Ogg.
class AudioClipOgg : public ::testing::Test {
protected:
    // Runs once for the whole suite, because starting sox is slow compared with the tests. That is
    // why the folder and paths are static, and why tests must write their own files under other
    // names instead of changing these two.
    static void SetUpTestSuite() {
        dir_ = new TempDir("ogg");
        mono_ = dir_->File("mono.ogg");
        stereo_ = dir_->File("stereo.ogg");
        // The two commands are joined with &&, so the exit status is 0 only when both files were
        // written. The stereo file has a different tone in each channel, so swapped or mixed
        // channels would change the crossing counts.
        const std::string cmd = "sox -n -r 44100 -c 1 '" + mono_ +
                                "' synth 0.2 sine 440 >/dev/null 2>&1 && sox -n -r 22050 -c 2 '" +
                                stereo_ + "' synth 0.3 sine 440 sine 660 >/dev/null 2>&1";
        haveSox_ = std::system(cmd.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        // A skip in SetUp() also keeps the test body from running, so the bodies can rely on both
        // files being there.
        if (!haveSox_) GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
    }
    static inline TempDir* dir_ = nullptr;
    static inline std::string mono_, stereo_;
    static inline bool haveSox_ = false;
};

TEST_F(AudioClipOgg, DecodesMonoAndStereo) {
    const auto m = AudioClip::LoadFile(mono_);
    ASSERT_TRUE(m) << m.error;
    EXPECT_EQ(m.clip->Channels(), 1);
    EXPECT_EQ(m.clip->SampleRate(), 44100);
    EXPECT_NEAR(m.clip->Duration(), 0.2, 0.001);
    // A 440 Hz tone over 0.2 s crosses zero 176 times. The margin of 4 leaves room for lossy
    // coding at the two ends.
    EXPECT_NEAR(ZeroCrossings(*m.clip, 0), 2 * 440 * 0.2, 4);

    const auto s = AudioClip::LoadFile(stereo_);
    ASSERT_TRUE(s) << s.error;
    EXPECT_EQ(s.clip->Channels(), 2);
    EXPECT_EQ(s.clip->SampleRate(), 22050);
    EXPECT_NEAR(s.clip->Duration(), 0.3, 0.001);
    // The channels expect 264 and 396 crossings, far enough apart to tell them from each other.
    EXPECT_NEAR(ZeroCrossings(*s.clip, 0), 2 * 440 * 0.3, 4);
    EXPECT_NEAR(ZeroCrossings(*s.clip, 1), 2 * 660 * 0.3, 4);
}

// Ogg page checksum (CRC-32, polynomial 0x04C11DB7, checksum field taken as zero), written
// here from the Ogg format description so the test can forge pages that pass it.
void ResealOggPage(std::vector<uint8_t>& file, size_t page) {
    // Byte 26 of a page holds the number of segments, and that many length bytes follow the
    // 27-byte header. The page size is the header, this table and the sum of its entries: one
    // segment of 30 bytes gives 27 + 1 + 30 = 58. Nothing is bounds-checked, so the offset must
    // point at a complete page.
    const size_t segments = file[page + 26];
    size_t len = 27 + segments;
    for (size_t i = 0; i < segments; ++i)
        len += file[page + 27 + i];
    // The old checksum has to be cleared before the loop below, or it would be counted into the
    // new one.
    for (int i = 22; i < 26; ++i)
        file[page + i] = 0;
    uint32_t crc = 0;
    for (size_t i = 0; i < len; ++i) {
        // Bits are taken from the top down, with no reflection and no final inversion, unlike the
        // CRC-32 used by zip and PNG. Replacing this with a common library routine would give a
        // different value.
        crc ^= uint32_t(file[page + i]) << 24;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    // The checksum is stored with its lowest byte first.
    for (int i = 0; i < 4; ++i)
        file[page + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

TEST_F(AudioClipOgg, BrokenStreamsNameTheFileAndTheDamage) {
    const auto good = ReadAll(mono_);
    // Stops here if the file is too small for the fixed offsets used below.
    ASSERT_GT(good.size(), 200u);
    // The second page starts with the comment header: 0x03 "vorbis", then the vendor length.
    const size_t page1 = 27 + good[26] + [&] {
        size_t n = 0;
        for (size_t i = 0; i < good[26]; ++i)
            n += good[27 + i];
        return n;
    }();
    // Confirms that the computed offset really is a page start before any bytes are changed
    // relative to it.
    ASSERT_EQ(std::memcmp(good.data() + page1, "OggS", 4), 0);
    const size_t comment = page1 + 27 + good[page1 + 26];
    ASSERT_EQ(good[comment], 3);

    // Offset 20 is past the 7 signature bytes and the 4 length bytes. The checksum is left as it
    // was, so the page no longer matches it.
    auto flipped = good;
    flipped[comment + 20] ^= 0x10;
    // The vendor length is stored low byte first at offsets 7 to 10, so setting the top byte to
    // 0x7f makes it at least 0x7f000000, about 2.13 billion. Resealing gets the page past the
    // checksum, which leaves the length itself as the thing to be caught.
    auto lying = good;  // claims a vendor string of ~2 GB, with a valid checksum
    lying[comment + 7] = 0x00;
    lying[comment + 10] = 0x7f;
    ResealOggPage(lying, page1);

    struct Broken {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Broken> cases = {
        {"head_only.ogg", {good.begin(), good.begin() + 40}, "truncated"},
        {"half.ogg", {good.begin(), good.begin() + good.size() / 2}, "truncated"},
        {"flipped.ogg", flipped, "checksum"},
        {"lying_comment.ogg", lying, "comment header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_->Write(c.name, c.bytes);
        const auto r = AudioClip::LoadFile(path);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

// An Ogg clip is decoded on its first use, not when loaded: the same samples as a decode at
// load time would give, once, whichever threads ask first.
TEST_F(AudioClipOgg, DecodesOnFirstUseOnce) {
    const auto bytes = ReadAll(stereo_);
    // The reference result, decoded directly from the bytes without going through a clip.
    const eng::DecodedAudio eager = eng::VorbisDecoder::Decode(bytes);
    ASSERT_TRUE(eager.Ok()) << eager.error;
    // Each round loads a new clip, because only the first use of a clip can race.
    for (int round = 0; round < 4; ++round) {
        const auto r = AudioClip::LoadFile(stereo_);
        ASSERT_TRUE(r) << r.error;
        // Has to come before anything asks for samples, since that is what triggers the decoding.
        EXPECT_FALSE(r.clip->Decoded());
        EXPECT_EQ(r.clip->Channels(), 2);
        EXPECT_EQ(r.clip->SampleRate(), 22050);
        std::vector<std::thread> users;
        // Sized before the threads start, so each one writes to its own element and the outer
        // vector is not reallocated under them.
        std::vector<std::vector<int16_t>> seen(4);
        for (size_t t = 0; t < seen.size(); ++t)
            users.emplace_back([&, t] {
                const auto samples = r.clip->Samples();
                seen[t].assign(samples.begin(), samples.end());
            });
        // The joins must come before the results are read; they also keep the captured clip and
        // vectors alive for as long as a thread uses them.
        for (auto& u : users)
            u.join();
        EXPECT_TRUE(r.clip->Decoded());
        for (const auto& s : seen)
            EXPECT_EQ(s, eager.samples);
        EXPECT_EQ(r.clip->FrameCount(), eager.samples.size() / 2);
    }
    // WAV clips are PCM already: decoded when loaded.
    const auto wav =
        AudioClip::LoadBytes(SimpleWav(WavFormat{}, Tone(0.1, 44100, 1, 440.0, 0.5)), "w");
    ASSERT_TRUE(wav) << wav.error;
    EXPECT_TRUE(wav.clip->Decoded());
}

}  // namespace
