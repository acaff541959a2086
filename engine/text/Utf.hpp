#pragma once
// UTF-8 helpers. Text in the game is UTF-8; lengths the game compares are counted in UTF-16
// units (a code point above U+FFFF counts 2), so those helpers live here too.
// Broken input never fails: every invalid byte sequence decodes to U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at byte `pos` and moves `pos` past it. Invalid, overlong,
// surrogate or truncated sequences give U+FFFD and skip at least one byte. `pos` must be < size.
char32_t Utf8Next(std::string_view utf8, size_t& pos);

// Whole string to code points.
std::u32string Utf8Decode(std::string_view utf8);

// Appends one code point; surrogates and values above U+10FFFF are written as U+FFFD.
void Utf8Append(std::string& out, char32_t cp);
std::string Utf8Encode(std::u32string_view text);

// Length in UTF-16 code units; each invalid byte sequence counts as one unit (U+FFFD).
size_t Utf16Length(std::string_view utf8);

}  // namespace eng
