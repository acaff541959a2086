#include "game/chat/ChatManager.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/text/Utf.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/FriendObject.hpp"

namespace game {

namespace {

int LengthOf(const MessageData* message) {
    return message ? static_cast<int>(eng::Utf16Length(message->text)) : 0;
}

}  // namespace

void ChatManager::Awake() {
    if (auto* window = ChatController.get()) {
        window->chatManager = this;
        window->messageSo = messageSo;
    }
}

void ChatManager::ShowChat() {
    if (auto* window = ChatController.get()) window->Show();
}

void ChatManager::StartShowMessageSegment(int segmentId) {
    StartShowMessageSegment(segmentId, 0.f);
}

void ChatManager::StartShowMessageSegment(int segmentId, float firstMessageWaitTime) {
    StartRoutine(ShowMessageSegment(segmentId, firstMessageWaitTime));
}

float ChatManager::TypingDelay(int length, int previousLength, float r) {
    return r * std::sqrt(0.125f * float(length) + 0.0625f * float(previousLength));
}

float ChatManager::ReplyAnswerDelay(int firstLength, int replyLength, float r) {
    return r * std::sqrt(0.25f * float(firstLength) + 0.125f * float(replyLength));
}

float ChatManager::RandomTypingFactor() {
    return world().random().Range(kMinTypingFactor, kMaxTypingFactor);
}

void ChatManager::AfterReplyClick(int segmentId, int messageId, FriendObject* friendObject) {
    auto* window = ChatController.get();
    if (window) window->AddMessage(messageId, friendObject);
    float wait = 0.f;
    if (messageSo)
        if (const MessageSegment* segment = messageSo->GetSegmentById(segmentId);
            segment && !segment->messageIdList.empty()) {
            const int first = LengthOf(messageSo->GetMessageById(segment->messageIdList[0]));
            const int reply = LengthOf(messageSo->GetMessageById(messageId));
            wait = ReplyAnswerDelay(first, reply, RandomTypingFactor());
        }
    StartRoutine(ShowMessageSegment(segmentId, wait));
}

void ChatManager::Hurry() {
    if (typingWaits_ > 0) ++hurries_;
}

eng::Routine ChatManager::TypingWait(float seconds, eng::Handle<FriendObject> who) {
    // Counted, and the contact shown typing, for as long as this frame of the routine lives:
    // a wait ended early by the routine's owner going away leaves nothing behind.
    struct Guard {
        ChatManager& manager;
        eng::Handle<FriendObject> who;
        Guard(ChatManager& m, eng::Handle<FriendObject> w) : manager(m), who(std::move(w)) {
            ++manager.typingWaits_;
            if (auto* window = manager.ChatController.get())
                if (who) window->SetTyping(who.get(), true);
        }
        ~Guard() {
            --manager.typingWaits_;
            if (auto* window = manager.ChatController.get())
                if (who) window->SetTyping(who.get(), false);
        }
    };
    const Guard guard(*this, std::move(who));
    const double end = world().time() + double(seconds);
    const int hurried = hurries_;
    do {
        co_await eng::NextFrame();
    } while (world().time() + 1e-9 < end && hurries_ == hurried);
}

eng::Routine ChatManager::ShowMessageSegment(int segmentId, float firstMessageWaitTime) {
    // The catalogue stays alive for the whole run of the segment, whatever happens to the field.
    const std::shared_ptr<const MessageSo> so = messageSo;
    const MessageSegment* segment = so ? so->GetSegmentById(segmentId) : nullptr;
    if (!segment || segment->messageIdList.empty()) co_return;

    {
        // After a reply the contact is seen typing the answer; before a conversation's first
        // message there may be no entry yet to show it on.
        auto* window = ChatController.get();
        co_await TypingWait(firstMessageWaitTime,
                            window ? window->FindFriendObjectById(segment->FriendId) : nullptr);
    }
    auto* window = ChatController.get();
    if (!window) co_return;
    window->IfNewAddFriend(segment->FriendId);
    // A contact the catalogue lacks gets no entry: then the segment has nowhere to play.
    eng::Handle<FriendObject> entry = window->FindFriendObjectById(segment->FriendId);
    if (!entry) co_return;
    window->SwitchChatToFriend(entry.get());

    const MessageData* previous = so->GetMessageById(segment->messageIdList[0]);
    window->AddMessage(previous, entry.get());
    for (size_t i = 1; i < segment->messageIdList.size(); ++i) {
        const MessageData* message = so->GetMessageById(segment->messageIdList[i]);
        co_await TypingWait(
            TypingDelay(LengthOf(message), LengthOf(previous), RandomTypingFactor()), entry);
        window = ChatController.get();
        if (!window || !entry) co_return;
        window->AddMessage(message, entry.get());
        previous = message;
    }

    // The segment's own list, kept alive with the catalogue it belongs to.
    entry->replyDataList =
        std::shared_ptr<const std::vector<ChatReplyData>>(so, &segment->replyList);
    window->ShowReplysByFriend(entry.get());
    if (!OnMessageSegmentEnd.empty()) OnMessageSegmentEnd.Invoke(segmentId);
}

}  // namespace game
