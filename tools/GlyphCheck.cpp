// Lists the characters that the content (and the sources) use but a font cannot draw, with
// the file and line of their first use. The game font is cut from the characters the content
// uses, so whatever this reports is missing from the base font itself.
//
//   laoyeji_glyphcheck FONT [--sources] DIR...
// Files under a DIR given before --sources count with all their text (files that are not
// UTF-8, such as pictures, are skipped); after --sources only .cpp/.hpp/.h files count, and
// only their non-ASCII characters. Exit status: 0 all present, 1 some missing, 2 bad use.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FileBytes.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/Utf.hpp"

namespace fs = std::filesystem;

namespace {

struct Use {
    std::string file;
    int line = 0;
};

bool ValidUtf8(const std::string& bytes) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t start = pos;
        char32_t cp = eng::Utf8Next(bytes, pos);
        // A real U+FFFD is three bytes; a decoding failure is shorter.
        if (cp == eng::kReplacementChar && pos - start != 3) return false;
    }
    return true;
}

void Scan(const fs::path& file, bool sourceOnly, std::map<char32_t, Use>& uses) {
    std::vector<uint8_t> raw;
    std::string why;
    if (!eng::ReadFileBytes(file.string(), raw, why)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), why.c_str());
        return;
    }
    const std::string bytes(raw.begin(), raw.end());
    if (!ValidUtf8(bytes)) {
        if (sourceOnly) std::fprintf(stderr, "%s: not UTF-8\n", file.c_str());
        return;
    }
    int line = 1;
    size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t cp = eng::Utf8Next(bytes, pos);
        if (cp == U'\n') ++line;
        if (cp < 0x20 || cp == 0x7F || (sourceOnly && cp < 0x80)) continue;
        if (eng::Font::IsZeroWidth(cp) || eng::Font::IsBlank(cp)) continue;
        uses.emplace(cp, Use{file.string(), line});
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FONT [--sources] DIR...\n", argv[0]);
        return 2;
    }
    eng::Log::SetEcho(false);
    std::string error;
    auto font = eng::Font::FromFile(argv[1], &error);
    if (!font) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::map<char32_t, Use> uses;
    bool sources = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--sources") {
            sources = true;
            continue;
        }
        fs::path dir(arg);
        if (!fs::is_directory(dir)) continue;  // a folder that does not exist yet holds nothing
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            auto ext = f.extension();
            if (sources && ext != ".cpp" && ext != ".hpp" && ext != ".h") continue;
            Scan(f, sources, uses);
        }
    }
    int missing = 0;
    for (const auto& [cp, use] : uses) {
        if (font->HasGlyph(cp)) continue;
        std::string ch;
        eng::Utf8Append(ch, cp);
        std::printf("%s:%d: U+%04X '%s' is not in %s\n", use.file.c_str(), use.line, unsigned(cp),
                    ch.c_str(), argv[1]);
        ++missing;
    }
    std::printf("%zu characters checked, %d missing from %s\n", uses.size(), missing, argv[1]);
    return missing ? 1 : 0;
}
