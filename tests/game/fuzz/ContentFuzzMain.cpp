// The libFuzzer entry point over the content loaders (see ContentFuzzTarget.hpp). With
// LAOYEJI_FUZZ_SEEDS=folder it first writes the real content there as the starting corpus.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/game/fuzz/ContentFuzzTarget.hpp"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    if (const char* dir = std::getenv("LAOYEJI_FUZZ_SEEDS")) {
        std::filesystem::create_directories(dir);
        for (const auto& seed : fuzzing::ContentFuzzSeeds())
            std::ofstream(std::filesystem::path(dir) / seed.name, std::ios::binary) << seed.bytes;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::LoadFuzzedContent(data, size);
    return 0;
}
