#pragma once
// Rich-text markup used by every label in the game:
//   <br>                          line break (a plain '\n', "\r\n" or '\r' breaks too)
//   <color=#RRGGBB> ... </color>  also #RGB, #RGBA, #RRGGBBAA and a few colour names; nestable
//   <size=150%> ... </size>       percent of the label's font size; <size=40> is 40 pixels
//   <link="id"> ... </link>       also <link=id>; marks a clickable span
// Tag names are case-insensitive. A tag that is unknown, malformed or closes nothing is kept
// as literal text, so mistakes in content stay visible instead of silently vanishing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace eng {

// One visible character (or a line break) with the markup state in force at that point.
struct RichChar {
    char32_t cp = 0;
    bool lineBreak = false;          // <br> or a newline; cp is then '\n'
    std::optional<glm::vec4> color;  // innermost <color>, 0..1 RGBA; none = label colour
    float sizeScale = 1.0f;          // multiple of the label's font size (from <size=N%>)
    float sizePixels = 0.0f;         // > 0: absolute pixel size (from <size=N>), wins
    int link = -1;                   // index into RichText::links, -1 outside links
    uint32_t sourceOffset = 0;       // byte offset of the character in the source text

    // Pixel size of this character in a label whose font size is `labelSize`.
    float PixelSize(float labelSize) const {
        return sizePixels > 0.0f ? sizePixels : labelSize * sizeScale;
    }
};

struct RichText {
    std::vector<RichChar> chars;
    std::vector<std::string> links;  // one entry per <link> occurrence, in source order

    // Parses `text`. With `markup` false every character is literal (newlines still break).
    static RichText Parse(std::string_view text, bool markup = true);
    // The visible text: tags removed, breaks as '\n'.
    static std::string StripMarkup(std::string_view text);
    // Id of the link that `c` belongs to, or an empty string.
    const std::string& LinkId(const RichChar& c) const;
};

}  // namespace eng
