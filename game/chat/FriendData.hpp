#pragma once
// One contact of the chat script.

#include <string>

#include "engine/ui/Sprite.hpp"

namespace game {

struct FriendData {
    int FriendId = -1;
    eng::SpritePtr AvatarSprite;
    std::string Name = "未取名";
};

}  // namespace game
