#include "game/assistant/AudioSo.hpp"

namespace game {

void AudioSo::Init() {
    AudioDic.clear();
    // A repeated name is an authoring error the content check reports; the first entry stays.
    for (const auto& d : AudioList)
        AudioDic.emplace(d.AudioName, d.AudioClip);
}

std::shared_ptr<const eng::AudioClip> AudioSo::GetClipByName(const std::string& name) const {
    auto it = AudioDic.find(name);
    return it == AudioDic.end() ? nullptr : it->second;
}

}  // namespace game
