#pragma once
// Whole files read into memory and written back, with C stdio and POSIX calls: no iostreams
// (whose code the web build would carry) and no byte-at-a-time reading.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace eng {

inline constexpr size_t kNoFileLimit = std::numeric_limits<size_t>::max() - 1;

enum class FileRead {
    Done,
    NotOpened,  // errno says why
    Failed,     // opened, but reading it failed part way
};

// Reads the file at `path` into `bytes`. At most `limit` bytes are kept: a longer file stops
// the read at `limit` + 1 bytes, so the caller sees that it is too long. This form leaves the
// words to the caller, who says a failure in its own.
FileRead ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes,
                       size_t limit = kNoFileLimit);

// The same, false on failure with the reason in `error` ("cannot open the file (No such file
// or directory)", "read error").
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   size_t limit = kNoFileLimit);

enum class FileWrite {
    Done,
    NoTemporary,  // no temporary file could be made beside the target; errno says why
    WriteFailed,  // writing or flushing the temporary file failed; errno says why
    NotReplaced,  // the temporary file could not be renamed over the target; errno says why
};

// Replaces the file at `path` as a whole with `size` bytes: they go to a new temporary file in
// the same folder (its name in `temporary`), are flushed to disk, and the temporary file is
// renamed over the target. A crash or a full disk part way through leaves the old file whole;
// a failed write removes the temporary file again. The folder must exist. The new file gets
// `mode` (0644: anyone may read it; 0600 for the user's own records).
// While it writes, the temporary file is locked (flock), so a sweep by another process never
// takes it.
FileWrite WriteFileBytes(const std::string& path, const void* data, size_t size,
                         std::string& temporary, unsigned mode = 0644);

// The same, false on failure with the file and the reason in `error` ("/a/b.json: cannot be
// replaced (Is a directory)").
bool WriteFileWhole(const std::string& path, const void* data, size_t size, std::string& error,
                    unsigned mode = 0644);

// Removes what writes of `path` cut short by a crash left beside it: files named exactly as
// WriteFileBytes names its temporary files ("<name>.tmp-" and six letters or digits), in the
// target's own folder, that are plain files of this user (never a symbolic link or a folder,
// never followed), unchanged for `minAgeSeconds` and not locked by a writer still at work.
// Anything else is left alone. Returns the paths removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& path,
                                                double minAgeSeconds = 60.0);

}  // namespace eng
