/*
 * Keeps the completion panel hidden until StartAppear, then fades it in with a routine, and adds
 * rows by instantiating a template. The fade group holds the panel's state: alpha for what is
 * seen, blocksRaycasts for whether it takes clicks.
 */
#include "game/flow/CompletePlate.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/flow/CompleteContent.hpp"
#include "game/input/ViewFollower.hpp"

namespace game {

void CompletePlate::Start() {
    // Hidden until the level is won: invisible, and clicks pass through.
    if (auto* group = fadeGroup.get()) {
        group->alpha = 0.f;
        group->blocksRaycasts = false;
    }
}

void CompletePlate::AddContent(const eng::SpritePtr& sprite, glm::vec4 color,
                               const std::string& str) {
    AddContent(ContentIcon{sprite, color}, str);
}

void CompletePlate::AddContent(const ContentIcon& icon, const std::string& str) {
    if (!contentTemplate.valid() || !contentRectTrans) {
        eng::Log::Error("CompletePlate '" + gameObject().name() +
                        "': no row template or row area; the row \"" + str + "\" is not added");
        return;
    }
    eng::GameObject& row = contentTemplate.Instantiate(world(), &contentRectTrans->gameObject());
    // The row is already in the panel here, so one without the component stays there unfilled.
    if (auto* content = row.GetComponent<CompleteContent>())
        content->SetIconText(icon, str);
    else
        eng::Log::Error("CompletePlate '" + gameObject().name() + "': the row template '" +
                        contentTemplate.name() + "' has no CompleteContent on its root");
}

void CompletePlate::StartAppear() {
    if (auto* audio = AudioManager::Instance()) audio->PlaySfxByName("Victory");
    ViewFollower::Attend(gameObject());
    StartRoutine(Appear());
}

eng::Routine CompletePlate::Appear() {
    // Waiting first means the frame that starts the fade adds no time to it.
    co_await eng::NextFrame();
    float t = 0.f;
    do {
        t += static_cast<float>(world().deltaTime());
        // The last step can overshoot, for example 0.98 + 0.03 = 1.01, hence the cap. The group is
        // fetched anew on each pass because it may go away while the routine waits.
        if (auto* group = fadeGroup.get()) group->alpha = std::min(t, 1.f);
        co_await eng::NextFrame();
    } while (t < 1.f);
    if (auto* group = fadeGroup.get()) group->blocksRaycasts = true;
}

}  // namespace game
