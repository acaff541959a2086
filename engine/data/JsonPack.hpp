#pragma once
// Parsed JSON documents kept together in one binary file, so a program can skip parsing the
// text of files it was built with. Each document is filed under a key (its path) with the
// size and hash of the text it was parsed from: a document is given out only for exactly
// that text, so a file edited after the pack was made is read from its text again.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class JsonPack {
public:
    // Files `value` (parsed from `text`) under `key`, replacing what was there.
    void Add(const std::string& key, std::string_view text, nlohmann::json value);
    // The document filed under `key` if it was parsed from `text`; else null.
    const nlohmann::json* Find(const std::string& key, std::string_view text) const;
    size_t size() const { return entries_.size(); }
    // Every key, in order, and the document filed under one whatever text it came from.
    std::vector<std::string> Keys() const;
    const nlohmann::json* Document(const std::string& key) const;

    std::vector<uint8_t> Encode() const;
    // Nothing, with the reason in `error`, for bytes that are not a pack of this version.
    static std::optional<JsonPack> Decode(const std::vector<uint8_t>& bytes, std::string& error);
    // The file at `path` decoded; nothing (and `error`) when it is missing or damaged.
    static std::optional<JsonPack> ReadFile(const std::string& path, std::string& error);
    // Writes Encode() to `path`; false with `error` on failure.
    bool WriteFile(const std::string& path, std::string& error) const;

    // 64-bit FNV-1a of `text`: what ties a document to the text it came from.
    static uint64_t Hash(std::string_view text);

private:
    struct Entry {
        uint64_t size = 0;
        uint64_t hash = 0;
        nlohmann::json value;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace eng
