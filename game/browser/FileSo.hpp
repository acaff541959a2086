#pragma once
// The download site's file catalogue. The site lists its first ten entries when it opens, so it
// holds at least ten.

#include <vector>

#include "game/browser/FileData.hpp"

namespace game {

struct FileSo {
    std::vector<FileData> fileDataList;
};

}  // namespace game
