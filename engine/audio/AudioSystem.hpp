#pragma once
// Sound for a world: the output device, one music player and one effect player, with the
// device advanced once per frame (the frame's late step).

#include <memory>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/EffectPlayer.hpp"
#include "engine/audio/MusicPlayer.hpp"
#include "engine/core/World.hpp"

namespace eng {

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(const AudioDeviceOptions& options = {})
        : device_(std::make_unique<AudioDevice>(options)),
          music_(std::make_unique<MusicPlayer>(*device_)),
          effects_(std::make_unique<EffectPlayer>(*device_)) {}
    ~AudioSystem() override {
        effects_.reset();
        music_.reset();
        device_.reset();
    }

    AudioDevice& device() { return *device_; }
    MusicPlayer& music() { return *music_; }
    EffectPlayer& effects() { return *effects_; }

    void OnLateFrame(World& world) override { device_->Update(world.deltaTime()); }

    static AudioSystem* Of(World& world) { return world.GetSystem<AudioSystem>(); }

private:
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<MusicPlayer> music_;
    std::unique_ptr<EffectPlayer> effects_;
};

}  // namespace eng
