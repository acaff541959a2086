#pragma once
// A throw-away content folder and asset folder for loader tests: art/a.svg with its rasterised
// picture, art/unbuilt.svg without one, and whatever files a case writes. Removed when it goes.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Screenshot.hpp"

namespace gametest {

class TempContent {
public:
    explicit TempContent(const std::string& tag) {
        namespace fs = std::filesystem;
        static int count = 0;
        root_ = fs::temp_directory_path() /
                ("laoyeji-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(count++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "content" / "art");
        fs::create_directories(root_ / "assets" / "art");
        for (const char* name : {"a", "unbuilt"})
            std::ofstream(root_ / "content" / "art" / (std::string(name) + ".svg")) << "<svg/>";
        std::vector<uint8_t> px(4 * 4 * 4, 255);
        eng::Screenshot::WritePng((root_ / "assets" / "art" / "a.png").string(), 4, 4, px);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes a file under the content folder (folders are made as needed).
    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((root_ / "content" / rel).parent_path());
        std::ofstream(root_ / "content" / rel) << text;
    }
    std::string content() const { return (root_ / "content").string(); }
    std::string assets() const { return (root_ / "assets").string(); }

private:
    std::filesystem::path root_;
};

}  // namespace gametest
