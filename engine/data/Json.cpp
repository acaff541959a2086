/*
 * Turns JSON text into a document tree and hands out typed values from it, recording what is wrong
 * as messages instead of throwing. A file goes through ReadJsonText, which checks its kind and
 * size, then through ParseJson, which builds the tree or reports the line and column. JsonField
 * then walks that tree: indexing moves to a child and extends the path without reporting, and the
 * getters check type and range and give the caller's fallback on failure. Fields hold plain
 * pointers into the tree, so the JsonFile must stay in place, unchanged, for as long as any field
 * made from it is used.
 */
#include "engine/data/Json.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/core/FileBytes.hpp"

namespace eng {

std::string Problems::Report() const {
    std::string out;
    for (const auto& p : list_)
        out += p + "\n";
    return out;
}

bool Problems::Contains(std::string_view fragment) const {
    for (const auto& p : list_)
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

namespace {

// Builds the document like nlohmann's own DOM reader, and keeps the place and the reason of the
// first error instead of throwing: syntax errors and numbers beyond a double's range alike.
struct PlaceKeepingSax : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    // Passing false turns off the base class's own throwing.
    explicit PlaceKeepingSax(nlohmann::json& root) : json_sax_dom_parser(root, false) {}
    // This hides the base's function rather than overriding a virtual one. It is still the one
    // called, because sax_parse is a template on the reader's type. Returning false ends the
    // parse.
    bool parse_error(size_t position, const std::string& token,
                     const nlohmann::detail::exception& ex) {
        failed = true;
        // 406 is the library's out_of_range id for a number too large for a double.
        overflow = ex.id == 406;
        // The reader stops after a number it cannot hold: name the place where it begins.
        bytes = overflow && position > token.size() ? position - token.size() + 1 : position;
        return false;
    }
    bool failed = false;
    bool overflow = false;
    size_t bytes = 0;
};

}  // namespace

JsonFile ParseJson(std::string_view text, const std::string& shownPath, Problems& problems) {
    JsonFile f;
    f.path = shownPath;
    PlaceKeepingSax sax(f.root);
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &sax) && !sax.failed;
    if (!parsed) {
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < sax.bytes && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        problems.Add(
            shownPath + ": not valid JSON at line " + std::to_string(line) + ", column " +
            std::to_string(col) +
            (sax.overflow ? " (a number beyond the range of any number the game reads)" : ""));
        // The reader may have built part of the tree before it stopped; callers get null rather
        // than half a document.
        f.root = nullptr;
        return f;
    }
    f.loaded = true;
    return f;
}

JsonFile LoadJsonFile(const std::string& fullPath, const std::string& shownPath,
                      Problems& problems) {
    std::optional<std::string> text = ReadJsonText(fullPath, shownPath, problems);
    if (!text) {
        // A refused file has `loaded` false and a null root, as after a syntax error, so callers
        // need only test ok().
        JsonFile f;
        f.path = shownPath;
        return f;
    }
    return ParseJson(*text, shownPath, problems);
}

