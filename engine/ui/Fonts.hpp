#pragma once
// The fonts labels draw with and the one glyph atlas they share. The game loads its font at
// start; tests load Debian's CJK font.

#include <memory>
#include <string>

#include "engine/text/Font.hpp"
#include "engine/text/GlyphAtlas.hpp"

namespace eng {

class Fonts {
public:
    // The font a label uses when it names none; nullptr until one is loaded.
    static const Font* Default();
    static void SetDefault(std::shared_ptr<Font> font);
    // Loads a font file as the default; false (and a log line naming the file) on failure.
    static bool LoadDefault(const std::string& path);
    static GlyphAtlas& Atlas();
};

}  // namespace eng
