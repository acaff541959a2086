#pragma once
// Builders of the chat window ("喵喵聊"): an old desktop messenger on a UI layer of its own,
// dragged by its title bar. On the left the contact list (avatar, name, last message); on the
// right the name of the contact on view, the conversation (bubbles of the contact on the left,
// the player's on the right, each beside its avatar) and the reply buttons under it.
//
// Window (900 x 660), measured from its top-left corner:
//   TitleBar     4,4    892 x 30   icon, title, DraggableUI
//   Contacts     8,42   250 x 610  caption "我的好友" and the contact list (scrolls)
//   NameBar      266,42 626 x 30   NowNameTmp
//   Conversation 266,74 626 x 396  MessageScroll: one message list per contact
//   Replies      266,476 626 x 176 ChatReplyListTransform: a column of reply buttons

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/chat/MessageSo.hpp"

namespace game {

class ChatController;
class ChatManager;

// Pictures of the chat window; any may be null (then the old desktop's palette is drawn).
struct ChatWindowSprites {
    eng::SpritePtr panel;     // the window's body (nine-sliced when it has borders)
    eng::SpritePtr titleBar;  // the title bar
    eng::SpritePtr button;    // reply buttons
    eng::SpritePtr icon;      // the small icon in the title bar (the chat's own icon)
};

struct ChatWindowParts {
    eng::GameObject* layer = nullptr;  // the window's UI layer
    ChatController* controller = nullptr;
    ChatManager* manager = nullptr;
};

class ChatLayout {
public:
    static constexpr float kWidth = 900.f;
    static constexpr float kHeight = 660.f;
    static constexpr float kBubbleMaxWidth = 420.f;
    static constexpr float kAvatarSize = 40.f;

    // The templates the window copies.
    static eng::Template FriendLabelTemplate();
    static eng::Template MessageListTemplate();
    static eng::Template MessageTemplate(bool isSend);
    static eng::Template ReplyTemplate(const ChatWindowSprites& sprites);

    // The window (hidden) with its chat manager, wired to each other and to `so`. The manager
    // goes on `managerHost` when given (the scene's services object), else on an object
    // "ChatManager" of its own.
    static ChatWindowParts BuildChatWindow(eng::World& world, const ChatWindowSprites& sprites,
                                           std::shared_ptr<const MessageSo> so,
                                           eng::GameObject* managerHost = nullptr,
                                           const std::string& title = "喵喵聊");
};

}  // namespace game
