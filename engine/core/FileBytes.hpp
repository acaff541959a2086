#pragma once
// A whole file read into memory with C stdio in large blocks: no iostreams (whose code the
// web build would carry) and no byte-at-a-time reading.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace eng {

// Reads the file at `path` into `bytes`. At most `limit` bytes are kept: a longer file stops
// the read at `limit` + 1 bytes, so the caller sees that it is too long. False, with the reason
// in `error` ("cannot open the file (No such file or directory)", "read error"), on failure.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   size_t limit = std::numeric_limits<size_t>::max() - 1);

}  // namespace eng
