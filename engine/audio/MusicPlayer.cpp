/*
 * Plays one looping clip through a single OpenAL source, or, when the device has no OpenAL, makes
 * no sound and derives the position from the device clock. Play sets clip_ only once playback has
 * been set up, so IsPlaying and Position test it first and treat null as stopped. OpenAL calls act
 * on the current context, so each group of them follows a MakeCurrent.
 */
#include "engine/audio/MusicPlayer.hpp"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"

namespace eng {

MusicPlayer::MusicPlayer(AudioDevice& device) : device_(device) {
    if (device_.HasOpenAL()) {
        source_ = device_.CreateSource();
        if (!source_) Log::Warning("audio: no OpenAL source for music; music stays silent");
    }
}

MusicPlayer::~MusicPlayer() {
    if (source_) device_.DeleteSource(source_);
}

void MusicPlayer::Play(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        Stop();
        return;
    }
    if (source_) {
        const ALuint buffer = device_.BufferFor(clip);
        device_.MakeCurrent();
        // OpenAL rejects a new AL_BUFFER on a playing or paused source, so the stop must come
        // first.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
        if (!buffer) {
            clip_.reset();
            return;
        }
        alSourcei(source_, AL_LOOPING, AL_TRUE);
        alSourcef(source_, AL_GAIN, volume_);
        alSourceRewind(source_);
        alSourcePlay(source_);
    } else if (device_.HasOpenAL()) {
        clip_.reset();  // no source could be made: nothing can play
        return;
    }
    clip_ = std::move(clip);
    startClock_ = device_.Clock();
}

void MusicPlayer::Stop() {
    if (source_) {
        device_.MakeCurrent();
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
    }
    clip_.reset();
}

bool MusicPlayer::IsPlaying() const {
    if (!clip_) return false;
    if (!source_) return true;  // null backend: a looping clip never ends
    device_.MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

double MusicPlayer::Position() const {
    if (!clip_) return 0.0;
    // With a 10 s clip started at clock 5, clock 28 gives fmod(23, 10) = 3 s.
    if (!source_)
        return clip_->Duration() > 0 ? std::fmod(device_.Clock() - startClock_, clip_->Duration())
                                     : 0.0;
    device_.MakeCurrent();
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void MusicPlayer::SetVolume(float volume) {
    // The negated test also catches NaN, which fails every ordered comparison and becomes 0 here.
    if (!(volume >= 0.0f)) volume = 0.0f;
    volume_ = std::min(volume, 1.0f);
    if (source_) {
        device_.MakeCurrent();
        alSourcef(source_, AL_GAIN, volume_);
    }
}

}  // namespace eng
