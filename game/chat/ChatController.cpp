/*
 * Runs the chat window: it creates contact entries, message bubbles and reply buttons from
 * templates and decides which conversation is on view. Init supplies the message catalogue and the
 * manager, and has to come before contacts, messages or replies are added. A contact's entry holds
 * its own message list and reply choices, so messages can reach a contact that is not on view;
 * SwitchChatToFriend then swaps the scroll content, the reply buttons, the name and the typing
 * label together. nowChatFriend is the shared state that the scrolling, reply and typing code
 * checks before touching what the player sees.
 */
#include "game/chat/ChatController.hpp"

#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/chat/ChatReplyObject.hpp"
#include "game/chat/FriendObject.hpp"
#include "game/chat/MessageObject.hpp"
#include "game/input/ViewFollower.hpp"

namespace game {

namespace {

void PlaySfx(const char* name) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySfxByName(name);
}

}  // namespace

void ChatController::Awake() {
    LayeredCanvas::Awake();
    if (auto* scroll = MessageScroll.get()) scroll->SetEnabled(true);
    // Brings the label in line with typingFriend_ from the start; with nobody typing it is hidden.
    ShowTyping();
}

void ChatController::OnEnable() {
    if (eng::EventSystem* events = eng::EventSystem::Of(world()))
        events->pressAction.Add(eng::Delegate<>(this, &ChatController::OnPress));
}

// Removal uses a delegate made from the same object and method as in OnEnable, so that it matches
// the one added there. A disabled window thus gets no presses.
void ChatController::OnDisable() {
    if (eng::EventSystem* events = eng::EventSystem::Of(world()))
        events->pressAction.Remove(eng::Delegate<>(this, &ChatController::OnPress));
}

void ChatController::OnPress() {
    eng::EventSystem* events = eng::EventSystem::Of(world());
    const eng::GameObject* area = ConversationArea.get();
    ChatManager* manager = chatManager.get();
    if (!events || !area || !manager || !GetCanvas() || !GetCanvas()->enabled()) return;
    const auto hits = events->RaycastAll(events->pointerPosition());
    // The front hit alone decides: a window lying over the conversation takes the press, even if
    // the conversation is under the pointer as well.
    eng::GameObject* top = hits.empty() ? nullptr : hits.front().object;
    if (!top || !top->IsChildOf(area)) return;
    // A press on a link is for the link.
    for (eng::GameObject* o = top; o; o = o->parent())
        if (auto* bubble = o->GetComponent<MessageObject>())
            if (!bubble->LinkAt(events->pointerPosition()).empty()) return;
    manager->Hurry();
}

// Covers the conversations of all contacts in FriendList, not just the one on view, since a
// contact opened later still shows its old bubbles.
void ChatController::RetireLinks() {
    for (auto& handle : FriendList)
        if (FriendObject* entry = handle.get())
            for (auto& bubble : entry->MessageList)
                if (MessageObject* m = bubble.get()) m->RetireLinks();
}

// One contact at a time is remembered as typing, and a stop counts only from that contact. If A
// starts, then B starts, A's later stop leaves B's indicator alone.
void ChatController::SetTyping(FriendObject* who, bool typing) {
    if (typing)
        typingFriend_ = who;
    else if (typingFriend_.get() == who)
        typingFriend_ = nullptr;
    ShowTyping();
}

// Asks for activeInHierarchy, so the answer is false while an object above the label is inactive,
// even if the contact is typing.
bool ChatController::TypingShown() const {
    const eng::Label* label = TypingTmp.get();
    return label && label->gameObject().activeInHierarchy();
}

// The test for an empty typingFriend_ matters before any contact is on view: two empty handles
// would compare equal and show the label with nobody typing.
void ChatController::ShowTyping() {
    if (eng::Label* label = TypingTmp.get())
        label->gameObject().SetActive(typingFriend_ && typingFriend_.get() == nowChatFriend.get());
}

// Reply buttons receive chatManager once, when they are created, so a manager set after that does
// not reach them through this class.
void ChatController::Init(ChatManager* manager, std::shared_ptr<const MessageSo> so) {
    chatManager = manager;
    messageSo = std::move(so);
}

void ChatController::SwitchChatToFriend(int id) {
    if (FriendObject* entry = FindFriendObjectById(id)) SwitchChatToFriend(entry);
}

