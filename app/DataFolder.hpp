#pragma once
// Where the executable finds its data: content/ (the authored files) and assets/ (what the
// build made of them: font, pictures, sounds). In order:
//   1. the folder named by --data DIR (DIR/content and DIR/assets), and nothing else;
//   2. the installed layout beside the executable: <exe folder>/../share/games/laoyeji,
//      so /usr/games/laoyeji reads /usr/share/games/laoyeji, and an unpacked package reads
//      its own copy wherever it was unpacked;
//   3. the build tree, when the executable is the one the build made (not a copy elsewhere).
// The current folder plays no part, so the game starts the same from anywhere.

#include <optional>
#include <string>

namespace app {

struct DataFolders {
    std::string content;
    std::string assets;
};

struct DataSearch {
    std::string option;        // --data DIR; empty when not given
    std::string exeDir;        // folder of the running executable
    std::string buildExeDir;   // folder the build put the executable in
    std::string buildContent;  // the source tree's content/
    std::string buildAssets;   // the build tree's assets/
};

// The installed data folder for an executable in `exeDir`.
std::string InstalledDataDir(const std::string& exeDir);

// The folders to read, or nullopt with a message naming every folder tried and what was
// missing there.
std::optional<DataFolders> FindDataFolders(const DataSearch& search, std::string& error);

}  // namespace app
