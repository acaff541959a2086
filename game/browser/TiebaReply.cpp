/*
 * Puts a reply's avatar and text into the row's widgets, skipping a widget whose handle is empty.
 */
#include "game/browser/TiebaReply.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void TiebaReply::SetReply(const TiebaReplyData& data) {
    SetReply(data.avatar, data.replyText);
}

void TiebaReply::SetReply(const eng::SpritePtr& avatarSprite, const std::string& text) {
    if (auto* image = avatar.get()) image->sprite = avatarSprite;
    if (auto* label = replyText.get()) label->SetText(text);
}

// Filled before it is activated, so a reused row does not appear with its previous reply.
void TiebaReply::SetReplyThenActive(const TiebaReplyData& data) {
    SetReply(data);
    gameObject().SetActive(true);
}

}  // namespace game
