#pragma once
// One contact's entry in the chat's contact list: avatar, name and a preview of the last
// received message. It owns (by reference) the contact's message list and pending replies;
// pressing it puts the contact's conversation on view.

#include <memory>
#include <vector>

#include "engine/core/RectTransform.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/chat/ChatReplyData.hpp"
#include "game/chat/FriendData.hpp"
#include "game/desktop/BasicSelectLabel.hpp"

namespace game {

class ChatController;
class MessageObject;

class FriendObject : public BasicSelectLabel {
public:
    int friendId = -1;
    eng::Handle<eng::GameObject> labelObject;
    eng::Handle<eng::RectTransform> labelTransform;  // its place among the list's children
    eng::Handle<eng::Image> avatarImage;
    eng::Handle<eng::Label> friendName;
    eng::Handle<eng::Label> lastMessage;  // the last received message, markup included
    eng::Handle<eng::FadeGroup> MessageListFadeGroup;
    eng::Handle<eng::RectTransform> MessageListRectTrans;  // parent of the bubbles
    std::vector<eng::Handle<MessageObject>> MessageList;   // oldest first
    // The pending choices: a segment's own reply list, or none.
    std::shared_ptr<const std::vector<ChatReplyData>> replyDataList;
    eng::Handle<ChatController> chatController;

    void Init(ChatController* controller, const FriendData& data);
    void Show();
    void UnShow();

    void OnPointerDown(eng::PointerEventData& e) override;
};

}  // namespace game
