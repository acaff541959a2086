#include "engine/core/FileBytes.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// mkstemp's six characters: letters and digits.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
    for (char c : name.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

}  // namespace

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
    // Held until the temporary name is gone (renamed or removed), so that a sweep for what
    // crashed writes left (RemoveStaleTemporaries) never takes a file still being written.
    // The file is new: nothing else can hold it.
    ::flock(fd, LOCK_EX | LOCK_NB);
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
    FileWrite result = FileWrite::Done;
    if (why) {
        result = FileWrite::WriteFailed;
    } else if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        result = FileWrite::NotReplaced;
        why = errno;
    }
    if (result != FileWrite::Done) std::remove(temporary.c_str());
    // Closed last, letting go of the lock. The bytes were flushed to disk before the rename,
    // so a close that fails now takes nothing from the file in place.
    ::close(fd);
    errno = why;
    return result;
}

bool WriteFileWhole(const std::string& path, const void* data, size_t size, std::string& error,
                    unsigned mode) {
    std::string temporary;
    const FileWrite result = WriteFileBytes(path, data, size, temporary, mode);
    const std::string why = std::strerror(errno);
    switch (result) {
        case FileWrite::Done:
            return true;
        case FileWrite::NoTemporary:
            error = path + ": no temporary file can be made beside it (" + why + ")";
            return false;
        case FileWrite::WriteFailed:
            error = temporary + ": cannot be written (" + why + "); " + path + " is unchanged";
            return false;
        case FileWrite::NotReplaced:
            error = path + ": cannot be replaced (" + why + ")";
            return false;
    }
    return false;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& path, double minAgeSeconds) {
    std::vector<std::string> removed;
    const size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return removed;
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    const std::string shown = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string prefix = base + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return removed;
    const int dfd = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!IsTemporaryName(name, prefix)) continue;
        struct stat seen;
        if (::fstatat(dfd, name, &seen, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid()) continue;
        // A file changed lately may belong to a write in progress in another copy of the game.
        if (std::difftime(now, seen.st_mtime) < minAgeSeconds) continue;
        const int fd = ::openat(dfd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened;
        const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev &&
                          opened.st_ino == seen.st_ino;
        // Locked: a writer is still at work on it.
        if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dfd, name, 0) == 0)
            removed.push_back(shown + name);
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

}  // namespace eng
