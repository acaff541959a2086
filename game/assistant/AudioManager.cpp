/*
 * Sounds are requested by name: the request is announced through an event, looked up in the
 * catalogue and handed to a player. Awake readies players and catalogue before publishing the
 * instance.
 */
#include "game/assistant/AudioManager.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace game {

namespace {
eng::Handle<AudioManager> instance;
}

AudioManager* AudioManager::Instance() {
    return instance.get();
}

void AudioManager::Awake() {
    if (instance && instance.get() != this) {
        // A second manager leaves before touching the players, so the first stays in charge.
        world().Destroy(&gameObject());
        return;
    }
    if (auto* audio = eng::AudioSystem::Of(world())) {
        if (!Bgm) Bgm = &audio->music();
        if (!SFX) SFX = &audio->effects();
    }
    if (!audioSO) audioSO = std::make_shared<AudioSo>();
    audioSO->Init();
    instance = this;
}

void AudioManager::OnDestroy() {
    // A rejected duplicate also ends here and must not clear the first one's entry.
    if (instance.get() == this) instance.reset();
}

void AudioManager::PlayBgm(const std::string& name) {
    OnBgmRequested.Invoke(name);
    if (!Bgm) return;
    // An unknown name still reaches Play, as null; an unknown effect is skipped.
    Bgm->Play(audioSO ? audioSO->GetClipByName(name) : nullptr);
}

void AudioManager::PlaySfxByName(const std::string& name) {
    OnSfxRequested.Invoke(name);
    if (!SFX || !audioSO) return;
    if (auto clip = audioSO->GetClipByName(name)) SFX->PlayOneShot(clip);
}

void AudioManager::PlayHurtSfx() {
    int n = world().random().Range(1, 6);
    // A 3 asks for "Damage3"; a 5 plays nothing and raises no OnSfxRequested.
    if (n <= 4) PlaySfxByName("Damage" + std::to_string(n));
}

}  // namespace game
