#pragma once
// One-shot sound effects that may overlap: a fixed pool of voices (OpenAL sources).
// When every voice is busy, a new sound takes over the one that started longest ago.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class AudioClip;
class AudioDevice;

class EffectPlayer {
public:
    // Identifies one PlayOneShot call; 0 means "nothing was played".
    using Voice = uint64_t;
    static constexpr size_t kDefaultVoices = 16;

    explicit EffectPlayer(AudioDevice& device, size_t voices = kDefaultVoices);
    ~EffectPlayer();
    EffectPlayer(const EffectPlayer&) = delete;
    EffectPlayer& operator=(const EffectPlayer&) = delete;

    // Starts `clip` once, over whatever already plays. `gain` (0..1) scales this sound only.
    // Returns 0 for a null clip or when the sound cannot be played.
    Voice PlayOneShot(std::shared_ptr<const AudioClip> clip, float gain = 1.0f);
    bool IsPlaying(Voice voice) const;
    void Stop(Voice voice);
    void StopAll();

    // Sounds still playing.
    size_t ActiveCount() const;
    size_t VoiceCount() const { return slots_.size(); }

    // 0..1 for the whole player, applies to playing and later sounds.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

private:
    struct Slot {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
        Voice voice = 0;
        double startClock = 0.0;  // for the null backend
        float gain = 1.0f;
    };
    // True while the slot's sound plays; a finished slot is emptied (its clip let go).
    bool Busy(Slot& slot) const;
    void Release(Slot& slot) const;

    AudioDevice& device_;
    bool useAl_ = false;
    mutable std::vector<Slot> slots_;
    Voice nextVoice_ = 1;
    float volume_ = 1.0f;
};

}  // namespace eng
