#include "game/chat/ChatManager.hpp"

#include "engine/core/Log.hpp"

namespace game {

void ChatManager::ShowChat() {
    eng::Log::Info("chat window opens");
}

}  // namespace game
