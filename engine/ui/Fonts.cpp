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
    // sixth of it; a full atlas is wiped and refilled.
    static GlyphAtlas atlas(2048, 512);
    return atlas;
}

}  // namespace eng
