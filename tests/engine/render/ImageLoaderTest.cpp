#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/ImageLoader.hpp"
#include "engine/render/Screenshot.hpp"
#include "stb_image_write.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("laoyeji-image-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    std::string File(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
};

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Pixels written the way a screenshot reads them (rows bottom first) come back from the PNG
// as a sprite with rows top first, named after the file.
TEST(RenderImageLoader, ScreenshotPngLoadsBackUpsideRight) {
    TempDir dir;
    const int w = 3, h = 2;
    std::vector<uint8_t> bottomUp(w * h * 4);
    for (int i = 0; i < w * h; ++i) {
        bottomUp[i * 4 + 0] = uint8_t(40 * i);
        bottomUp[i * 4 + 1] = uint8_t(i < w ? 0 : 255);  // bottom row green 0, top row 255
        bottomUp[i * 4 + 2] = 9;
        bottomUp[i * 4 + 3] = uint8_t(100 + i);
    }
    const std::string file = (dir.path / "shot.png").string();
    ASSERT_TRUE(Screenshot::WritePng(file, w, h, bottomUp));
    std::string error;
    auto sprite = ImageLoader::Load(file, &error);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->name, "shot");
    ASSERT_EQ(sprite->width, w);
    ASSERT_EQ(sprite->height, h);
    for (int row = 0; row < h; ++row)
        for (int i = 0; i < w * 4; ++i)
            EXPECT_EQ(sprite->pixels[size_t(row * w * 4 + i)],
                      bottomUp[size_t((h - 1 - row) * w * 4 + i)])
                << "row " << row << " byte " << i;
    EXPECT_FLOAT_EQ(sprite->AlphaAt(0.1f, 0.1f), 100.f / 255.f) << "bottom-left pixel";
}

TEST(RenderImageLoader, BadFilesGiveAnErrorNamingTheFile) {
    Log::SetEcho(false);
    TempDir dir;
    // A valid PNG to cut short.
    const std::string good = (dir.path / "good.png").string();
    ASSERT_TRUE(Screenshot::WritePng(good, 16, 16, std::vector<uint8_t>(16 * 16 * 4, 200)));
    const std::string png = ReadAll(good);
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing", (dir.path / "nowhere" / "icon.png").string(), "cannot open"},
        {"empty", dir.File("empty.png", ""), "empty"},
        {"not a picture", dir.File("notes.png", "this is not a PNG at all"), "cannot decode"},
        {"truncated", dir.File("cut.png", png.substr(0, png.size() / 2)), "cannot decode"},
    };
    // Opening without decoding must refuse the same files: a cut file fails at start, not when
    // it is first drawn.
    for (bool open : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (open ? " (opened)" : " (loaded)"));
            Log::Clear();
            std::string error;
            EXPECT_EQ(open ? ImageLoader::Open(c.path, &error) : ImageLoader::Load(c.path, &error),
                      nullptr);
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_TRUE(Log::Contains(c.path)) << "logged too";
        }
}

