// Where a picture comes from: content/ names an SVG source, the build rasterises it to a PNG in
// the asset folder, and the web package ships the PNG without its source. The picture is
// checked when the content is read but decoded only when first needed; a missing source and
// picture, an unbuilt picture or a cut PNG is a problem at the field, naming the file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/data/Json.hpp"
#include "engine/render/Screenshot.hpp"
#include "game/content/ContentAssets.hpp"

namespace fs = std::filesystem;

namespace {

struct PictureCase {
    const char* name;
    bool source;         // content/art/box.svg
    const char* built;   // assets/art/box.png: "" none, "png" whole, "cut" half of it, "jpg"
                         // box.jpg instead
    const char* expect;  // "" loads, else a piece of the one problem
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class ContentAssetsPicture : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        root_ = fs::temp_directory_path() /
                ("laoyeji-pictures-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(root_);
        fs::create_directories(root_ / "content" / "art");
        fs::create_directories(root_ / "assets" / "art");
        const PictureCase& c = GetParam();
        if (c.source)
            std::ofstream(root_ / "content" / "art" / "box.svg")
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="5"/>)";
        const std::string png = Built();
        if (std::string(c.built) == "jpg") {
            // A JPEG of one grey (the test's only way to write one is the converter the web
            // build uses).
            const std::string jpg = (root_ / "assets" / "art" / "box.jpg").string();
            if (std::system(("convert -size 6x5 xc:'rgb(77,77,77)' -quality 100 '" + jpg +
                             "' >/dev/null 2>&1")
                                .c_str()) != 0)
                GTEST_SKIP() << "ImageMagick's convert cannot write a JPEG here";
        } else if (std::string(c.built) != "") {
            std::vector<uint8_t> grey(6 * 5 * 4, 77);
            for (size_t i = 3; i < grey.size(); i += 4)
                grey[i] = 255;
            ASSERT_TRUE(eng::Screenshot::WritePng(png, 6, 5, grey));
        }
        if (std::string(c.built) == "cut") {
            std::ifstream in(png, std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            in.close();
            std::ofstream(png, std::ios::binary | std::ios::trunc)
                << bytes.substr(0, bytes.size() / 2);
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string Built() const { return (root_ / "assets" / "art" / "box.png").string(); }

    fs::path root_;
};

TEST_P(ContentAssetsPicture, LoadsFromTheBuiltPictureWithOrWithoutItsSource) {
    const PictureCase& c = GetParam();
    eng::JsonFile file;
    file.path = "content/desktop.json";
    file.root = nlohmann::json::parse(R"({ "icon": "art/box.svg" })");
    eng::Problems problems;
    game::ContentAssets assets((root_ / "content").string(), (root_ / "assets").string());
    const auto sprite = assets.Picture(eng::JsonField::Root(file, problems)["icon"]);

    if (std::string(c.expect).empty()) {
        ASSERT_NE(sprite, nullptr) << (problems.list().empty() ? "" : problems.list()[0]);
        EXPECT_TRUE(problems.list().empty());
        EXPECT_EQ(sprite->width, 6);
        EXPECT_EQ(sprite->height, 5);
        EXPECT_TRUE(sprite->pixels.empty()) << "decoded only when first needed";
        ASSERT_TRUE(sprite->LoadPixels());
        ASSERT_EQ(sprite->pixels.size(), size_t(6 * 5 * 4));
        for (size_t i = 0; i < sprite->pixels.size(); ++i)
            EXPECT_NEAR(sprite->pixels[i], i % 4 == 3 ? 255 : 77, 2) << "byte " << i;
    } else {
        EXPECT_EQ(sprite, nullptr);
        ASSERT_EQ(problems.list().size(), 1u);
        const std::string& p = problems.list()[0];
        EXPECT_NE(p.find("content/desktop.json: $.icon"), std::string::npos) << p;
        EXPECT_NE(p.find(c.expect), std::string::npos) << p;
        if (std::string(c.built) == "cut") {
            EXPECT_NE(p.find(Built()), std::string::npos) << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ContentAssetsPicture,
    ::testing::Values(PictureCase{"source_and_picture", true, "png", ""},
                      PictureCase{"web_package_picture_only", false, "png", ""},
                      PictureCase{"web_package_photo_as_jpeg", false, "jpg", ""},
                      PictureCase{"unbuilt", true, "", "has not been rasterised"},
                      PictureCase{"neither", false, "", "no picture art/box.svg"},
                      PictureCase{"cut_picture", true, "cut", "cut short"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
