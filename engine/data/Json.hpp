#pragma once
// Reading authored JSON with every problem reported: a Problems list collects messages that
// name the file and the JSON path ("content/apps.json: $.apps[2].AppName: expected a string"),
// and a JsonField reads values through a path without ever throwing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Problems {
public:
    void Add(std::string message) { list_.push_back(std::move(message)); }
    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.size(); }
    const std::vector<std::string>& list() const { return list_; }
    // Every problem on its own line.
    std::string Report() const;
    bool Contains(std::string_view fragment) const;

private:
    std::vector<std::string> list_;
};

// A parsed file. On a syntax error `ok()` is false and the problem (with line and column) is
// in `problems`.
struct JsonFile {
    std::string path;  // as shown in messages
    nlohmann::json root;
    bool ok() const { return loaded; }
    bool loaded = false;
};
// Content files are small; anything larger is refused before it is read.
inline constexpr size_t kMaxJsonFileBytes = size_t(1) << 20;
// Reads a regular file of at most kMaxJsonFileBytes; a folder, pipe, device or larger file is a
// problem named after `shownPath`.
JsonFile LoadJsonFile(const std::string& fullPath, const std::string& shownPath,
                      Problems& problems);
JsonFile ParseJson(std::string_view text, const std::string& shownPath, Problems& problems);
// The text LoadJsonFile parses, with the same checks; nothing (and the problem) when refused.
std::optional<std::string> ReadJsonText(const std::string& fullPath, const std::string& shownPath,
                                        Problems& problems);

// A position inside a JSON document: reads values and records what is wrong with them.
class JsonField {
public:
    JsonField(const nlohmann::json* value, std::string file, std::string path, Problems* problems)
        : value_(value), file_(std::move(file)), path_(std::move(path)), problems_(problems) {}
    static JsonField Root(const JsonFile& f, Problems& p) {
        return JsonField(&f.root, f.path, "$", &p);
    }

    const std::string& path() const { return path_; }
    bool exists() const { return value_ != nullptr && !value_->is_null(); }
    const nlohmann::json* raw() const { return value_; }

    // Member and element access; a missing member reads as null (each getter reports it).
    JsonField operator[](std::string_view key) const;
    JsonField operator[](size_t index) const;
    // Elements of an array (reporting when it is not one).
    std::vector<JsonField> Elements() const;
    std::vector<std::string> Keys() const;

    // Required values: a wrong or missing value reports a problem and gives `fallback`.
    std::string String(std::string fallback = {}) const;
    int Int(int fallback = 0) const;
    float Float(float fallback = 0.f) const;
    bool Bool(bool fallback = false) const;
    // The whole number, or nothing (and a problem) when it is missing, not one or beyond int.
    std::optional<int> IntValue() const;
    // Numbers that must lie in [min, max]; outside it is a problem and gives `fallback`.
    int IntIn(int min, int max, int fallback) const;
    float FloatIn(float min, float max, float fallback) const;
    // Optional values: missing gives `fallback` silently; a wrong type is still a problem.
    std::string OptString(std::string fallback) const;
    int OptInt(int fallback) const;
    float OptFloat(float fallback) const;
    bool OptBool(bool fallback) const;
    int OptIntIn(int min, int max, int fallback) const;
    float OptFloatIn(float min, float max, float fallback) const;
    // An enumeration given as one of `names` (or its index); reports the allowed names.
    int Enum(const std::vector<std::string>& names, int fallback = 0) const;
    // "#RRGGBB" / "#RRGGBBAA" or [r, g, b, a] with floats 0..1.
    std::vector<float> Color(std::vector<float> fallback = {1, 1, 1, 1}) const;

    void Problem(std::string_view what) const;

private:
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
    Problems* problems_;
};

// A path authored in content, relative to the content folder: refused (with a problem) when
// absolute or when it would leave the folder.
std::optional<std::string> ContentRelativePath(const JsonField& field, std::string_view rel);

}  // namespace eng
