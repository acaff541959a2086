#pragma once
// A rich-text label: markup (<br>, <color>, <size>, <link>) laid out in its rect with the
// shared font, drawn from the glyph atlas, and hit-testable for links.

#include <optional>
#include <string>

#include "engine/text/TextLayout.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextSource.hpp"

namespace eng {

class Camera;

class Label : public Graphic, public TextSource {
public:
    Label() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    // A new text is reported to the layouts (its preferred size may change). The settings below
    // are read by a layout too: code that changes them on a live layout marks it
    // (World::MarkLayoutDirty).
    void SetText(std::string text);
    std::string displayedText() const override { return text_; }
    // Length in UTF-16 units, markup included.
    int textLength() const;

    const Font* font = nullptr;  // nullptr: the default font
    float fontSize = 32.f;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wordWrap = true;
    float lineSpacing = 1.f;
    bool richText = true;
    bool ellipsis = false;  // a line too wide ends with "…" (see TextSettings)
    // How links look: glyphs of a link that have the label's own colour take `linkColor`
    // (alpha times the label's); `underlineLinks` draws a line under each link on each line.
    // The text itself stays as authored.
    std::optional<glm::vec4> linkColor;
    bool underlineLinks = false;

    // Laid out for the current text, settings and rect (cached between changes).
    const TextLayout& layout() const;
    // Whether the text holds a link (as layout().links would say), read from the markup alone:
    // cheap enough to ask of every label of a long list, most of which are never laid out.
    bool HasLinks() const;
    float preferredWidth() const;   // one line, no wrapping
    float preferredHeight() const;  // as wrapped in the current width

    // The link id under a world point, or "" when it is not on a link.
    std::string LinkAtWorldPoint(glm::vec3 world) const;
    std::string LinkAtScreenPoint(const Camera& camera, glm::vec2 screen) const;

    void Populate(DrawList& list, const DrawContext& ctx) const override;

private:
    TextSettings Settings() const;
    void Underline(DrawList& list, const DrawContext& ctx) const;

    std::string text_;
    mutable TextLayout layout_;
    mutable std::string layoutText_;
    mutable TextSettings layoutSettings_;
    mutable bool layoutValid_ = false;
    mutable std::optional<glm::vec4> layoutLinkColor_;
};

}  // namespace eng
