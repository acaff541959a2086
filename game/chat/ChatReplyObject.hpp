#pragma once
// One reply button under the conversation (pooled by the chat window). Clicking it answers:
// the buttons go, the level is told the reply id, the reply is posted and the answer plays.

#include <memory>

#include "engine/ui/Label.hpp"
#include "engine/widgets/Button.hpp"
#include "game/chat/ChatReplyData.hpp"

namespace game {

class ChatManager;
class FriendObject;

class ChatReplyObject : public eng::Component {
public:
    std::shared_ptr<const ChatReplyData> nowReplyData;
    eng::Handle<FriendObject> nowFriendObject;
    eng::Handle<eng::Label> replyText;
    eng::Handle<eng::Button> button;
    eng::Handle<ChatManager> chatManager;

    void Init(ChatManager* manager);
    void SetReply(std::shared_ptr<const ChatReplyData> data, FriendObject* friendObject);
    void SetReply(std::shared_ptr<const ChatReplyData> data);
    void ShowReply();
    void UnShowReply();
    void OnButtonClick();

protected:
    void Awake() override;
};

}  // namespace game
