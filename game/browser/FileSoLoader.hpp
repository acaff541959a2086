#pragma once
// content/browser/files.json -> the download site's file catalogue:
//   { "fileDataList": [
//       { "fileId": 0, "fileSprite": "art/browser/file_patch.svg", "fileName": "...",
//         "fileSize": "1.2 MB" }, ... ] }
// Checked: at least ten files (the site lists the first ten); fileId a whole number that no
// other file has, and the ids the levels ask about (RequiredIds) among the first ten; a picture
// that exists; fileName and fileSize texts that are not empty.

#include <memory>
#include <vector>

#include "engine/data/Json.hpp"
#include "game/browser/FileSo.hpp"
#include "game/content/ContentAssets.hpp"

namespace game {

class FileSoLoader {
public:
    // The file ids the levels ask about; the site must list them from the start.
    static const std::vector<int>& RequiredIds();

    // Every problem goes to `problems`; the catalogue holds what could be read.
    static std::shared_ptr<FileSo> Load(const eng::JsonFile& file, ContentAssets& assets,
                                        eng::Problems& problems);
};

}  // namespace game
