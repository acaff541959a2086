#pragma once
// Where the game keeps the little it remembers between runs: one named text record. The
// desktop keeps it as a file (FileSaveStore), the web page in its local storage; tests use
// files in a temporary folder. A store never throws; every failure comes back as a message.

#include <memory>
#include <string>

namespace eng {

class SaveStore {
public:
    virtual ~SaveStore() = default;

    enum class ReadResult { Missing, Read, Unreadable };
    // The record's text; Missing when there is none yet, Unreadable (with `error`) when it is
    // there but cannot be read.
    virtual ReadResult Read(std::string& text, std::string& error) = 0;
    // Replaces the record as a whole: after a failed write the old record is still intact.
    virtual bool Write(const std::string& text, std::string& error) = 0;
    // Moves a damaged record out of the way (kept for a look, never read again).
    virtual bool SetAside(std::string& error) = 0;
    // The record's place, for messages ("/home/a/.local/share/laoyeji/progress.json").
    virtual std::string where() const = 0;
};

// A file, written atomically: a temporary file in the same folder, flushed to disk, then
// renamed over the old one (eng::WriteFileBytes). The folder is made when first written. A
// damaged file is set aside as "<name>.bad"; so is one longer than any record can be. Reading
// first removes the temporary files that writes cut short by a crash left beside the record
// (eng::RemoveStaleTemporaries).
class FileSaveStore : public SaveStore {
public:
    static constexpr size_t kMaxRecordBytes = 64 * 1024;

    explicit FileSaveStore(std::string path) : path_(std::move(path)) {}
    ReadResult Read(std::string& text, std::string& error) override;
    bool Write(const std::string& text, std::string& error) override;
    bool SetAside(std::string& error) override;
    std::string where() const override { return path_; }

private:
    std::string path_;
};

// The folder for the game's own data: $XDG_DATA_HOME/<app>, or ~/.local/share/<app> when
// XDG_DATA_HOME is unset or not absolute. Empty when neither variable helps.
std::string UserDataFolder(const std::string& app);

}  // namespace eng
