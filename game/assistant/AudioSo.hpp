#pragma once
// The sound catalogue: the authored list and the name-to-clip dictionary built from it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/assistant/AudioData.hpp"

namespace game {

class AudioSo {
public:
    std::vector<AudioData> AudioList;
    std::map<std::string, std::shared_ptr<const eng::AudioClip>> AudioDic;

    // Empties the dictionary, then adds every entry in list order.
    void Init();
    // The clip under `name` (exact, case-sensitive), or none.
    std::shared_ptr<const eng::AudioClip> GetClipByName(const std::string& name) const;
};

}  // namespace game
