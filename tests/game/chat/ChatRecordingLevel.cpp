/*
 * Hands a clicked reply id to the optional hook and then stores it, and builds the template that
 * gives the level id 1.
 */
#include "tests/game/chat/ChatRecordingLevel.hpp"

#include "engine/core/GameObject.hpp"

namespace chattest {

void ChatRecordingLevel::OnChatReplyClick(int replyId) {
    // Calling an empty std::function throws, so the hook is tested first.
    if (onReply) onReply(replyId);
    replies.push_back(replyId);
}

eng::Template ChatRecordingLevel::MakeTemplate() {
    return eng::Template(
        "ChatLevel",
        [](eng::GameObject& root) { root.AddComponent<ChatRecordingLevel>().levelId = 1; }, false);
}

}  // namespace chattest
