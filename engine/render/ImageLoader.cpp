/*
 * Turns picture files or bytes into sprites, either with their pixels at once or with only their
 * size. Load and FromBytes decode straight away through Decode and DecodeRgba. Open reads just the
 * headers through HeaderReader, has PngDamage walk a PNG's chunks, and gives the sprite a
 * FilePixels source that reads and decodes the file when asked. Failures of all three end in Fail,
 * which logs the message and returns null.
 */
#include "engine/render/ImageLoader.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileBytes.hpp"
#include "engine/core/Log.hpp"
#include "stb_image.h"

namespace eng {

namespace {

std::shared_ptr<Sprite> Fail(const std::string& message, std::string* error) {
    Log::Error(message);
    if (error) *error = message;
    return nullptr;
}

// Only the last extension goes, and a leading dot is part of the name: "a/b.tar.gz" gives "b.tar",
// ".png" stays ".png".
std::string StemOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::string why;
    if (ReadFileBytes(path, bytes, why)) return true;
    error = "image '" + path + "': " + why;
    return false;
}

bool DecodeRgba(const std::vector<uint8_t>& bytes, const std::string& where,
                std::vector<uint8_t>& rgba, int& w, int& h, std::string& error) {
    if (bytes.empty()) {
        error = "image '" + where + "': the file is empty";
        return false;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > size_t(INT32_MAX)) {
        error = "image '" + where + "': too large";
        return false;
    }
    // channels receives the file's own count; the 4 makes stb return RGBA whatever that is, which
    // the w * h * 4 copy relies on.
    int channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = "image '" + where + "': cannot decode (" + (why ? why : "unknown format") + ")";
        return false;
    }
    rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

std::shared_ptr<Sprite> Decode(const std::vector<uint8_t>& bytes, const std::string& where,
                               const std::string& name, std::string* error) {
    auto sprite = std::make_shared<Sprite>();
    std::string why;
    if (!DecodeRgba(bytes, where, sprite->pixels, sprite->width, sprite->height, why))
        return Fail(why, error);
    sprite->name = name;
    return sprite;
}

// PNG stores its lengths high byte first: 00 00 01 2C is 300. Widening before the shift keeps a
// high byte of 0x80 or more out of an int's sign bit.
uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// A picture file read only where its headers are: what Open needs is the size, which the
// format's header holds, and for a PNG the chunk list, which is 8 bytes per chunk. The pixel
// data, nearly all of the file, is read when the pixels are decoded.
class HeaderReader {
public:
    // If fstat fails the size stays 0, and Open then reports the file as empty.
    explicit HeaderReader(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st;
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = uint64_t(st.st_size);
    }
    ~HeaderReader() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    HeaderReader(const HeaderReader&) = delete;
    HeaderReader& operator=(const HeaderReader&) = delete;

    bool opened() const { return fd_ >= 0; }
    uint64_t size() const { return size_; }
    bool failed() const { return failed_; }

    // `n` bytes at `at`; false when the file ends or a read fails before.
    bool ReadAt(uint64_t at, void* into, size_t n) {
        // pread may return fewer bytes than asked or be interrupted, hence the loop. It takes its
        // own offset and leaves at_ alone, so PngDamage can read anywhere after stb has finished.
        // Reaching the end returns false without setting failed_; only a real read error sets it.
        auto* out = static_cast<uint8_t*>(into);
        while (n > 0) {
            const ssize_t got = ::pread(fd_, out, n, off_t(at));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                failed_ = failed_ || got < 0;
                return false;
            }
            out += got;
            at += uint64_t(got);
            n -= size_t(got);
        }
        return true;
    }

    // stb_image's view of the file: it reads the header and skips what it does not need.
    static stbi_io_callbacks Callbacks() {
        stbi_io_callbacks c;
        c.read = [](void* user, char* data, int size) {
            auto& r = *static_cast<HeaderReader*>(user);
            // A skip may have moved at_ past the end, where a plain subtraction would wrap. With
            // 1000 bytes, at_ at 900 and 128 asked for, 100 are read.
            const uint64_t left = r.at_ < r.size_ ? r.size_ - r.at_ : 0;
            const size_t n = size_t(std::min<uint64_t>(uint64_t(std::max(size, 0)), left));
            if (n == 0 || !r.ReadAt(r.at_, data, n)) return 0;
            r.at_ += n;
            return int(n);
        };
        c.skip = [](void* user, int n) {
            auto& r = *static_cast<HeaderReader*>(user);
            // A negative n steps back, stopping at 0: from 10, -5 gives 5 through unsigned
            // wrap-around; from 3 it gives 0.
            r.at_ = n < 0 && uint64_t(-int64_t(n)) > r.at_ ? 0 : r.at_ + uint64_t(int64_t(n));
        };
        c.eof = [](void* user) {
            auto& r = *static_cast<HeaderReader*>(user);
            return r.at_ >= r.size_ ? 1 : 0;
        };
        return c;
    }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t at_ = 0;  // where stb_image reads next
    bool failed_ = false;
};

