#include "engine/platform/SaveStore.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string Errno() {
    return std::strerror(errno);
}

}  // namespace

SaveStore::ReadResult FileSaveStore::Read(std::string& text, std::string& error) {
    std::error_code ec;
    const auto status = fs::status(path_, ec);
    if (ec || !fs::exists(status)) {
        // No folder, or a file where the folder should be: no record can be there.
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
            error = path_ + ": " + ec.message();
            return ReadResult::Unreadable;
        }
        return ReadResult::Missing;
    }
    if (!fs::is_regular_file(status)) {
        error = path_ + ": not a regular file";
        return ReadResult::Unreadable;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        error = path_ + ": cannot be opened (" + Errno() + ")";
        return ReadResult::Unreadable;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = path_ + ": cannot be read";
        return ReadResult::Unreadable;
    }
    text = buffer.str();
    return ReadResult::Read;
}

bool FileSaveStore::Write(const std::string& text, std::string& error) {
    const fs::path target(path_);
    const fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = folder.string() + ": cannot make the folder (" + ec.message() + ")";
            return false;
        }
    }
    std::string temp = path_ + ".tmp-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = folder.string() + ": cannot write there (" + Errno() + ")";
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += size_t(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) error = temp + ": cannot be written (" + Errno() + ")";
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = temp + ": cannot be written (" + Errno() + ")";
    }
    if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) {
        ok = false;
        error = path_ + ": cannot be replaced (" + Errno() + ")";
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

bool FileSaveStore::SetAside(std::string& error) {
    const std::string bad = path_ + ".bad";
    if (std::rename(path_.c_str(), bad.c_str()) == 0) return true;
    error = path_ + ": cannot be renamed to " + bad + " (" + Errno() + ")";
    return false;
}

std::string UserDataFolder(const std::string& app) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / app).string();
    const char* home = std::getenv("HOME");
    if (home && home[0]) return (fs::path(home) / ".local" / "share" / app).string();
    return {};
}

}  // namespace eng
