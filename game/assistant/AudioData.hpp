#pragma once
// One entry of the sound catalogue: a name and its clip.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"

namespace game {

struct AudioData {
    std::string AudioName;
    std::shared_ptr<const eng::AudioClip> AudioClip;
};

}  // namespace game
