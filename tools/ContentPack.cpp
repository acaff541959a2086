// The build's content step: reads content/ with every check the game makes at start (each
// file, the pictures and sounds it names, the references between files) and, when nothing is
// wrong, writes the pack of the parsed files the game reads at start instead of their text.
// A broken content file fails the build here, naming the file and the place.
//
//   laoyeji_contentpack CONTENT_DIR ASSET_DIR OUT_PACK
// Exit status: 0 written, 1 broken content (every problem on stderr), 2 bad use or no write.
//
//   laoyeji_contentpack --names PACK
// Lists what a pack says the game reads, a line each, sorted: "content/<file>" for every
// document in it and "picture <path>" for every picture its documents name (a text ending
// in .svg, .png or .jpg). The package check holds the package's files against this list.

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/data/JsonPack.hpp"
#include "game/content/GameContent.hpp"

namespace {

bool EndsWith(const std::string& s, const char* end) {
    const std::string e(end);
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

void CollectPictures(const nlohmann::json& value, std::set<std::string>& out) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (EndsWith(s, ".svg") || EndsWith(s, ".png") || EndsWith(s, ".jpg"))
            out.insert("picture " + s);
    } else if (value.is_structured()) {
        for (const auto& item : value)
            CollectPictures(item, out);
    }
}

int ListNames(const std::string& packFile) {
    std::string error;
    auto pack = eng::JsonPack::ReadFile(packFile, error);
    if (!pack) {
        std::fprintf(stderr, "laoyeji_contentpack: %s\n", error.c_str());
        return 2;
    }
    std::set<std::string> names;
    for (const std::string& key : pack->Keys()) {
        names.insert("content/" + key);
        CollectPictures(*pack->Document(key), names);
    }
    for (const std::string& name : names)
        std::printf("%s\n", name.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--names") return ListNames(argv[2]);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: laoyeji_contentpack CONTENT_DIR ASSET_DIR OUT_PACK\n"
                     "       laoyeji_contentpack --names PACK\n");
        return 2;
    }
    eng::Log::SetEcho(false);
    eng::Problems problems;
    eng::JsonPack pack;
    if (!game::GameContent::Load(argv[1], argv[2], problems, &pack)) {
        std::fprintf(stderr, "%s", game::GameContent::FailureMessage(problems).c_str());
        return 1;
    }
    std::string error;
    if (!pack.WriteFile(argv[3], error)) {
        std::fprintf(stderr, "laoyeji_contentpack: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
