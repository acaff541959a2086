#pragma once
// Pictures from files: PNG (and the other formats stb_image reads) into RGBA8 sprites.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.hpp"

namespace eng {

class ImageLoader {
public:
    // A sprite named after the file (its name without folder and extension). On failure:
    // nullptr, an error in the log naming the file and the reason, and the same text in
    // `error` when given.
    static std::shared_ptr<Sprite> Load(const std::string& path, std::string* error = nullptr);
    // The same sprite without its pixels: only the file's headers are read and checked (the
    // format's header for the size, and for a PNG every chunk's header up to the end, so a cut
    // or damaged file fails here, naming the file); the file is read whole and decoded only
    // when the pixels are first needed (Sprite::LoadPixels), as often as they are released.
    static std::shared_ptr<Sprite> Open(const std::string& path, std::string* error = nullptr);
    // Same from encoded bytes; `name` stands for the file in messages and names the sprite.
    static std::shared_ptr<Sprite> FromBytes(const std::vector<uint8_t>& bytes,
                                             const std::string& name, std::string* error = nullptr);
};

}  // namespace eng