// A PNG's chunks, walked from the signature to IEND by their headers, without reading or
// inflating their data: "" when whole (or not a PNG), else what is wrong and at which byte.
std::string PngDamage(HeaderReader& file) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t head[8];
    // Other formats, and files too short for the signature, count as undamaged here.
    if (!file.ReadAt(0, head, 8) || std::memcmp(head, kSignature, 8) != 0) return {};
    const uint64_t size = file.size();
    uint64_t at = 8;
    // A chunk is 12 bytes besides its data: length, type and checksum, 4 each. This condition also
    // keeps size - at - 12 below from wrapping.
    while (at + 12 <= size) {
        if (!file.ReadAt(at, head, 8)) return "read error at byte " + std::to_string(at);
        const uint32_t length = BigEndian32(head);
        const std::string type(reinterpret_cast<const char*>(head + 4), 4);
        if (length > size - at - 12)
            return "chunk " + type + " at byte " + std::to_string(at) + " runs past the end";
        if (type == "IEND") return {};
        // The first chunk, IHDR, starts at 8 with 13 bytes of data, so the next starts at 33.
        at += 12 + uint64_t(length);
    }
    return "cut short at byte " + std::to_string(at) + " (no IEND chunk)";
}

// The file a released sprite is decoded from again.
class FilePixels : public PixelSource {
public:
    FilePixels(std::string path, int width, int height)
        : path_(std::move(path)), width_(width), height_(height) {}
    // The file is read anew each time and may have changed since Open. The sprite's size was fixed
    // then, so a picture of another size is refused; rgba is meant for use only when this returns
    // true.
    bool Decode(std::vector<uint8_t>& rgba, std::string& error) const override {
        std::vector<uint8_t> bytes;
        int w = 0, h = 0;
        if (!ReadFile(path_, bytes, error) || !DecodeRgba(bytes, path_, rgba, w, h, error))
            return false;
        if (w != width_ || h != height_) {
            error = "image '" + path_ + "': now " + std::to_string(w) + "x" + std::to_string(h) +
                    ", was " + std::to_string(width_) + "x" + std::to_string(height_);
            return false;
        }
        return true;
    }
    std::string File() const override { return path_; }

private:
    std::string path_;
    int width_, height_;
};

}  // namespace

std::shared_ptr<Sprite> ImageLoader::Load(const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadFile(path, bytes, why)) return Fail(why, error);
    return Decode(bytes, path, StemOf(path), error);
}

std::shared_ptr<Sprite> ImageLoader::Open(const std::string& path, std::string* error) {
    HeaderReader file(path);
    if (!file.opened())
        return Fail("image '" + path + "': cannot open the file (" + std::strerror(errno) + ")",
                    error);
    if (file.size() == 0) return Fail("image '" + path + "': the file is empty", error);
    if (file.size() > uint64_t(INT32_MAX)) return Fail("image '" + path + "': too large", error);
    int w = 0, h = 0, channels = 0;
    const stbi_io_callbacks callbacks = HeaderReader::Callbacks();
    if (!stbi_info_from_callbacks(&callbacks, &file, &w, &h, &channels)) {
        // The read callback can only tell stb that no bytes came, so stb would give a misleading
        // reason for a disk error; failed() tells the two apart.
        const char* reason = file.failed() ? "read error" : stbi_failure_reason();
        return Fail(
            "image '" + path + "': cannot decode (" + (reason ? reason : "unknown format") + ")",
            error);
    }
    // stb has looked only at the header, so a PNG cut off later would pass until its pixels were
    // decoded; the chunk walk finds that now.
    if (std::string damage = PngDamage(file); !damage.empty())
        return Fail("image '" + path + "': cannot decode (" + damage + ")", error);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = StemOf(path);
    sprite->width = w;
    sprite->height = h;
    // pixels stays empty. The source keeps the path, not the descriptor, which closes when this
    // returns.
    sprite->source = std::make_shared<FilePixels>(path, w, h);
    return sprite;
}

// name serves both as the place shown in messages and, cut to its stem, as the sprite's name:
// "ui/icon.png" gives "icon".
std::shared_ptr<Sprite> ImageLoader::FromBytes(const std::vector<uint8_t>& bytes,
                                               const std::string& name, std::string* error) {
    return Decode(bytes, name, StemOf(name), error);
}

}  // namespace eng
