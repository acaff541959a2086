#include "engine/render/ImageLoader.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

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

std::shared_ptr<Sprite> Decode(const std::vector<uint8_t>& bytes, const std::string& where,
                               const std::string& name, std::string* error) {
    if (bytes.empty()) return Fail("image '" + where + "': the file is empty", error);
    if (bytes.size() > size_t(INT32_MAX)) return Fail("image '" + where + "': too large", error);
    int w = 0, h = 0, channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        return Fail("image '" + where + "': cannot decode (" + (why ? why : "unknown format") + ")",
                    error);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = w;
    sprite->height = h;
    sprite->pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return sprite;
}

}  // namespace

std::shared_ptr<Sprite> ImageLoader::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail("image '" + path + "': cannot open the file (" + std::strerror(errno) + ")",
                    error);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) return Fail("image '" + path + "': read error", error);
    return Decode(bytes, path, StemOf(path), error);
}

std::shared_ptr<Sprite> ImageLoader::FromBytes(const std::vector<uint8_t>& bytes,
                                               const std::string& name, std::string* error) {
    return Decode(bytes, name, StemOf(name), error);
}

}  // namespace eng
