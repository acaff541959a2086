#pragma once
// The chat window: the contact list, the conversation of the contact on view (a scrolling list
// of message bubbles) and the reply buttons under it. Filled by the chat playback; the player
// puts a contact on view by clicking its entry, answers with a reply button and reports a link
// by clicking it in a bubble.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RectTransform.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Label.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "game/chat/MessageSo.hpp"
#include "game/input/LayeredCanvas.hpp"

namespace game {

class ChatManager;
class ChatReplyObject;
class FriendObject;
class MessageObject;

class ChatController : public LayeredCanvas {
public:
    eng::Handle<eng::RectTransform> ChatRectTrans;        // the window's frame
    eng::Handle<eng::RectTransform> FriendAreaTransform;  // holds the contact entries
    eng::Handle<eng::Label> NowNameTmp;                   // name of the contact on view
    eng::Handle<eng::Label> TypingTmp;  // "对方正在输入…", beside the name while they type
    eng::Handle<eng::GameObject> ConversationArea;           // a press in it hurries the contact
    eng::Handle<eng::ScrollView> MessageScroll;              // shows one conversation
    eng::Handle<eng::RectTransform> ChatReplyListTransform;  // holds the reply buttons
    eng::Template ReceiveMessageTemplate;                    // carries a MessageObject
    eng::Template SendMessageTemplate;                       // carries a MessageObject
    eng::Template FriendLabelTemplate;                       // carries a FriendObject
    eng::Template MessageListTemplate;  // carries a FadeGroup and a RectTransform
    eng::Template ReplyTemplate;        // carries a ChatReplyObject
    std::shared_ptr<const MessageSo> messageSo;
    eng::Handle<FriendObject> nowChatFriend;
    eng::Handle<ChatManager> chatManager;
    std::vector<eng::Handle<FriendObject>> FriendList;        // in order of creation
    std::vector<eng::Handle<ChatReplyObject>> ChatReplyList;  // the pool, in button order

    void Init(ChatManager* manager, std::shared_ptr<const MessageSo> so);
    void SwitchChatToFriend(int id);
    void SwitchChatToFriend(FriendObject* friendObject);
    void TopFriendLabel(int friendId, const std::string& text);
    void TopFriendLabel(FriendObject* friendObj, const std::string& text);
    void IfNewAddFriend(int id);
    // Position in FriendList, or -1.
    int FindFriendById(int id) const;
    FriendObject* FindFriendObjectById(int id) const;
    bool CheckIfFriendExist(int id) const;
    MessageObject* AddMessage(int messageId, FriendObject* friendObject);
    MessageObject* AddMessage(const MessageData* data, FriendObject* friendObject);
    MessageObject* CreateNewMessageObject(bool IsSend, eng::RectTransform* ParentTransform);
    FriendObject* CreateNewFriendObject(int friendId);
    void UnshowAllReply();
    void ShowReplysByFriend(FriendObject* Friend);
    ChatReplyObject* CreateChatReplyObject();
    const std::shared_ptr<const MessageSo>& GetMessageSo() const { return messageSo; }
    // Every message on view so far keeps its text but loses its links (a new level begins).
    void RetireLinks();
    // Whether `who` is typing a message; shown while `who` is the contact on view.
    void SetTyping(FriendObject* who, bool typing);
    bool TypingShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Handle<FriendObject> typingFriend_;
    void ShowTyping();
    // The press action: a press in the conversation ends the contact's typing delay.
    void OnPress();
};

}  // namespace game
