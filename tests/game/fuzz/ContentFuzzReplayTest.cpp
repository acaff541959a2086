// The content fuzzer's findings kept as regression cases, replayed in every build: each saved
// input under regressions/ and each real content file go through the loader they name. A crash,
// a hang or a sanitizer report fails the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.hpp"
#include "tests/game/fuzz/ContentFuzzTarget.hpp"

namespace fs = std::filesystem;

namespace {

void Replay(const std::string& bytes) {
    fuzzing::LoadFuzzedContent(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(ContentFuzzReplay, SavedFindingsLoadWithoutHarm) {
    eng::Log::SetEcho(false);
    const fs::path dir = LAOYEJI_SOURCE_DIR "/tests/game/fuzz/regressions";
    size_t replayed = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        Replay(ss.str());
        ++replayed;
    }
    EXPECT_GT(replayed, 0u) << "no saved inputs in " << dir;
}

// The starting corpus is the real content, each file under the loader that reads it in the game.
TEST(ContentFuzzReplay, EveryKindHasASeedFromTheRealContent) {
    eng::Log::SetEcho(false);
    const auto seeds = fuzzing::ContentFuzzSeeds();
    for (const auto& kind : fuzzing::ContentFuzzKinds()) {
        bool seeded = false;
        for (const auto& seed : seeds)
            seeded = seeded || seed.bytes.rfind(kind + "\n{", 0) == 0;
        EXPECT_TRUE(seeded) << kind;
    }
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.name);
        Replay(seed.bytes);
    }
}
