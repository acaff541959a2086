/*
 * Turns what GL has drawn into a PNG file. Save reads the framebuffer through Read, makes the
 * pixels opaque and hands them to WritePng, which turns the rows over and writes. Failures of Save
 * and WritePng end in Fail, which logs, fills the optional error and returns false.
 */
#include "engine/render/Screenshot.hpp"

#include <GLES2/gl2.h>

#include "engine/core/Log.hpp"
#include "stb_image_write.h"

namespace eng {

namespace {
bool Fail(const std::string& message, std::string* error) {
    Log::Error(message);
    if (error) *error = message;
    return false;
}
}  // namespace

std::vector<uint8_t> Screenshot::Read(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    // Rows must be packed without gaps: at an alignment of 8, a row 3 pixels wide would take 16
    // bytes, not 12, and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool Screenshot::Save(const std::string& path, glm::ivec2 size, std::string* error) {
    if (size.x <= 0 || size.y <= 0)
        return Fail("screenshot '" + path + "': nothing to read (size " + std::to_string(size.x) +
                        "x" + std::to_string(size.y) + ")",
                    error);
    std::vector<uint8_t> pixels = Read(0, 0, size.x, size.y);
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        return Fail(
            "screenshot '" + path + "': glReadPixels failed (GL error " + std::to_string(e) + ")",
            error);
    // Alpha is byte 3, 7, 11 and so on; blending may have left it below 255.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return WritePng(path, size.x, size.y, pixels, error);
}

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<uint8_t>& rgbaBottomUp, std::string* error) {
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() < size_t(width) * size_t(height) * 4)
        return Fail("screenshot '" + path + "': pixel buffer does not match " +
                        std::to_string(width) + "x" + std::to_string(height),
                    error);
    stbi_flip_vertically_on_write(1);
    int ok = stbi_write_png(path.c_str(), width, height, 4, rgbaBottomUp.data(), width * 4);
    // The flip is a global stb setting, so it is put back for other writers.
    stbi_flip_vertically_on_write(0);
    if (!ok) return Fail("screenshot '" + path + "': cannot write the PNG file", error);
    return true;
}

}  // namespace eng