void ChatController::SwitchChatToFriend(FriendObject* friendObject) {
    if (nowChatFriend.get() == friendObject) return;
    // Putting nobody on view would leave the window without a conversation: keep the view.
    if (!friendObject) return;
    // Needed because ShowReplysByFriend returns at once for a contact without a reply list, which
    // would leave the previous contact's buttons standing.
    UnshowAllReply();
    if (FriendObject* old = nowChatFriend.get()) old->UnShow();
    // Set before ShowReplysByFriend, which fills the buttons only for the contact on view.
    nowChatFriend = friendObject;
    if (auto* scroll = MessageScroll.get()) {
        scroll->SetContent(friendObject->MessageListRectTrans.get());
        scroll->ScrollToBottom();
    }
    ShowReplysByFriend(friendObject);
    friendObject->Show();
    if (auto* name = NowNameTmp.get())
        if (auto* friendName = friendObject->friendName.get()) name->SetText(friendName->text());
    ShowTyping();
}

void ChatController::TopFriendLabel(int friendId, const std::string& text) {
    if (FriendObject* entry = FindFriendObjectById(friendId)) TopFriendLabel(entry, text);
}

// Moves the entry among its siblings, which puts it at the top of the column; FriendList keeps its
// order, so positions found earlier stay valid.
void ChatController::TopFriendLabel(FriendObject* friendObj, const std::string& text) {
    if (!friendObj) return;
    if (auto* t = friendObj->labelTransform.get()) t->gameObject().SetAsFirstSibling();
    if (auto* preview = friendObj->lastMessage.get()) preview->SetText(text);
}

void ChatController::IfNewAddFriend(int id) {
    if (FindFriendById(id) == -1) CreateNewFriendObject(id);
}

// Tries the id as a position first, which hits when contacts were created in id order, and
// otherwise scans. With contacts created as 2, 0, 1, id 2 finds id 1 at position 2, so the scan
// runs and returns 0. The result is a position, not an id.
int ChatController::FindFriendById(int id) const {
    if (id < 0) return -1;
    const int count = static_cast<int>(FriendList.size());
    if (id < count)
        if (FriendObject* f = FriendList[id].get(); f && f->friendId == id) return id;
    for (int i = 0; i < count; ++i)
        if (FriendObject* f = FriendList[i].get(); f && f->friendId == id) return i;
    return -1;
}

FriendObject* ChatController::FindFriendObjectById(int id) const {
    const int at = FindFriendById(id);
    return at < 0 ? nullptr : FriendList[at].get();
}

bool ChatController::CheckIfFriendExist(int id) const {
    return FindFriendById(id) != -1;
}

MessageObject* ChatController::AddMessage(int messageId, FriendObject* friendObject) {
    return AddMessage(messageSo ? messageSo->GetMessageById(messageId) : nullptr, friendObject);
}

// Returns null, with nothing added to the conversation, when the data, the contact or a usable
// template is absent.
MessageObject* ChatController::AddMessage(const MessageData* data, FriendObject* friendObject) {
    if (!data || !friendObject) return nullptr;
    MessageObject* bubble =
        CreateNewMessageObject(data->IsSend, friendObject->MessageListRectTrans.get());
    if (!bubble) return nullptr;
    bubble->SetText(data->text);
    // This pointer shares ownership of the whole catalogue while pointing at one message, so the
    // message lives as long as the bubble holds it. That works only if `data` lies inside
    // messageSo.
    bubble->SetData(std::shared_ptr<const MessageData>(messageSo, data));
    if (data->IsSend) {
        PlaySfx("SendMessage");
        bubble->SetAvatar(messageSo ? messageSo->PlayerData.AvatarSprite : nullptr);
    } else {
        PlaySfx("ReceiveMessage");
        // A message arriving brings the chat into a zoomed view.
        if (auto* scroll = MessageScroll.get(); scroll && scroll->gameObject().rectTransform())
            ViewFollower::AttendRect(*scroll->gameObject().rectTransform());
        if (auto* avatar = friendObject->avatarImage.get()) bubble->SetAvatar(avatar->sprite);
        // Received messages alone move the contact up and change its preview here; a sent one
        // leaves both as they were.
        TopFriendLabel(friendObject, data->text);
    }
    friendObject->MessageList.push_back(bubble);
    bubble->ShowMessage();
    // The newest message stays in sight while its conversation is on view.
    if (nowChatFriend.get() == friendObject)
        if (auto* scroll = MessageScroll.get()) scroll->ScrollToBottom();
    return bubble;
}