// An opened picture holds no pixels until asked, gives the same pixels as a loaded one, lets
// them go again, answers alpha hit tests without keeping its colours, and names its file when
// the file no longer matches.
TEST(RenderImageLoader, OpenedPicturesDecodeOnDemandAndReleaseTheirPixels) {
    Log::SetEcho(false);
    TempDir dir;
    const int w = 4, h = 3;
    std::vector<uint8_t> bottomUp(w * h * 4);
    for (size_t i = 0; i < bottomUp.size(); ++i)
        bottomUp[i] = uint8_t(17 * i + 3);
    const std::string file = (dir.path / "lazy.png").string();
    ASSERT_TRUE(Screenshot::WritePng(file, w, h, bottomUp));

    std::string error;
    auto loaded = ImageLoader::Load(file, &error);
    auto opened = ImageLoader::Open(file, &error);
    ASSERT_NE(loaded, nullptr) << error;
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_EQ(opened->name, "lazy");
    EXPECT_EQ(opened->width, w);
    EXPECT_EQ(opened->height, h);
    EXPECT_TRUE(opened->pixels.empty()) << "nothing decoded at open";
    EXPECT_TRUE(opened->HasPixels());

    ASSERT_TRUE(opened->LoadPixels(&error)) << error;
    EXPECT_EQ(opened->pixels, loaded->pixels);
    opened->ReleasePixels();
    EXPECT_TRUE(opened->pixels.empty());
    loaded->ReleasePixels();
    EXPECT_EQ(loaded->pixels.size(), size_t(w * h * 4)) << "no source: a loaded sprite keeps them";

    for (float u : {0.1f, 0.6f, 0.9f})
        for (float v : {0.1f, 0.5f, 0.9f})
            EXPECT_FLOAT_EQ(opened->AlphaAt(u, v), loaded->AlphaAt(u, v)) << u << ", " << v;
    EXPECT_TRUE(opened->pixels.empty()) << "the hit test keeps the alpha only";

    // The file replaced by a picture of another size, then removed.
    ASSERT_TRUE(Screenshot::WritePng(file, w + 1, h, std::vector<uint8_t>((w + 1) * h * 4, 9)));
    Log::Clear();
    EXPECT_FALSE(opened->LoadPixels(&error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find("5x3"), std::string::npos) << error;
    fs::remove(file);
    EXPECT_FALSE(opened->LoadPixels(&error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_TRUE(Log::Contains(file));
    EXPECT_TRUE(opened->pixels.empty());
}

// Opening reads only a picture's headers. A JPEG's size sits after its metadata segments, which
// may be long (camera data, colour profiles): it is found past them, the pixels decode as a
// loaded picture's do, and a file cut inside such a segment is refused at open.
TEST(RenderImageLoader, OpenFindsAJpegSizePastALongMetadataSegment) {
    Log::SetEcho(false);
    TempDir dir;
    const int w = 12, h = 7;
    std::vector<uint8_t> rgb(size_t(w * h * 3));
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint8_t(9 * i);
    std::string jpeg;
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &jpeg, w, h, 3, rgb.data(), 90);
    ASSERT_GT(jpeg.size(), 2u);
    // An APP1 segment of 40,000 bytes right after the start-of-image marker, holding what
    // reads like a 1x1 frame header to a reader that does not skip the segment whole.
    const size_t body = 40000;
    const std::string lookalike(
        "\xFF\xC0\x00\x11\x08\x00\x01\x00\x01\x03"
        "\x01\x11\x00\x02\x11\x00\x03\x11\x00",
        19);
    std::string segment = "\xFF\xE1";
    segment += char((body + 2) >> 8);
    segment += char((body + 2) & 0xff);
    segment += std::string(body / 2, 'm') + lookalike;
    segment += std::string(body + 4 - segment.size(), 'm');
    const std::string whole = jpeg.substr(0, 2) + segment + jpeg.substr(2);

    std::string error;
    const std::string file = dir.File("photo.jpg", whole);
    auto opened = ImageLoader::Open(file, &error);
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_EQ(opened->width, w);
    EXPECT_EQ(opened->height, h);
    EXPECT_TRUE(opened->pixels.empty());
    auto loaded = ImageLoader::Load(file, &error);
    ASSERT_NE(loaded, nullptr) << error;
    ASSERT_TRUE(opened->LoadPixels(&error)) << error;
    EXPECT_EQ(opened->pixels, loaded->pixels);

    Log::Clear();
    const std::string cut = dir.File("cut.jpg", whole.substr(0, 2 + body / 2));
    EXPECT_EQ(ImageLoader::Open(cut, &error), nullptr);
    EXPECT_NE(error.find(cut), std::string::npos) << error;
    EXPECT_NE(error.find("cannot decode"), std::string::npos) << error;
}
