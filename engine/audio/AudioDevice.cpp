/*
 * Opens an OpenAL output, or falls back to a silent one, and owns the sources and per-clip buffers
 * that players use on it. The constructor settles the backend, and later calls branch on it.
 * Update moves the clock and, on loopback, has Render pull samples so that sources progress
 * without a sound card. BufferFor uploads a clip once and caches the buffer by clip id, and
 * PurgeBuffers drops entries whose clip has gone. AL calls act on the current context, so methods
 * call MakeCurrent before touching sources or buffers.
 */
#include "engine/audio/AudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

namespace eng {
namespace {

ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}

constexpr int kRenderChunkFrames = 4096;
constexpr const char* kSilentNotice = "audio: no audio device, sound is silent";

}  // namespace

const char* AudioBackendName(AudioBackend backend) {
    switch (backend) {
        case AudioBackend::Device:
            return "device";
        case AudioBackend::Loopback:
            return "loopback";
        case AudioBackend::Null:
            return "null";
    }
    return "?";
}

AudioDevice::AudioDevice(const AudioDeviceOptions& options) {
    using Mode = AudioDeviceOptions::Mode;
    switch (options.mode) {
        case Mode::Default:
            OpenDefault(options.deviceName);
            break;
        case Mode::Silent:
            if (OpenLoopback()) {
                Log::Info("audio: silent loopback output");
            } else {
                Log::Warning("audio: loopback output unavailable, sound is off");
            }
            break;
        case Mode::Null:
            Log::Info("audio: sound is off (null output)");
            break;
    }
}

void AudioDevice::OpenDefault(const std::string& name) {
    ALCdevice* dev = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (dev) {
        ALCcontext* ctx = alcCreateContext(dev, nullptr);
        if (ctx && alcMakeContextCurrent(ctx)) {
            device_ = dev;
            context_ = ctx;
            backend_ = AudioBackend::Device;
            const ALCchar* label = alcGetString(dev, ALC_DEVICE_SPECIFIER);
            Log::Info(std::string("audio: output on ") + (label ? label : "default device"));
            return;
        }
        // A device cannot be closed while it still has a context, so the context goes first.
        // Nothing has been stored in the members yet, which leaves the loopback attempt a clean
        // start.
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
    }
    // One line for the whole fallback, whichever silent backend it ends on.
    if (OpenLoopback()) {
        Log::Warning(kSilentNotice);
    } else {
        Log::Warning(std::string(kSilentNotice) + " (no loopback either: sound is off)");
    }
}

bool AudioDevice::OpenLoopback() {
#ifdef __EMSCRIPTEN__
    return false;  // the web's OpenAL has no loopback extension
#else
    // The extension is looked up on the null device because its functions are needed before a
    // loopback device exists.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !render) return false;
    ALCdevice* dev = openLoopback(nullptr);
    if (!dev) return false;
    // Attribute and value pairs, closed by a 0. They must match what Render expects: interleaved
    // stereo in 16-bit samples at kLoopbackRate.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT,
                            ALC_FREQUENCY,
                            kLoopbackRate,
                            0};
    ALCcontext* ctx = alcCreateContext(dev, attrs);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return false;
    }
    // Members are filled in after every step has succeeded, so an early return leaves backend_ at
    // Null.
    device_ = dev;
    context_ = ctx;
    render_ = reinterpret_cast<void*>(render);
    backend_ = AudioBackend::Loopback;
    // Two values per frame, so one full chunk of 4096 frames fills 8192 entries.
    scratch_.resize(static_cast<size_t>(kRenderChunkFrames) * 2);
    return true;
#endif
}

AudioDevice::~AudioDevice() {
    if (!context_) return;
    MakeCurrent();
    // Sources go before buffers, since AL refuses to delete a buffer that a source still holds.
    // Stopping the source and setting its buffer to 0 lets go of it.
    for (unsigned s : sources_) {
        ALuint id = s;
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, 0);
        alDeleteSources(1, &id);
    }
    for (auto& [clipId, entry] : buffers_) {
        ALuint id = entry.buffer;
        alDeleteBuffers(1, &id);
    }
    // A context should not be current when it is destroyed, but another device's context is left
    // in place.
    if (alcGetCurrentContext() == Ctx(context_)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
}

