#include "engine/core/FileBytes.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace eng {

FileRead ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return FileRead::NotOpened;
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
    return failed ? FileRead::Failed : FileRead::Done;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   size_t limit) {
    switch (ReadFileBytes(path, bytes, limit)) {
        case FileRead::Done:
            return true;
        case FileRead::NotOpened:
            error = std::string("cannot open the file (") + std::strerror(errno) + ")";
            return false;
        case FileRead::Failed:
            error = "read error";
            return false;
    }
    return false;
}

FileWrite WriteFileBytes(const std::string& path, const void* data, size_t size,
                         std::string& temporary, unsigned mode) {
    temporary = path + ".tmp-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return FileWrite::NoTemporary;
    int why = 0;  // errno of the first failure, kept through the clean-up
    if (::fchmod(fd, mode_t(mode)) != 0) why = errno;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (!why && done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? errno : ENOSPC;
            break;
        }
        done += size_t(n);
    }
    if (!why && ::fsync(fd) != 0) why = errno;
    if (::close(fd) != 0 && !why) why = errno;
    FileWrite result = FileWrite::Done;
    if (why) {
        result = FileWrite::WriteFailed;
    } else if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        result = FileWrite::NotReplaced;
        why = errno;
    }
    if (result != FileWrite::Done) {
        std::remove(temporary.c_str());
        errno = why;
    }
    return result;
}

}  // namespace eng
