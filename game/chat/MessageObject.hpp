#pragma once
// One message bubble: avatar, the message's rich text, and the message it shows. A click on a
// link in the text reports the link's id to the current level; a click beside links does
// nothing.

#include <memory>
#include <string>

#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/chat/MessageData.hpp"

namespace game {

class BubbleFitter;

class MessageObject : public eng::Component, public eng::PointerClickHandler {
public:
    bool IsSend = false;  // not read: the bubble's side comes from its template
    int messageId = 0;    // not read: messageData holds the message
    eng::Handle<eng::Image> avatarImage;
    eng::Handle<eng::Label> text;
    eng::Handle<BubbleFitter> fitter;  // widens the bubble to a new text
    std::shared_ptr<const MessageData> messageData;

    void SetText(const std::string& str);
    void SetAvatar(const eng::SpritePtr& sprite);
    void SetData(std::shared_ptr<const MessageData> data);
    void ShowMessage();
    // The id of the link under a screen point, or "" (for the hit test and for tests). A
    // retired bubble has no links.
    std::string LinkAt(glm::vec2 screen) const;
    // The links of a level that is gone: drawn and answered as plain text from now on.
    void RetireLinks();
    bool HasLiveLinks() const;

    void OnPointerClick(eng::PointerEventData& e) override;

private:
    bool retired_ = false;
};

}  // namespace game
