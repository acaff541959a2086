/*
 * Shows one message and turns a click on it into a link id for the current level. The text label
 * does the hit test, and a bubble whose links are retired answers as if it had none.
 */
#include "game/chat/MessageObject.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/chat/BubbleFitter.hpp"
#include "game/flow/LevelManager.hpp"

namespace game {

void MessageObject::SetText(const std::string& str) {
    if (auto* label = text.get()) label->SetText(str);
    // Fitting comes after the new text is set, since the bubble is measured from it.
    if (auto* f = fitter.get()) f->Fit();
}

void MessageObject::SetAvatar(const eng::SpritePtr& sprite) {
    if (auto* avatar = avatarImage.get()) avatar->sprite = sprite;
}

void MessageObject::SetData(std::shared_ptr<const MessageData> data) {
    messageData = std::move(data);
}

void MessageObject::ShowMessage() {
    gameObject().SetActive(true);
}

void MessageObject::RetireLinks() {
    retired_ = true;
    if (auto* label = text.get()) {
        // The flag stops the answers; these two settings stop the drawing.
        label->linkColor.reset();
        label->underlineLinks = false;
    }
}

bool MessageObject::HasLiveLinks() const {
    const eng::Label* label = text.get();
    return !retired_ && label && label->HasLinks();
}

std::string MessageObject::LinkAt(glm::vec2 screen) const {
    const eng::Label* label = text.get();
    if (!label || retired_) return {};
    auto* events = eng::EventSystem::Of(world());
    // The event system's camera comes first so the hit test matches the pointer's; the main camera
    // serves when there is no event system.
    const eng::Camera* camera = events ? events->camera() : eng::Camera::Main(world());
    if (!camera) return {};
    return label->LinkAtScreenPoint(*camera, screen);
}

void MessageObject::OnPointerClick(eng::PointerEventData& e) {
    const std::string link = LinkAt(e.position);
    if (link.empty()) return;
    if (auto* manager = LevelManager::instance()) manager->OnHyperLinkClick(link);
}

}  // namespace game
