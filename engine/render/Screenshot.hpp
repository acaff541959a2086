#pragma once
// Reading back what was drawn: pixels of the current framebuffer, saved as PNG.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Screenshot {
public:
    // RGBA8 pixels of a box of the current framebuffer, (x, y) from its bottom-left corner;
    // rows bottom first, as GL reads them. Needs a current GL context.
    static std::vector<uint8_t> Read(int x, int y, int width, int height);
    // Saves the current framebuffer (`size` pixels from the bottom-left) as an opaque PNG,
    // top row first. False, with an error naming the file in the log and `error`, on failure.
    static bool Save(const std::string& path, glm::ivec2 size, std::string* error = nullptr);
    // Writes pixels whose rows run bottom first (as Read returns them) as a PNG file.
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& rgbaBottomUp, std::string* error = nullptr);
};

}  // namespace eng