std::optional<std::string> ReadJsonText(const std::string& fullPath, const std::string& shownPath,
                                        Problems& problems) {
    // Only regular files: a pipe or a device would block the game at start, a folder would
    // read as broken JSON.
    std::error_code ec;
    const auto status = std::filesystem::status(fullPath, ec);
    if (ec || !std::filesystem::exists(status)) {
        problems.Add(shownPath + ": cannot be read");
        return std::nullopt;
    }
    // Tested ahead of the regular-file check, which a folder would fail too, so that it gets its
    // own message.
    if (std::filesystem::is_directory(status)) {
        problems.Add(shownPath + ": is a folder, not a file");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        problems.Add(shownPath + ": is not a regular file (a pipe, a device or the like)");
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(fullPath, ec);
    // Exactly 1048576 bytes still passes. If the size cannot be measured the file is not refused
    // here, and the limit is applied to the read below.
    if (!ec && size > kMaxJsonFileBytes) {
        problems.Add(shownPath + ": is " + std::to_string(size) + " bytes, more than the " +
                     std::to_string(kMaxJsonFileBytes) + " a content file may have");
        return std::nullopt;
    }
    // Read one byte past the limit, so that a file that grew since it was measured is refused too.
    std::vector<uint8_t> raw;
    std::string why;
    if (!ReadFileBytes(fullPath, raw, why, kMaxJsonFileBytes)) {
        problems.Add(shownPath + ": cannot be read");
        return std::nullopt;
    }
    std::string bytes(raw.begin(), raw.end());
    if (bytes.size() > kMaxJsonFileBytes) {
        problems.Add(shownPath + ": is more than the " + std::to_string(kMaxJsonFileBytes) +
                     " bytes a content file may have");
        return std::nullopt;
    }
    return bytes;
}

void JsonField::Problem(std::string_view what) const {
    // Without a Problems list the message is dropped, and the getters still give their fallbacks.
    if (problems_) problems_->Add(file_ + ": " + path_ + ": " + std::string(what));
}

// Indexing a missing or non-object value gives another missing field with a longer path, so chains
// need no checks between steps. If "a" is absent, reading ["a"]["b"] as a text reports $.a.b.
JsonField JsonField::operator[](std::string_view key) const {
    std::string p = path_ + "." + std::string(key);
    if (!value_ || !value_->is_object()) return JsonField(nullptr, file_, p, problems_);
    auto it = value_->find(key);
    return JsonField(it == value_->end() ? nullptr : &*it, file_, p, problems_);
}

JsonField JsonField::operator[](size_t index) const {
    std::string p = path_ + "[" + std::to_string(index) + "]";
    if (!value_ || !value_->is_array() || index >= value_->size())
        return JsonField(nullptr, file_, p, problems_);
    return JsonField(&(*value_)[index], file_, p, problems_);
}

// A missing list is reported here, unlike in Keys. Elements are made through operator[], so each
// carries its own index in its path.
std::vector<JsonField> JsonField::Elements() const {
    std::vector<JsonField> out;
    if (!value_ || !value_->is_array()) {
        Problem(value_ ? "expected a list" : "missing (a list is required)");
        return out;
    }
    for (size_t i = 0; i < value_->size(); ++i)
        out.push_back((*this)[i]);
    return out;
}

// Gives an empty list, without a problem, for anything but an object. The names come in sorted
// order, not file order, because nlohmann::json keeps objects in a std::map.
std::vector<std::string> JsonField::Keys() const {
    std::vector<std::string> out;
    if (value_ && value_->is_object())
        for (auto it = value_->begin(); it != value_->end(); ++it)
            out.push_back(it.key());
    return out;
}

std::string JsonField::String(std::string fallback) const {
    // The pointer is null only for an absent member. An explicit JSON null gets past this test and
    // is reported as a wrong type.
    if (!value_) {
        Problem("missing (a text is required)");
        return fallback;
    }
    if (!value_->is_string()) {
        Problem("expected a text");
        return fallback;
    }
    return value_->get<std::string>();
}

int JsonField::Int(int fallback) const {
    return IntValue().value_or(fallback);
}

std::optional<int> JsonField::IntValue() const {
    if (!value_) {
        Problem("missing (a whole number is required)");
        return std::nullopt;
    }
    // Goes by how the number was parsed: 3 is accepted, while 3.0 is stored as a floating-point
    // number and refused.
    if (!value_->is_number_integer()) {
        Problem("expected a whole number");
        return std::nullopt;
    }
    // Unsigned first: 2^64 - 1 read as a signed number would pass for -1.
    if (value_->is_number_unsigned()
            ? value_->get<uint64_t>() > uint64_t(INT32_MAX)
            : (value_->get<int64_t>() < INT32_MIN || value_->get<int64_t>() > INT32_MAX)) {
        Problem("number " + value_->dump() + " out of range (whole numbers go from " +
                std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX) + ")");
        return std::nullopt;
    }
    // The range check above guarantees that neither conversion changes the value.
    return static_cast<int>(value_->get<int64_t>());
}

// Both bounds are allowed. The fallback is returned as given, without being checked against them.
int JsonField::IntIn(int min, int max, int fallback) const {
    const auto v = IntValue();
    if (!v) return fallback;
    if (*v < min || *v > max) {
        Problem("number " + std::to_string(*v) + " out of range (" + std::to_string(min) + " to " +
                std::to_string(max) + ")");
        return fallback;
    }
    return *v;
}

float JsonField::Float(float fallback) const {
    // The limits are the largest finite floats, so 1e39 is a reported problem and not an infinity.
    return FloatIn(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), fallback);
}

