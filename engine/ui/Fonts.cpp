#include "engine/ui/Fonts.hpp"

namespace eng {

namespace {
std::shared_ptr<Font>& DefaultFont() {
    static std::shared_ptr<Font> font;
    return font;
}
}  // namespace

const Font* Fonts::Default() {
    return DefaultFont().get();
}
void Fonts::SetDefault(std::shared_ptr<Font> font) {
    DefaultFont() = std::move(font);
}

bool Fonts::LoadDefault(const std::string& path) {
    auto f = Font::FromFile(path);
    if (!f) return false;
    DefaultFont() = std::move(f);
    return true;
}

GlyphAtlas& Fonts::Atlas() {
    // A strip as wide as an atlas page: the renderer keeps a copy of it at the top of every
    // page, so text draws with the pictures. The busiest screen (the final fight) fills about a
    // third of it, the whole of level 1 played through 86 rows; a full atlas is wiped and
    // refilled. Every row costs 8 KB on each page that carries the strip.
    static GlyphAtlas atlas(2048, 256);
    return atlas;
}

}  // namespace eng
