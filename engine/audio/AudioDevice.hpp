#pragma once
// The sound output: an OpenAL device and context, the AL buffer kept for each clip, and the
// engine clock that drives silent playback.
//
// Backends:
//  - Device:   a real sound card through OpenAL; sources play in real time.
//  - Loopback: OpenAL Soft's loopback device, used when there is no sound card (CI, servers)
//              or when asked for. Nothing is heard; Update(dt) mixes dt worth of samples into
//              a scratch buffer so sources advance and stop exactly as on a card. It mixes
//              only while some source plays (silence moves no source on), at a low rate.
//  - Null:     no OpenAL at all (even loopback failed, or asked for). Players keep their state
//              against the engine clock, so game logic sees the same timings.
//
// Players (MusicPlayer, EffectPlayer) hold a reference to the device: destroy them first.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

enum class AudioBackend { Device, Loopback, Null };

const char* AudioBackendName(AudioBackend backend);

struct AudioDeviceOptions {
    enum class Mode {
        Default,  // the sound card, falling back to Loopback, then Null
        Silent,   // Loopback straight away (tests); Null if that fails
        Null,     // no OpenAL at all
    };
    Mode mode = Mode::Default;
    // OpenAL device to open in Default mode; empty means the system's default.
    std::string deviceName;
};

class AudioDevice {
public:
    // Loopback output rate: the lowest OpenAL Soft takes. Nobody hears this output, and a
    // source advances by its own samples whatever the output rate, so sounds end and music
    // loops at the same moments as at 44.1 kHz, with under a fifth of the samples to mix.
    static constexpr int kLoopbackRate = 8000;
    // Longest stretch one Update advances; a long stall does not turn into a long mixing job.
    static constexpr double kMaxUpdateSeconds = 1.0;

    explicit AudioDevice(const AudioDeviceOptions& options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioBackend Backend() const { return backend_; }
    bool IsSilent() const { return backend_ != AudioBackend::Device; }
    bool HasOpenAL() const { return backend_ != AudioBackend::Null; }

    // Once per frame. Advances the engine clock and, on Loopback, renders dt of output.
    // Negative or non-finite dt counts as 0; more than kMaxUpdateSeconds is cut to it.
    void Update(double dt);
    // Seconds advanced by Update since the device opened.
    double Clock() const { return clock_; }
    // Loudest sample of the last Update's loopback output, 0..1 (0 on other backends).
    float OutputPeak() const { return peak_; }
    // Sample frames the loopback output has mixed since the device opened (0 on others).
    uint64_t MixedFrames() const { return mixedFrames_; }

    // Overall gain applied to everything (the listener), clamped to 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }

    // ---- used by the players ----
    // Makes this device's context current, in case another device was made current since.
    void MakeCurrent() const;
    // The AL buffer holding `clip`, uploaded on first use and kept while the clip lives.
    // 0 if there is no OpenAL or the upload failed (logged once per clip).
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    size_t CachedBufferCount() const { return buffers_.size(); }
    // Drops buffers whose clip has been destroyed and that no source holds any more.
    void PurgeBuffers();
    // A new AL source (0 if none can be made). Sources still alive are deleted at shutdown.
    unsigned CreateSource();
    void DeleteSource(unsigned source);

private:
    void OpenDefault(const std::string& name);
    bool OpenLoopback();
    void Render(double seconds);
    bool AnySourcePlaying() const;

    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    AudioBackend backend_ = AudioBackend::Null;
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    void* render_ = nullptr;   // alcRenderSamplesSOFT, loopback only
    std::map<uint64_t, CachedBuffer> buffers_;
    std::vector<uint64_t> failedUploads_;
    std::vector<unsigned> sources_;
    std::vector<int16_t> scratch_;
    double clock_ = 0.0;
    double pendingFrames_ = 0.0;
    uint64_t mixedFrames_ = 0;
    float peak_ = 0.0f;
    float master_ = 1.0f;
};

}  // namespace eng
