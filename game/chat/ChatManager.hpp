#pragma once
// The chat playback service. For now only opens the chat window; the scripted conversations
// come with the chat window itself.

#include "engine/core/Component.hpp"

namespace game {

class ChatManager : public eng::Component {
public:
    // Placeholder: writes "chat window opens" to the log until the chat window exists.
    void ShowChat();
};

}  // namespace game
