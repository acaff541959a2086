#pragma once
// Background music: one clip at a time, always looping.

#include <memory>

namespace eng {

class AudioClip;
class AudioDevice;

class MusicPlayer {
public:
    explicit MusicPlayer(AudioDevice& device);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Makes `clip` the music and starts it, looping, from its beginning; whatever played
    // before stops. Playing the clip that is already on restarts it. nullptr stops the music.
    void Play(std::shared_ptr<const AudioClip> clip);
    void Stop();

    bool IsPlaying() const;
    const std::shared_ptr<const AudioClip>& CurrentClip() const { return clip_; }
    // Seconds into the current loop; 0 when stopped.
    double Position() const;

    // 0..1, applies at once and to later clips.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

private:
    AudioDevice& device_;
    unsigned source_ = 0;
    std::shared_ptr<const AudioClip> clip_;
    double startClock_ = 0.0;  // engine clock at Play, for the null backend
    float volume_ = 1.0f;
};

}  // namespace eng
