/*
 * Turns label text into a flat list of characters, each carrying the colour, size and link in
 * force where it stands. Parse walks the bytes from front to back and offers whatever lies between
 * '<' and '>' to ApplyTag, which changes the stacks in State, appends a line break, or refuses.
 * Stamp copies the top of each stack into every character as it is added. The value parsers reject
 * input they cannot read completely, and that refusal travels back to Parse, which then emits the
 * '<' as an ordinary character.
 */
#include "engine/text/RichText.hpp"

#include "engine/text/Utf.hpp"

namespace eng {
namespace {

// ASCII only and independent of the locale, so the bytes of multi-byte UTF-8 characters pass
// through unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Removes one pair of matching quotes; returns false for an unmatched quote.
bool Unquote(std::string_view& s) {
    if (s.empty() || (s.front() != '"' && s.front() != '\'')) {
        // An unquoted value may not contain a quote anywhere, so red" is refused.
        return s.find('"') == std::string_view::npos && s.find('\'') == std::string_view::npos;
    }
    // A lone quote is its own front and back; without the length test, size() - 2 would wrap
    // around.
    if (s.size() < 2 || s.back() != s.front()) return false;
    s = s.substr(1, s.size() - 2);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

// Names are looked up only when there is no '#', so a bare FF0000 is refused. Example: orange,
// 0xFFA500, splits into 255, 165, 0 and gives about (1, 0.647, 0, 1).
std::optional<glm::vec4> ParseColor(std::string_view v) {
    if (!Unquote(v) || v.empty()) return std::nullopt;
    if (v.front() != '#') {
        for (const auto& named : kNamedColors) {
            if (EqualsIgnoreCase(v, named.name)) {
                return glm::vec4(((named.rgb >> 16) & 0xFF) / 255.0f,
                                 ((named.rgb >> 8) & 0xFF) / 255.0f, (named.rgb & 0xFF) / 255.0f,
                                 1.0f);
            }
        }
        return std::nullopt;
    }
    v.remove_prefix(1);
    int digits[8];
    for (size_t i = 0; i < v.size(); ++i) {
        // The index test comes first so that a ninth digit is refused before it is written past
        // the array.
        if (i >= 8 || (digits[i] = HexDigit(v[i])) < 0) return std::nullopt;
    }
    // Alpha stays 1 when only three or six digits are given.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (v.size() == 3 || v.size() == 4) {  // #RGB, #RGBA: each digit doubled
        for (size_t i = 0; i < v.size(); ++i)
            c[i] = digits[i] * 17 / 255.0f;
    } else if (v.size() == 6 || v.size() == 8) {
        for (size_t i = 0; i < v.size() / 2; ++i) {
            // Two digits form one byte: "80" is 8 * 16 + 0 = 128, about 0.502.
            c[i] = (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        }
    } else {
        return std::nullopt;
    }
    return glm::vec4(c[0], c[1], c[2], c[3]);
}

// A plain non-negative decimal number ("150", "1.5"); locale-free.
std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    double value = 0.0;
    double scale = 1.0;
    bool dot = false;
    bool anyDigit = false;
    for (char c : s) {
        // A second dot fails this test and the digit test, so it is refused like a sign, a space
        // or an exponent.
        if (c == '.' && !dot) {
            dot = true;
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (dot) {
                scale /= 10.0;
                value += (c - '0') * scale;
            } else {
                value = value * 10.0 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone "." and huge values, which also keeps the cast to float in range.
    if (!anyDigit || value > 1e6) return std::nullopt;
    return static_cast<float>(value);
}

// Holds one of two forms: "150%" gives scale 1.5 and pixels 0, while "40" or "40px" gives pixels
// 40. Pixels above zero win.
struct SizeValue {
    float scale = 1.0f;
    float pixels = 0.0f;
};

std::optional<SizeValue> ParseSize(std::string_view v) {
    if (!Unquote(v)) return std::nullopt;
    v = Trim(v);
    SizeValue out;
    if (!v.empty() && v.back() == '%') {
        // No trim happens after the sign is cut off, so "150 %" is refused.
        auto n = ParseNumber(v.substr(0, v.size() - 1));
        if (!n || *n <= 0.0f) return std::nullopt;
        out.scale = *n / 100.0f;
    } else {
        if (v.size() > 2 && EqualsIgnoreCase(v.substr(v.size() - 2), "px")) {
            v.remove_suffix(2);
        }
        auto n = ParseNumber(v);
        if (!n || *n <= 0.0f) return std::nullopt;
        out.pixels = *n;
    }
    return out;
}

// Markup state while walking the text.
struct State {
    // The stacks are independent, so tags may overlap without nesting properly, and an unclosed
    // tag lasts to the end of the text.
    std::vector<glm::vec4> colors;
    std::vector<SizeValue> sizes;
    std::vector<int> links;
};

// Gives `c` the colour, size and link in force.
void Stamp(RichChar& c, const State& st) {
    if (!st.colors.empty()) c.color = st.colors.back();
    // Only the innermost size counts; scales do not multiply. 50% inside 150% gives 0.5 of the
    // label size, not 0.75.
    if (!st.sizes.empty()) {
        c.sizeScale = st.sizes.back().scale;
        c.sizePixels = st.sizes.back().pixels;
    }
    if (!st.links.empty()) c.link = st.links.back();
}

// Applies the tag whose content (between '<' and '>') is `tag`; false if it is not a valid tag.
bool ApplyTag(std::string_view tag, State& st, RichText& out, uint32_t offset) {
    // State and output change only on paths that return true, so a refused tag leaves no trace.
    tag = Trim(tag);
    if (tag.empty()) return false;
    if (tag.front() == '/') {
        std::string_view name = Trim(tag.substr(1));
        if (EqualsIgnoreCase(name, "color") && !st.colors.empty()) {
            st.colors.pop_back();
            return true;
        }
        if (EqualsIgnoreCase(name, "size") && !st.sizes.empty()) {
            st.sizes.pop_back();
            return true;
        }
        if (EqualsIgnoreCase(name, "link") && !st.links.empty()) {
            st.links.pop_back();
            return true;
        }
        return false;
    }
    if (EqualsIgnoreCase(tag, "br") || EqualsIgnoreCase(tag, "br/") ||
        (tag.back() == '/' && EqualsIgnoreCase(Trim(tag.substr(0, tag.size() - 1)), "br"))) {
        RichChar c;
        c.cp = '\n';
        c.lineBreak = true;
        c.sourceOffset = offset;
        Stamp(c, st);
        out.chars.push_back(c);
        return true;
    }
    // Splits at the first '=', so a link id may itself contain one.
    const size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = Trim(tag.substr(0, eq));
    const std::string_view value = Trim(tag.substr(eq + 1));
    if (EqualsIgnoreCase(name, "color")) {
        auto color = ParseColor(value);
        if (!color) return false;
        st.colors.push_back(*color);
        return true;
    }
    if (EqualsIgnoreCase(name, "size")) {
        auto size = ParseSize(value);
        if (!size) return false;
        st.sizes.push_back(*size);
        return true;
    }
    if (EqualsIgnoreCase(name, "link")) {
        std::string_view id = value;
        if (!Unquote(id) || id.empty()) return false;
        // The index is taken before the append, so it names the new entry. Entries stay after the
        // link closes, which keeps the indices in earlier characters valid.
        st.links.push_back(static_cast<int>(out.links.size()));
        out.links.emplace_back(id);
        return true;
    }
    return false;
}

}  // namespace

RichText RichText::Parse(std::string_view text, bool markup) {
    RichText out;
    out.chars.reserve(text.size());
    State st;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        if (markup && text[pos] == '<') {
            // A tag runs to the next '>' with no '<' or newline inside.
            const size_t close = text.find_first_of("<>\n", pos + 1);
            // Meeting another '<' first makes this one literal: in "a < b<br>" the break still
            // works.
            if (close != std::string_view::npos && text[close] == '>' &&
                ApplyTag(text.substr(pos + 1, close - pos - 1), st, out,
                         static_cast<uint32_t>(pos))) {
                pos = close + 1;
                continue;
            }
        }
        RichChar c;
        c.sourceOffset = static_cast<uint32_t>(start);
        c.cp = Utf8Next(text, pos);
        if (c.cp == '\r' || c.cp == '\n') {
            // "\r\n" becomes a single break whose offset is that of the '\r'.
            if (c.cp == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
            c.cp = '\n';
            c.lineBreak = true;
        }
        Stamp(c, st);
        out.chars.push_back(c);
    }
    return out;
}

std::string RichText::StripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Binding to a member of the temporary keeps the whole parsed result alive for the loop.
    // Refused tags are still in it, so they appear in the output.
    for (const RichChar& c : Parse(text).chars)
        Utf8Append(out, c.cp);
    return out;
}

const std::string& RichText::LinkId(const RichChar& c) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    if (c.link < 0 || c.link >= static_cast<int>(links.size())) return kNone;
    return links[c.link];
}

}  // namespace eng
