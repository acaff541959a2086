/*
 * Picks the pair of folders the game reads its data from. FindDataFolders builds one candidate
 * pair at a time, lets Missing test it on disk and returns the first pair that passes. The reasons
 * for failed candidates are gathered into the error message. The test looks only for levels.json
 * and the assets folder and does not read what is in them.
 */
#include "app/DataFolder.hpp"

#include <filesystem>
#include <vector>

namespace app {

namespace fs = std::filesystem;

namespace {

// Resolves links and ".." as far as the path exists, so a folder that is missing still gets a
// readable path for the messages.
std::string Clean(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) p = fs::path(path).lexically_normal();
    std::string s = p.string();
    // Stops at one character so that the root "/" is not cut to nothing.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// Empty when the pair holds the game's data, otherwise what is missing.
std::string Missing(const DataFolders& d) {
    std::error_code ec;
    const std::string levels = d.content + "/levels.json";
    if (!fs::is_regular_file(levels, ec)) return "no " + levels;
    if (!fs::is_directory(d.assets, ec)) return "no folder " + d.assets;
    return {};
}

bool SameFolder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // Asks the file system first, which sees through links; if that fails, for example because a
    // folder is gone, the cleaned paths are compared as text.
    if (fs::equivalent(a, b, ec)) return true;
    return Clean(a) == Clean(b);
}

}  // namespace

std::string InstalledDataDir(const std::string& exeDir) {
    return Clean(exeDir + "/../share/games/laoyeji");
}

std::optional<DataFolders> FindDataFolders(const DataSearch& search, std::string& error) {
    if (!search.option.empty()) {
        const std::string dir = Clean(search.option);
        DataFolders d{dir + "/content", dir + "/assets"};
        const std::string missing = Missing(d);
        if (missing.empty()) return d;
        error = "no game data in " + dir + " (named by --data): " + missing +
                "; the folder must hold content/ and assets/";
        return std::nullopt;
    }

    std::vector<std::string> tried;
    if (!search.exeDir.empty()) {
        const std::string dir = InstalledDataDir(search.exeDir);
        DataFolders d{dir + "/content", dir + "/assets"};
        const std::string missing = Missing(d);
        if (missing.empty()) return d;
        tried.push_back(dir + " (" + missing + ")");
    }
    if (SameFolder(search.exeDir, search.buildExeDir)) {
        DataFolders d{Clean(search.buildContent), Clean(search.buildAssets)};
        const std::string missing = Missing(d);
        if (missing.empty()) return d;
        tried.push_back("the build tree " + d.content + " and " + d.assets + " (" + missing + ")");
    }
    error = "no game data found; tried ";
    for (size_t i = 0; i < tried.size(); ++i)
        error += (i ? "; " : "") + tried[i];
    // Both searches above need exeDir, so the list is empty only when that is unknown.
    if (tried.empty()) error += "nothing (the executable's folder is unknown)";
    error += ". Name the data folder with --data DIR";
    return std::nullopt;
}

}  // namespace app
