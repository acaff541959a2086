// The build's content step: reads content/ with every check the game makes at start (each
// file, the pictures and sounds it names, the references between files) and, when nothing is
// wrong, writes the pack of the parsed files the game reads at start instead of their text.
// A broken content file fails the build here, naming the file and the place.
//
//   laoyeji_contentpack CONTENT_DIR ASSET_DIR OUT_PACK
// Exit status: 0 written, 1 broken content (every problem on stderr), 2 bad use or no write.

#include <cstdio>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/data/JsonPack.hpp"
#include "game/content/GameContent.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: laoyeji_contentpack CONTENT_DIR ASSET_DIR OUT_PACK\n");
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
