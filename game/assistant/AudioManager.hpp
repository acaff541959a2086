#pragma once
// Plays every sound of the game by name: music on one looping player, effects on one player
// where they overlap. Reached through AudioManager::Instance().

#include <memory>
#include <string>

#include "engine/audio/EffectPlayer.hpp"
#include "engine/audio/MusicPlayer.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/assistant/AudioSo.hpp"

namespace game {

class AudioManager : public eng::Component {
public:
    eng::MusicPlayer* Bgm = nullptr;   // the world's players; taken from its audio system
    eng::EffectPlayer* SFX = nullptr;  // when not set
    std::shared_ptr<AudioSo> audioSO;

    static AudioManager* Instance();

    void PlayBgm(const std::string& name);
    void PlaySfxByName(const std::string& name);
    // One hit in five is silent; the others play "Damage1" to "Damage4".
    void PlayHurtSfx();

    // Every name asked for, found or not (effects and music), for tests and the debug log.
    eng::Event<const std::string&> OnSfxRequested;
    eng::Event<const std::string&> OnBgmRequested;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
