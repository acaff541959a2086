#pragma once
// A headless game world for behaviour tests: a camera whose screen pixels equal world units
// (1920 x 1080, origin bottom-left), the event system and test driver, silent audio, the click
// router and the sound manager (with short silent clips under every name asked for), and a log
// of the sound names played.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/testing/TestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/widgets/LayoutSystem.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/input/InputController.hpp"

namespace gametest {

struct GameFixture {
    eng::World world;
    eng::TestDriver driver{world, 0.02};
    eng::Camera* camera = nullptr;
    game::InputController* router = nullptr;
    game::AudioManager* audio = nullptr;
    std::vector<std::string> sounds;  // effect names played, in order

    GameFixture() {
        eng::Log::SetEcho(false);
        eng::Log::Clear();
        static bool fontLoaded =
            eng::Fonts::LoadDefault("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        (void)fontLoaded;
        world.AddSystem<eng::AudioSystem>(
            eng::AudioDeviceOptions{eng::AudioDeviceOptions::Mode::Null, {}});
        if (!world.GetSystem<eng::LayoutSystem>()) world.AddSystem<eng::LayoutSystem>();
        auto& cam = world.CreateObject("Main Camera");
        cam.transform().SetLocalPosition({960, 540, -10});
        camera = &cam.AddComponent<eng::Camera>();
        camera->SetPixelRect({0, 0, 1920, 1080});
        camera->SetAspect(16.f / 9.f);
        router = &world.CreateObject("InputController").AddComponent<game::InputController>();

        auto catalogue = std::make_shared<game::AudioSo>();
        for (const char* n :
             {"SendMessage", "ReceiveMessage", "PetMessage", "Warn",    "ShadowShake",
              "Downloaded",  "Open",           "AddApp",     "Victory", "ShutDown",
              "Dangerous",   "Start",          "Crash",      "Hurt",    "Shoot",
              "Damage1",     "Damage2",        "Damage3",    "Damage4", "ToiletStory4"})
            catalogue->AudioList.push_back({n, SilentClip(n)});
        world.BeginBuild();
        auto& am = world.CreateObject("AudioManager");
        audio = &am.AddComponent<game::AudioManager>();
        audio->audioSO = catalogue;
        world.EndBuild(am);
        audio->OnSfxRequested += eng::Delegate<const std::string&>(
            [this](const std::string& n) { sounds.push_back(n); });
    }

    static std::shared_ptr<const eng::AudioClip> SilentClip(const std::string& name) {
        std::vector<int16_t> samples(2205, 0);
        return eng::AudioClip::FromSamples(name, 1, 44100, std::move(samples)).clip;
    }

    // A world-space UI layer the size of the view.
    eng::GameObject& Layer(const std::string& name, int order = 0) {
        auto& go = world.CreateUIObject(name);
        go.rectTransform()->SetSizeDelta({1920, 1080});
        go.rectTransform()->SetLocalPosition({960, 540, 0});
        go.AddComponent<eng::Canvas>().SetSortingOrder(order);
        return go;
    }

    size_t CountSound(const std::string& name) const {
        size_t n = 0;
        for (auto& s : sounds)
            n += s == name;
        return n;
    }
};

}  // namespace gametest
