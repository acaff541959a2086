/*
 * Turns a map of parsed JSON documents into CBOR bytes and back, and answers a lookup only when
 * the caller's text matches the text recorded with the document. Add stores the size, hash and
 * value that Find later compares. Encode wraps all entries under a format mark and WriteFile
 * stores the bytes; ReadFile loads them and hands them to Decode, which checks the mark and each
 * entry before it rebuilds the map.
 */
#include "engine/data/JsonPack.hpp"

#include <filesystem>

#include "engine/core/FileBytes.hpp"

namespace eng {

namespace {

// Written into every pack: a pack of another layout is refused, never misread.
constexpr const char* kFormat = "laoyeji json pack 1";

}  // namespace

uint64_t JsonPack::Hash(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    // Taking each byte as unsigned keeps bytes above 127 from being sign-extended where char is
    // signed, so a pack made on one platform matches on another. The product wraps modulo 2^64.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void JsonPack::Add(const std::string& key, std::string_view text, nlohmann::json value) {
    entries_[key] = Entry{text.size(), Hash(text), std::move(value)};
}

const nlohmann::json* JsonPack::Find(const std::string& key, std::string_view text) const {
    auto it = entries_.find(key);
    // The cheap size test comes first, so text of another length is turned down without being
    // hashed.
    if (it == entries_.end() || it->second.size != text.size() || it->second.hash != Hash(text))
        return nullptr;
    // Points into the map: adding other keys leaves it valid, but adding this key again changes
    // the document behind it.
    return &it->second.value;
}

std::vector<std::string> JsonPack::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, e] : entries_)
        keys.push_back(key);
    return keys;
}

const nlohmann::json* JsonPack::Document(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.value;
}

std::vector<uint8_t> JsonPack::Encode() const {
    nlohmann::json files = nlohmann::json::object();
    for (const auto& [key, e] : entries_)
        files[key] = {{"size", e.size}, {"hash", e.hash}, {"value", e.value}};
    return nlohmann::json::to_cbor(nlohmann::json{{"format", kFormat}, {"files", files}});
}

std::optional<JsonPack> JsonPack::Decode(const std::vector<uint8_t>& bytes, std::string& error) {
    // Strict mode refuses trailing bytes, and with exceptions off a parse failure yields a
    // discarded value, tested next.
    nlohmann::json root = nlohmann::json::from_cbor(bytes, true, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a pack (unreadable)";
        return std::nullopt;
    }
    auto format = root.find("format");
    if (format == root.end() || !format->is_string() || *format != kFormat) {
        error = std::string("not a pack of the layout \"") + kFormat + "\"";
        return std::nullopt;
    }
    auto files = root.find("files");
    if (files == root.end() || !files->is_object()) {
        error = "the pack has no list of files";
        return std::nullopt;
    }
    JsonPack pack;
    for (auto& [key, e] : files->items()) {
        auto size = e.find("size");
        auto hash = e.find("hash");
        auto value = e.find("value");
        // find() on a value that is not an object returns end(), so the lookups above are harmless
        // for such an entry. One bad entry rejects the whole pack.
        if (!e.is_object() || size == e.end() || hash == e.end() || value == e.end() ||
            !size->is_number_unsigned() || !hash->is_number_unsigned()) {
            error = "the pack's entry \"" + key + "\" is damaged";
            return std::nullopt;
        }
        pack.entries_[key] = Entry{size->get<uint64_t>(), hash->get<uint64_t>(), std::move(*value)};
    }
    return pack;
}

std::optional<JsonPack> JsonPack::ReadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": no such file";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    switch (ReadFileBytes(path, bytes)) {
        case FileRead::Done:
            break;
        case FileRead::NotOpened:
            error = path + ": cannot be read";
            return std::nullopt;
        case FileRead::Failed:
            error = path + ": read error";
            return std::nullopt;
    }
    auto pack = Decode(bytes, error);
    // Decode knows nothing of the path, so it is put in front of the reason here.
    if (!pack) error = path + ": " + error;
    return pack;
}

bool JsonPack::WriteFile(const std::string& path, std::string& error) const {
    const std::vector<uint8_t> bytes = Encode();
    // Written beside the target and renamed, so a reader never sees half a pack.
    return WriteFileWhole(path, bytes.data(), bytes.size(), error);
}

}  // namespace eng
