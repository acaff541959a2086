/*
 * Fills a contact's entry from its record and switches its message list on or off. A press only
 * asks the controller to switch to this contact.
 */
#include "game/chat/FriendObject.hpp"

#include "engine/core/GameObject.hpp"
#include "game/chat/ChatController.hpp"

namespace game {

void FriendObject::Init(ChatController* controller, const FriendData& data) {
    chatController = controller;
    gameObject().SetName("FriendLabel_" + data.Name);
    friendId = data.FriendId;
    if (auto* avatar = avatarImage.get()) avatar->sprite = data.AvatarSprite;
    if (auto* name = friendName.get()) name->SetText(data.Name);
}

void FriendObject::Show() {
    IsShow = true;
    if (auto* group = MessageListFadeGroup.get()) {
        group->alpha = 1.f;
        group->blocksRaycasts = true;
    }
    ChangeTitleColor(ShowTitleColor);
}

void FriendObject::UnShow() {
    IsShow = false;
    // The list is hidden by its fade group, not deactivated; without blocksRaycasts off, the
    // invisible list could still catch clicks.
    if (auto* group = MessageListFadeGroup.get()) {
        group->alpha = 0.f;
        group->blocksRaycasts = false;
    }
    ChangeTitleColor(UnShowTitleColor);
}

void FriendObject::OnPointerDown(eng::PointerEventData&) {
    if (auto* controller = chatController.get()) controller->SwitchChatToFriend(this);
}

}  // namespace game
