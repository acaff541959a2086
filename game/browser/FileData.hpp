#pragma once
// One downloadable file of the download site.

#include <string>

#include "engine/ui/Sprite.hpp"

namespace game {

struct FileData {
    int fileId = 0;  // levels ask for downloads by this id
    eng::SpritePtr fileSprite;
    std::string fileName;
    std::string fileSize;  // shown as it is
};

}  // namespace game