void AudioDevice::MakeCurrent() const {
    if (context_ && alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
}

void AudioDevice::Update(double dt) {
    // NaN has to be caught before the cut below, because std::min would pass it through and clock_
    // would stay NaN from then on.
    if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
    dt = std::min(dt, kMaxUpdateSeconds);
    clock_ += dt;
    if (backend_ == AudioBackend::Loopback) Render(dt);
}

bool AudioDevice::AnySourcePlaying() const {
    MakeCurrent();
    for (unsigned s : sources_) {
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

void AudioDevice::Render(double seconds) {
    if (!render_ || scratch_.empty()) return;
    // With nothing playing the mix is silence and no source has a position to move on: the
    // clock alone advances. A source started later begins at the next mix, as on a card.
    if (!AnySourcePlaying()) {
        // The leftover fraction is dropped, so it does not carry over into the first mix of a
        // later sound.
        pendingFrames_ = 0.0;
        peak_ = 0.0f;
        return;
    }
    // Whole frames are mixed and the fraction is carried, so rounding does not slow playback. With
    // 0.0167 s steps, 133.6 frames gives 133 and carries 0.6; the next step reaches 134.2, mixes
    // 134 and carries 0.2.
    pendingFrames_ += seconds * kLoopbackRate;
    auto frames = static_cast<long>(std::floor(pendingFrames_));
    pendingFrames_ -= static_cast<double>(frames);
    int peak = 0;
    // scratch_ holds one chunk, so long steps are split: a full second is 8000 frames, mixed as
    // 4096 and then 3904.
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long>(frames, kRenderChunkFrames));
#ifndef __EMSCRIPTEN__
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(Dev(device_), scratch_.data(), n);
#endif
        // The maximum is kept as an int because -32768 has the magnitude 32768, which does not fit
        // in 16 bits. Divided by 32768 below, it gives exactly 1.0.
        for (int i = 0; i < n * 2; ++i)
            peak = std::max(peak, std::abs(int(scratch_[i])));
        frames -= n;
        mixedFrames_ += uint64_t(n);
    }
    peak_ = static_cast<float>(peak) / 32768.0f;
}

void AudioDevice::SetMasterVolume(float volume) {
    if (!(volume >= 0.0f)) volume = 0.0f;  // also NaN
    master_ = std::min(volume, 1.0f);
    // The Null backend has no listener to set, but the stored value still answers MasterVolume().
    if (!HasOpenAL()) return;
    MakeCurrent();
    alListenerf(AL_GAIN, master_);
}

unsigned AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || !HasOpenAL()) return 0;
    auto it = buffers_.find(clip->Id());
    if (it != buffers_.end()) return it->second.buffer;
    // A clip that failed is not tried again, which also keeps the warning to one per clip. Ids are
    // not reused, so a later clip cannot match an old entry.
    if (std::find(failedUploads_.begin(), failedUploads_.end(), clip->Id()) != failedUploads_.end())
        return 0;

    MakeCurrent();
    // Buffers of dead clips are freed here, before a new one is made, so the cache shrinks without
    // a separate call.
    PurgeBuffers();
    // AL holds an error until it is read. Reading it here discards leftovers, so the check below
    // speaks for alGenBuffers alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
        // For a Vorbis clip this may be the first request for samples, in which case the decoding
        // happens here.
        const auto samples = clip->Samples();
        alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     clip->SampleRate());
        if (alGetError() == AL_NO_ERROR) {
            // AL has its own copy of the samples by now. The entry holds the clip weakly, so
            // caching does not keep it alive.
            buffers_[clip->Id()] = CachedBuffer{clip, buffer};
            return buffer;
        }
        alDeleteBuffers(1, &buffer);
    }
    failedUploads_.push_back(clip->Id());
    Log::Warning("audio: " + clip->Name() + ": could not upload to OpenAL; it stays silent");
    return 0;
}

void AudioDevice::PurgeBuffers() {
    if (!HasOpenAL()) return;
    MakeCurrent();
    // The iterator moves on by hand because erase invalidates the current one and returns the
    // next.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        alGetError();
        ALuint id = it->second.buffer;
        alDeleteBuffers(1, &id);
        // Still attached to a source: AL refuses; try again on a later purge.
        if (alGetError() == AL_NO_ERROR) {
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned AudioDevice::CreateSource() {
    if (!HasOpenAL()) return 0;
    MakeCurrent();
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Sounds are not placed in space: centred on the listener, no distance fall-off.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    sources_.push_back(id);
    return id;
}

void AudioDevice::DeleteSource(unsigned source) {
    // Ids not on the list, including 0, are ignored. Removing the id also keeps the destructor
    // from deleting the same source twice.
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) return;
    sources_.erase(it);
    MakeCurrent();
    ALuint id = source;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
}

}  // namespace eng
