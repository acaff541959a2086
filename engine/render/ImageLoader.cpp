#include "engine/render/ImageLoader.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/core/FileBytes.hpp"
#include "engine/core/Log.hpp"
#include "stb_image.h"

namespace eng {

namespace {

std::shared_ptr<Sprite> Fail(const std::string& message, std::string* error) {
    Log::Error(message);
    if (error) *error = message;
    return nullptr;
}

std::string StemOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::string why;
    if (ReadFileBytes(path, bytes, why)) return true;
    error = "image '" + path + "': " + why;
    return false;
}

bool DecodeRgba(const std::vector<uint8_t>& bytes, const std::string& where,
                std::vector<uint8_t>& rgba, int& w, int& h, std::string& error) {
    if (bytes.empty()) {
        error = "image '" + where + "': the file is empty";
        return false;
    }
    if (bytes.size() > size_t(INT32_MAX)) {
        error = "image '" + where + "': too large";
        return false;
    }
    int channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = "image '" + where + "': cannot decode (" + (why ? why : "unknown format") + ")";
        return false;
    }
    rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

std::shared_ptr<Sprite> Decode(const std::vector<uint8_t>& bytes, const std::string& where,
                               const std::string& name, std::string* error) {
    auto sprite = std::make_shared<Sprite>();
    std::string why;
    if (!DecodeRgba(bytes, where, sprite->pixels, sprite->width, sprite->height, why))
        return Fail(why, error);
    sprite->name = name;
    return sprite;
}

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// A PNG's chunks, walked from the signature to IEND without inflating anything: "" when whole,
// else what is wrong and at which byte.
std::string PngDamage(const std::vector<uint8_t>& bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return {};  // not a PNG
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = BigEndian32(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (length > bytes.size() - at - 12)
            return "chunk " + type + " at byte " + std::to_string(at) + " runs past the end";
        if (type == "IEND") return {};
        at += 12 + size_t(length);
    }
    return "cut short at byte " + std::to_string(at) + " (no IEND chunk)";
}

// The file a released sprite is decoded from again.
class FilePixels : public PixelSource {
public:
    FilePixels(std::string path, int width, int height)
        : path_(std::move(path)), width_(width), height_(height) {}
    bool Decode(std::vector<uint8_t>& rgba, std::string& error) const override {
        std::vector<uint8_t> bytes;
        int w = 0, h = 0;
        if (!ReadFile(path_, bytes, error) || !DecodeRgba(bytes, path_, rgba, w, h, error))
            return false;
        if (w != width_ || h != height_) {
            error = "image '" + path_ + "': now " + std::to_string(w) + "x" + std::to_string(h) +
                    ", was " + std::to_string(width_) + "x" + std::to_string(height_);
            return false;
        }
        return true;
    }
    std::string File() const override { return path_; }

private:
    std::string path_;
    int width_, height_;
};

}  // namespace

std::shared_ptr<Sprite> ImageLoader::Load(const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadFile(path, bytes, why)) return Fail(why, error);
    return Decode(bytes, path, StemOf(path), error);
}

std::shared_ptr<Sprite> ImageLoader::Open(const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadFile(path, bytes, why)) return Fail(why, error);
    if (bytes.empty()) return Fail("image '" + path + "': the file is empty", error);
    if (bytes.size() > size_t(INT32_MAX)) return Fail("image '" + path + "': too large", error);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        return Fail(
            "image '" + path + "': cannot decode (" + (reason ? reason : "unknown format") + ")",
            error);
    }
    if (std::string damage = PngDamage(bytes); !damage.empty())
        return Fail("image '" + path + "': cannot decode (" + damage + ")", error);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = StemOf(path);
    sprite->width = w;
    sprite->height = h;
    sprite->source = std::make_shared<FilePixels>(path, w, h);
    return sprite;
}

std::shared_ptr<Sprite> ImageLoader::FromBytes(const std::vector<uint8_t>& bytes,
                                               const std::string& name, std::string* error) {
    return Decode(bytes, name, StemOf(name), error);
}

}  // namespace eng
