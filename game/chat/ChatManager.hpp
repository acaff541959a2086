#pragma once
// Plays the chat script: levels start segments by id; a segment's messages arrive one by one
// with typing delays that grow with the texts' lengths, then its reply choices are offered and
// the segment-end handlers are told its id. Choosing a reply posts it and plays the segment
// that answers it. Routines run on this object, so they outlive the level that started them.

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "game/chat/MessageDelegate.hpp"
#include "game/chat/MessageSo.hpp"

namespace game {

class ChatController;
class FriendObject;

class ChatManager : public eng::Component {
public:
    eng::Handle<game::ChatController> ChatController;
    std::shared_ptr<const MessageSo> messageSo;
    // Told the id of every segment that has played out, in the order handlers were added.
    eng::Event<int> OnMessageSegmentEnd;

    // Bounds of the random factor of every typing delay (both reachable).
    static constexpr float kMinTypingFactor = 0.7f;
    static constexpr float kMaxTypingFactor = 1.3f;

    void ShowChat();
    // Starts playing a segment; returns at once.
    void StartShowMessageSegment(int segmentId);
    void StartShowMessageSegment(int segmentId, float firstMessageWaitTime);
    // The player chose a reply of `friendObject`: its message is posted now and segment
    // `segmentId` answers it after a typing delay.
    void AfterReplyClick(int segmentId, int messageId, FriendObject* friendObject);
    void LoadData() {}

    void AddOnMessageSegmentEnd(MessageDelegate handler) { OnMessageSegmentEnd.Add(handler); }
    void RemoveOnMessageSegmentEnd(const MessageDelegate& handler) {
        OnMessageSegmentEnd.Remove(handler);
    }

    // The typing delay before a message of `length` that follows one of `previousLength`
    // (UTF-16 units), for a random factor `r`.
    static float TypingDelay(int length, int previousLength, float r);
    // A click or tap in the conversation: the typing delay under way (if any) ends at once. The
    // messages still come one by one in their order, and the replies after the last one.
    void Hurry();
    bool Typing() const { return typingWaits_ > 0; }
    // The delay before the first message of an answering segment.
    static float ReplyAnswerDelay(int firstLength, int replyLength, float r);

protected:
    void Awake() override;

private:
    // Waits `seconds` unless hurried, with `who` shown typing meanwhile (when given).
    eng::Routine TypingWait(float seconds, eng::Handle<FriendObject> who);
    int hurries_ = 0;      // Hurry calls that ended a wait
    int typingWaits_ = 0;  // waits under way
    eng::Routine ShowMessageSegment(int segmentId, float firstMessageWaitTime);
    float RandomTypingFactor();
};

}  // namespace game