MessageObject* ChatController::CreateNewMessageObject(bool IsSend,
                                                      eng::RectTransform* ParentTransform) {
    const eng::Template& t = IsSend ? SendMessageTemplate : ReceiveMessageTemplate;
    if (!t.valid() || !ParentTransform) return nullptr;
    eng::GameObject& go = t.Instantiate(world(), &ParentTransform->gameObject());
    // Starts inactive so that AddMessage can set text, data and avatar before it calls
    // ShowMessage.
    go.SetActive(false);
    return go.GetComponent<MessageObject>();
}

// Makes a pair: the entry in the contact column and that contact's own message list under the
// scroll view. The templates and parents are checked first, so a refusal there leaves nothing half
// built.
FriendObject* ChatController::CreateNewFriendObject(int friendId) {
    const FriendData* data = messageSo ? messageSo->GetFriendById(friendId) : nullptr;
    if (!data || !FriendLabelTemplate.valid() || !MessageListTemplate.valid() ||
        !FriendAreaTransform || !MessageScroll)
        return nullptr;
    eng::GameObject& label =
        FriendLabelTemplate.Instantiate(world(), &FriendAreaTransform->gameObject());
    auto* entry = label.GetComponent<FriendObject>();
    if (!entry) {
        world().Destroy(&label);
        return nullptr;
    }
    entry->Init(this, *data);

    eng::GameObject& list = MessageListTemplate.Instantiate(world(), &MessageScroll->gameObject());
    // Swaps the copy suffix for the contact's id: "MessageList(Clone)" for contact 3 becomes
    // "MessageList_3". A name without the suffix just gets the id appended.
    std::string name = list.name();
    const std::string clone = "(Clone)";
    if (name.size() >= clone.size() &&
        name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
        name.erase(name.size() - clone.size());
    list.SetName(name + "_" + std::to_string(friendId));
    entry->MessageListFadeGroup = list.GetComponent<eng::FadeGroup>();
    // AddMessage uses this rect as the parent of new bubbles, and SwitchChatToFriend uses it as
    // the scroll content.
    entry->MessageListRectTrans = list.rectTransform();

    FriendList.push_back(entry);
    return entry;
}

void ChatController::UnshowAllReply() {
    for (auto& reply : ChatReplyList)
        if (ChatReplyObject* r = reply.get()) r->UnShowReply();
}

void ChatController::ShowReplysByFriend(FriendObject* Friend) {
    if (!Friend || !Friend->replyDataList) return;
    // Keeps the list alive even if a button's click replaces it while we go through it.
    const std::shared_ptr<const std::vector<ChatReplyData>> choices = Friend->replyDataList;
    // A failed creation has to end the method: the pool would not grow and the loop would never
    // finish.
    while (ChatReplyList.size() < choices->size())
        if (!CreateChatReplyObject()) return;
    // For a contact not on view the pool may have grown, but no button is changed;
    // SwitchChatToFriend calls this again when the contact is opened.
    if (nowChatFriend.get() != Friend) return;
    for (size_t i = 0; i < ChatReplyList.size(); ++i) {
        ChatReplyObject* button = ChatReplyList[i].get();
        if (!button) continue;
        if (i < choices->size()) {
            // Each button shares ownership of the whole list, so its choice stays valid after the
            // contact gets a new one. With 2 choices and a pool of 4, buttons 0 and 1 are filled
            // and 2 and 3 hidden.
            button->SetReply(std::shared_ptr<const ChatReplyData>(choices, &(*choices)[i]), Friend);
            button->ShowReply();
        } else {
            button->UnShowReply();
        }
    }
    // The choices come into a zoomed view.
    if (!choices->empty() && ChatReplyListTransform)
        ViewFollower::Attend(ChatReplyListTransform->gameObject());
}

ChatReplyObject* ChatController::CreateChatReplyObject() {
    if (!ReplyTemplate.valid() || !ChatReplyListTransform) return nullptr;
    eng::GameObject& go = ReplyTemplate.Instantiate(world(), &ChatReplyListTransform->gameObject());
    auto* reply = go.GetComponent<ChatReplyObject>();
    if (!reply) {
        world().Destroy(&go);
        return nullptr;
    }
    reply->Init(chatManager.get());
    ChatReplyList.push_back(reply);
    return reply;
}

}  // namespace game
