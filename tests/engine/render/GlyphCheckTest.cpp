/*
 * Runs the glyph checking tool as a child process and judges it by exit status and printed text.
 * Check builds the shell command and collects the result; one test runs it on the real font and
 * sources, the other on a small folder written for the purpose. The tests exist only in builds
 * that define the tool's path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

#if defined(LAOYEJI_GLYPHCHECK)

namespace {

struct ToolRun {
    // Stays -1 if the tool could not be started or did not exit normally, so it cannot be mistaken
    // for an exit code.
    int status = -1;
    std::string output;
};

ToolRun Check(const std::string& args) {
    ToolRun r;
    // The shell splits the arguments at spaces, so paths passed in must not contain any. Error
    // output is merged into the same pipe.
    std::string cmd = std::string(LAOYEJI_GLYPHCHECK) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    // Reading to the end before pclose keeps the tool from blocking on a full pipe.
    while (size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace

// The game font, cut by the build, covers every character the content and sources use.
TEST(RenderGameFont, CoversTheContentAndTheSources) {
    const std::string root = LAOYEJI_SOURCE_DIR;
    ToolRun r = Check(std::string(LAOYEJI_GAME_FONT) + " " + root + "/content --sources " + root +
                      "/game " + root + "/app");
    EXPECT_EQ(r.status, 0) << r.output
                           << "(a source changed since the build cut the font? build again)";
}

// Characters the base font lacks are reported with the file and line of their first use;
// pictures and other binary files are not read as text.
TEST(RenderGameFont, ReportsMissingCharactersWithTheirPlace) {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("laoyeji-glyphs-" + std::to_string(::getpid()));
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "one.json")
        << "{\n  \"title\": \"老爷机\",\n  \"mood\": \"\xF0\x9F\x98\x80\"\n}\n";
    std::ofstream(dir / "art.png", std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n\xff\xfe\x80", 11);
    ToolRun r = Check("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc " + dir.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find((dir / "levels" / "one.json").string() + ":3: U+1F600"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("art.png"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("U+8001"), std::string::npos) << "老 is in the font\n" << r.output;

    // Only the text file is replaced; the binary one stays, so status 0 also shows it is ignored.
    fs::remove(dir / "levels" / "one.json");
    std::ofstream(dir / "levels" / "one.json") << "{\"title\": \"老爷机\"}";
    EXPECT_EQ(Check("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc " + dir.string()).status, 0);
    fs::remove_all(dir);
}

#endif
