/*
 * Converts between UTF-8 bytes and code points, with one decoder and one encoder that the
 * whole-string functions loop over. Decoding and UTF-16 counting both step a byte position through
 * Utf8Next, so they agree on how broken input is split up. No state is kept between calls.
 */
#include "engine/text/Utf.hpp"

namespace eng {

char32_t Utf8Next(std::string_view s, size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // Smallest value that needs this many bytes. C1 81 gathers to 0x41, which is below 0x80, so it
    // is refused as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;  // stray continuation byte or 0xF8..0xFF
        return kReplacementChar;
    }
    for (int k = 1; k <= extra; ++k) {
        // The byte that breaks the sequence is not consumed: in E2 82 41 the loop stops at k = 2,
        // `pos` lands on 41 and the next call returns 'A'.
        if (pos + k >= s.size() || (static_cast<unsigned char>(s[pos + k]) & 0xC0) != 0x80) {
            pos += k;  // the valid prefix becomes one replacement character
            return kReplacementChar;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[pos + k]) & 0x3F);
    }
    pos += extra + 1;
    // `pos` is already past the complete sequence here, so the surrogate ED A0 80 costs one
    // replacement character, not three.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementChar;
    return cp;
}

std::u32string Utf8Decode(std::string_view utf8) {
    std::u32string out;
    // Each step consumes at least one byte, so the byte count is an upper bound.
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();)
        out.push_back(Utf8Next(utf8, pos));
    return out;
}

void Utf8Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text)
        Utf8Append(out, cp);
    return out;
}

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t pos = 0; pos < utf8.size();)
        units += Utf8Next(utf8, pos) > 0xFFFF ? 2 : 1;
    return units;
}

}  // namespace eng
