/*
 * Keeps one text record in a file and turns failures into messages that name the path concerned.
 * Read tells a record that does not exist from one that exists but cannot be used, Write replaces
 * it through WriteFileBytes, and SetAside renames it so that a new one can take its place.
 * UserDataFolder picks a folder for such files from the environment.
 */
#include "engine/platform/SaveStore.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/FileBytes.hpp"
#include "engine/core/Log.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Meaningful only straight after the failed call, before something else changes errno.
std::string Errno() {
    return std::strerror(errno);
}

}  // namespace

SaveStore::ReadResult FileSaveStore::Read(std::string& text, std::string& error) {
    // A crash between making the temporary file and renaming it leaves that file behind; the
    // read at start-up is when no write of this run can be under way.
    for (const std::string& left : RemoveStaleTemporaries(path_))
        Log::Info(left + ": removed, left by a write that was cut short");
    std::error_code ec;
    // This overload reports through ec instead of throwing. A missing file can set ec too, which
    // is why two codes below still count as Missing.
    const auto status = fs::status(path_, ec);
    if (ec || !fs::exists(status)) {
        // No folder, or a file where the folder should be: no record can be there.
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
            error = path_ + ": " + ec.message();
            return ReadResult::Unreadable;
        }
        return ReadResult::Missing;
    }
    // Links have been followed by now, so a link to a regular file passes, while a folder or pipe
    // is refused before it is opened.
    if (!fs::is_regular_file(status)) {
        error = path_ + ": not a regular file";
        return ReadResult::Unreadable;
    }
    std::vector<uint8_t> bytes;
    switch (ReadFileBytes(path_, bytes, kMaxRecordBytes)) {
        case FileRead::Done:
            break;
        case FileRead::NotOpened:
            error = path_ + ": cannot be opened (" + Errno() + ")";
            return ReadResult::Unreadable;
        case FileRead::Failed:
            error = path_ + ": cannot be read";
            return ReadResult::Unreadable;
    }
    // Far more than any record the game writes: damage, never read into memory whole.
    if (bytes.size() > kMaxRecordBytes) {
        // A record of exactly 65536 bytes still passes; one byte more is refused.
        error = path_ + ": longer than " + std::to_string(kMaxRecordBytes) +
                " bytes, not a record the game wrote";
        return ReadResult::Unreadable;
    }
    // The caller's text changes only on success; the other results leave it as it was.
    text.assign(bytes.begin(), bytes.end());
    return ReadResult::Read;
}

bool FileSaveStore::Write(const std::string& text, std::string& error) {
    const fs::path target(path_);
    const fs::path folder = target.parent_path();
    std::error_code ec;
    // A bare file name has no parent path, so there is no folder to make.
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = folder.string() + ": cannot make the folder (" + ec.message() + ")";
            return false;
        }
    }
    std::string temp;
    // The temporary file's name comes back in temp, for the WriteFailed message.
    switch (WriteFileBytes(path_, text.data(), text.size(), temp, 0600)) {
        case FileWrite::Done:
            return true;
        case FileWrite::NoTemporary:
            error = folder.string() + ": cannot write there (" + Errno() + ")";
            return false;
        case FileWrite::WriteFailed:
            error = temp + ": cannot be written (" + Errno() + ")";
            return false;
        case FileWrite::NotReplaced:
            error = path_ + ": cannot be replaced (" + Errno() + ")";
            return false;
    }
    return false;
}

bool FileSaveStore::SetAside(std::string& error) {
    const std::string bad = path_ + ".bad";
    // On POSIX systems rename replaces an earlier .bad file, so just the latest damaged record is
    // kept.
    if (std::rename(path_.c_str(), bad.c_str()) == 0) return true;
    error = path_ + ": cannot be renamed to " + bad + " (" + Errno() + ")";
    return false;
}

std::string UserDataFolder(const std::string& app) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / app).string();
    const char* home = std::getenv("HOME");
    if (home && home[0]) return (fs::path(home) / ".local" / "share" / app).string();
    // Callers must check for the empty result before adding a file name, or the path would become
    // relative or land in the root folder.
    return {};
}

}  // namespace eng
