#pragma once
// The CJK font every text test uses (Debian's fonts-wqy-microhei), loaded once.

#include "engine/text/Font.hpp"

namespace eng::test {

inline constexpr const char* kTestFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

inline const Font* TestFont() {
    static const std::unique_ptr<Font> font = Font::FromFile(kTestFontPath);
    return font.get();
}

}  // namespace eng::test
