#pragma once
// The text of a message bubble: a rich-text label whose links look like links, blue and
// underlined. The text itself is left as authored (a link's hit test and the text's length
// see exactly the message); only the drawing differs.

#include "engine/ui/Label.hpp"

namespace game {

class ChatText : public eng::Label {
public:
    ChatText() {
        linkColor = glm::vec4(0.f, 0.f, 0.8f, 1.f);
        underlineLinks = true;
    }
};

}  // namespace game
