#include "engine/core/FileBytes.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   size_t limit) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::string("cannot open the file (") + std::strerror(errno) + ")";
        return false;
    }
    // The size, when the file tells it, so the bytes are read into place in one go.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0) bytes.reserve(std::min(size_t(size), limit) + 1);
        std::rewind(f);
    }
    uint8_t chunk[64 * 1024];
    while (bytes.size() <= limit) {
        const size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
        const size_t n = std::fread(chunk, 1, want, f);
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (n < want) break;
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = "read error";
        return false;
    }
    return true;
}

}  // namespace eng
