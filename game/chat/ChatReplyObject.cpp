/*
 * Drives one reply button from filling to click. The chat manager set by Init supplies the
 * catalogue that labels the button, and SetReply stores the choice and its contact. A click passes
 * through the contact, the window, the level and the manager, in that order, so the manager must
 * be set before a label can be found.
 */
#include "game/chat/ChatReplyObject.hpp"

#include "engine/core/GameObject.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/chat/FriendObject.hpp"
#include "game/flow/LevelManager.hpp"

namespace game {

void ChatReplyObject::Awake() {
    UnShowReply();
    if (!button) button = GetComponent<eng::Button>();
    if (auto* b = button.get())
        b->onClick.AddListener(eng::Delegate<>(this, &ChatReplyObject::OnButtonClick));
}

void ChatReplyObject::Init(ChatManager* manager) {
    chatManager = manager;
}

void ChatReplyObject::SetReply(std::shared_ptr<const ChatReplyData> data,
                               FriendObject* friendObject) {
    nowFriendObject = friendObject;
    SetReply(std::move(data));
}

void ChatReplyObject::SetReply(std::shared_ptr<const ChatReplyData> data) {
    nowReplyData = std::move(data);
    auto* label = replyText.get();
    // Null data clears the stored choice but leaves the old label text; a message id the catalogue
    // lacks gives an empty label.
    if (!label || !nowReplyData) return;
    const MessageData* message = nullptr;
    if (ChatManager* manager = chatManager.get(); manager && manager->messageSo)
        message = manager->messageSo->GetMessageById(nowReplyData->messageId);
    label->SetText(message ? message->text : std::string());
}

void ChatReplyObject::ShowReply() {
    gameObject().SetActive(true);
}

void ChatReplyObject::UnShowReply() {
    gameObject().SetActive(false);
}

void ChatReplyObject::OnButtonClick() {
    // Taken first: hiding the buttons and the level's reaction may change this button.
    const std::shared_ptr<const ChatReplyData> reply = nowReplyData;
    const eng::Handle<FriendObject> friendObject = nowFriendObject;
    ChatManager* manager = chatManager.get();
    if (!reply) return;
    // The choice is used up, so the contact gives up its pending list before anything else reacts.
    if (FriendObject* f = friendObject.get()) f->replyDataList.reset();
    if (manager)
        if (auto* window = manager->ChatController.get()) window->UnshowAllReply();
    if (auto* level = LevelManager::instance()) level->OnChatReplyClick(reply->replyId);
    // Looked up again because the level's reaction may have destroyed the manager. A nextSegmentId
    // of -1 still posts the reply; the segment lookup then finds nothing and no answer plays.
    manager = chatManager.get();
    if (manager)
        manager->AfterReplyClick(reply->nextSegmentId, reply->messageId, friendObject.get());
}

}  // namespace game
