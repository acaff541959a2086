#pragma once
// Pictures of the browser's own look; any of them may be null (the part is then drawn as plain
// rectangles in the old desktop's palette).

#include "engine/ui/Sprite.hpp"

namespace game {

struct BrowserSprites {
    eng::SpritePtr windowIcon;     // in the title bar
    eng::SpritePtr closeButton;    // at the title bar's right end
    eng::SpritePtr tab;            // one tab; see-through outside its outline
    eng::SpritePtr forumBanner;    // the forum page's header
    eng::SpritePtr siteBanner;     // the download site's header
    eng::SpritePtr articleBanner;  // the header of a page of text
};

}  // namespace game
