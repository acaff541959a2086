#pragma once
// The text of a message bubble: a rich-text label whose links look like links, blue and
// underlined. The text itself is left as authored (a link's hit test and the text's length
// see exactly the message); only the drawing differs.

#include <glm/glm.hpp>

#include "engine/ui/Label.hpp"

namespace game {

class ChatText : public eng::Label {
public:
    glm::vec4 linkColor{0.f, 0.f, 0.8f, 1.f};
    bool underlineLinks = true;

    void Populate(eng::DrawList& list, const eng::DrawContext& ctx) const override;
};

}  // namespace game