namespace {

std::string Shown(double v) {
    char buf[32];
    // %g keeps six significant digits, so a float bound such as 0.1f shows as 0.1. A value just
    // past a bound can look equal to it: 1.0000001 shows as 1.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

float JsonField::FloatIn(float min, float max, float fallback) const {
    if (!value_) {
        Problem("missing (a number is required)");
        return fallback;
    }
    if (!value_->is_number()) {
        Problem("expected a number");
        return fallback;
    }
    // Compared as a double, so that nothing beyond a float's range is ever converted to one.
    const double v = value_->get<double>();
    // Written as a negated "inside" test so that NaN, which fails every comparison, would be
    // refused too.
    if (!(v >= double(min) && v <= double(max))) {
        Problem("number " + Shown(v) + " out of range (" + Shown(min) + " to " + Shown(max) + ")");
        return fallback;
    }
    return static_cast<float>(v);
}

bool JsonField::Bool(bool fallback) const {
    if (!value_) {
        Problem("missing (true or false is required)");
        return fallback;
    }
    if (!value_->is_boolean()) {
        Problem("expected true or false");
        return fallback;
    }
    return value_->get<bool>();
}

std::string JsonField::OptString(std::string fallback) const {
    // exists() is false for an explicit null as well as for an absent member, so both give the
    // fallback silently. Anything else goes to the required getter, which reports a wrong type.
    // The other Opt getters work the same way.
    return exists() ? String(fallback) : fallback;
}
int JsonField::OptInt(int fallback) const {
    return exists() ? Int(fallback) : fallback;
}
float JsonField::OptFloat(float fallback) const {
    return exists() ? Float(fallback) : fallback;
}
int JsonField::OptIntIn(int min, int max, int fallback) const {
    return exists() ? IntIn(min, max, fallback) : fallback;
}
float JsonField::OptFloatIn(float min, float max, float fallback) const {
    return exists() ? FloatIn(min, max, fallback) : fallback;
}
bool JsonField::OptBool(bool fallback) const {
    return exists() ? Bool(fallback) : fallback;
}

// Returns the position in `names`, so their order must match the values the caller maps them to.
// Text must match exactly, including case.
int JsonField::Enum(const std::vector<std::string>& names, int fallback) const {
    auto allowed = [&] {
        std::string s;
        for (size_t i = 0; i < names.size(); ++i)
            s += (i ? ", " : "") + names[i];
        return s;
    };
    if (value_ && value_->is_string()) {
        auto v = value_->get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == v) return static_cast<int>(i);
        Problem("unknown value \"" + v + "\" (allowed: " + allowed() + ")");
        return fallback;
    }
    if (value_ && value_->is_number_integer()) {
        // An unsigned value is compared in its own type before it is read as signed. With three
        // names, 2 is accepted, while 3 and -1 are reported.
        const bool small = !value_->is_number_unsigned() || value_->get<uint64_t>() < names.size();
        const auto v = value_->get<int64_t>();
        if (small && v >= 0 && v < static_cast<int64_t>(names.size())) return static_cast<int>(v);
        Problem("value " + value_->dump() + " out of range (allowed: " + allowed() + ")");
        return fallback;
    }
    Problem(value_ ? "expected one of: " + allowed() : "missing (one of: " + allowed() + ")");
    return fallback;
}

// Gives four components, red, green, blue and alpha, with alpha 1 when it is not written. The
// fallback is returned as it is.
std::vector<float> JsonField::Color(std::vector<float> fallback) const {
    if (!value_) {
        Problem("missing (a colour is required)");
        return fallback;
    }
    if (value_->is_string()) {
        auto s = value_->get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            std::vector<float> c{0, 0, 0, 1};
            bool good = true;
            // Each step reads two digits after the '#': i = 0, 2, 4 fill components 0, 1, 2, and i
            // = 6 fills alpha in the nine-character form. "#FF8000" gives 1, 128/255 (about
            // 0.502), 0 and 1.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hex(s[i + 1]), lo = i + 2 < s.size() ? hex(s[i + 2]) : -1;
                if (hi < 0 || lo < 0)
                    good = false;
                else
                    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            if (good) return c;
        }
        Problem("colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA");
        return fallback;
    }
    if (value_->is_array() && (value_->size() == 3 || value_->size() == 4)) {
        std::vector<float> c{0, 0, 0, 1};
        for (size_t i = 0; i < value_->size(); ++i) {
            const auto& v = (*value_)[i];
            // One bad component rejects the whole colour, so no mix of authored and fallback
            // values comes out. [255, 0, 0] is refused, since components are fractions.
            if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0)) {
                Problem("colour components must be numbers from 0 to 1");
                return fallback;
            }
            c[i] = v.get<float>();
        }
        return c;
    }
    Problem("expected a colour (#RRGGBB or [r, g, b, a])");
    return fallback;
}

// `field` serves only to name the place in messages; the path checked is `rel`. It is judged as
// text, without looking at the disk, and comes back with its spelling unchanged.
std::optional<std::string> ContentRelativePath(const JsonField& field, std::string_view rel) {
    std::string p(rel);
    if (p.empty()) {
        field.Problem("empty path");
        return std::nullopt;
    }
    if (p[0] == '/' || p.find('\\') != std::string::npos || p.find(':') != std::string::npos) {
        field.Problem("path \"" + p + "\" must be relative to the content folder");
        return std::nullopt;
    }
    // Walk the segments: ".." may never climb above the content folder.
    int depth = 0;
    size_t start = 0;
    // `<=` lets a trailing slash through: for "a/" the last start equals the size, the segment is
    // empty, and the loop breaks.
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        std::string seg =
            p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg == "..") {
            // The depth is tested at each step, not just at the end. "a/../b" goes 1, 0, 1 and
            // passes; "a/../../b" reaches -1 and is refused, although a later segment would raise
            // it again.
            if (--depth < 0) {
                field.Problem("path \"" + p + "\" leaves the content folder");
                return std::nullopt;
            }
        } else if (!seg.empty() && seg != ".") {
            // Empty segments and "." do not add depth; otherwise "a//../../b" would count one
            // level too many and pass.
            ++depth;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return p;
}

}  // namespace eng
