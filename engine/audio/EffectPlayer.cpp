/*
 * Plays overlapping one-shot sounds on a fixed set of slots, each owning an AL source, or timed by
 * the device clock when there is no OpenAL. PlayOneShot takes the first slot that Busy reports
 * free, or else takes over the oldest, and returns a number that later identifies the sound. There
 * is no per-frame step: finished sounds are noticed and cleared when Busy is next asked about
 * their slot.
 */
#include "engine/audio/EffectPlayer.hpp"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"

namespace eng {
namespace {
float Clamp01(float v) {
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}  // NaN -> 0
}  // namespace

EffectPlayer::EffectPlayer(AudioDevice& device, size_t voices) : device_(device) {
    voices = std::max<size_t>(voices, 1);
    useAl_ = device_.HasOpenAL();
    slots_.resize(voices);
    if (!useAl_) return;
    size_t made = 0;
    for (auto& s : slots_) {
        s.source = device_.CreateSource();
        // The first failure ends the loop, and the slots without a source are cut off below. If
        // none could be made, slots_ is empty and PlayOneShot returns 0.
        if (!s.source) break;
        ++made;
    }
    if (made < voices) {
        Log::Warning("audio: only " + std::to_string(made) + " of " + std::to_string(voices) +
                     " effect voices could be made");
        slots_.resize(made);
    }
}

EffectPlayer::~EffectPlayer() {
    for (auto& s : slots_)
        if (s.source) device_.DeleteSource(s.source);
}

void EffectPlayer::Release(Slot& slot) const {
    if (slot.source) {
        device_.MakeCurrent();
        alSourceStop(slot.source);
        // Detaching the buffer lets the device delete it once the clip is gone.
        alSourcei(slot.source, AL_BUFFER, 0);
    }
    slot.clip.reset();
    // With the number cleared, a handle from the finished sound no longer matches this slot, even
    // after reuse.
    slot.voice = 0;
}

bool EffectPlayer::Busy(Slot& slot) const {
    if (!slot.clip) return false;
    bool playing;
    if (slot.source) {
        device_.MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
        playing = state == AL_PLAYING;
    } else {
        // A 1.5 s clip started at clock 10.0 counts as playing until the clock reaches 11.5. An
        // empty clip is finished at once.
        playing = device_.Clock() - slot.startClock < slot.clip->Duration();
    }
    if (!playing) Release(slot);
    return playing;
}

EffectPlayer::Voice EffectPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float gain) {
    if (!clip || slots_.empty()) return 0;
    unsigned buffer = 0;
    if (useAl_) {
        // Fetched before a slot is chosen, so a clip that cannot be uploaded does not cut off a
        // playing sound.
        buffer = device_.BufferFor(clip);
        if (!buffer) return 0;
    }

    Slot* target = nullptr;
    for (auto& s : slots_) {
        if (!Busy(s)) {
            target = &s;
            break;
        }
    }
    if (!target) {
        // Numbers grow with each start, so the smallest is the oldest: among 5, 3 and 4, voice 3
        // is replaced.
        target = &*std::min_element(slots_.begin(), slots_.end(),
                                    [](const Slot& a, const Slot& b) { return a.voice < b.voice; });
        Release(*target);
    }

    // The slot shares ownership, so the clip and its cached buffer last while it sounds.
    target->clip = std::move(clip);
    target->voice = nextVoice_++;
    target->gain = Clamp01(gain);
    target->startClock = device_.Clock();
    if (target->source) {
        device_.MakeCurrent();
        alSourcei(target->source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(target->source, AL_LOOPING, AL_FALSE);
        alSourcef(target->source, AL_GAIN, volume_ * target->gain);
        alSourcePlay(target->source);
    }
    return target->voice;
}

bool EffectPlayer::IsPlaying(Voice voice) const {
    if (voice == 0) return false;
    for (auto& s : slots_)
        if (s.voice == voice) return Busy(s);
    return false;
}

void EffectPlayer::Stop(Voice voice) {
    // Idle slots carry voice 0, so 0 must not reach the search.
    if (voice == 0) return;
    for (auto& s : slots_)
        if (s.voice == voice) Release(s);
}

void EffectPlayer::StopAll() {
    for (auto& s : slots_)
        if (s.clip) Release(s);
}

size_t EffectPlayer::ActiveCount() const {
    size_t n = 0;
    for (auto& s : slots_)
        if (Busy(s)) ++n;
    return n;
}

void EffectPlayer::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (!useAl_) return;
    device_.MakeCurrent();
    // The sound's own gain is multiplied in again: volume 0.5 with gain 0.8 gives 0.4.
    for (auto& s : slots_)
        if (s.source) alSourcef(s.source, AL_GAIN, volume_ * s.gain);
}

}  // namespace eng
