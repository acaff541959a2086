#pragma once
// One reply row of the forum page: an avatar and a text.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/browser/TiebaReplyData.hpp"

namespace game {

class TiebaReply : public eng::Component {
public:
    eng::Handle<eng::Image> avatar;
    eng::Handle<eng::Label> replyText;

    void SetReply(const TiebaReplyData& data);
    void SetReply(const eng::SpritePtr& avatarSprite, const std::string& text);
    void SetReplyThenActive(const TiebaReplyData& data);
};

}  // namespace game
