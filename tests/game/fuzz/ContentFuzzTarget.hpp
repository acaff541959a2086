#pragma once
// One fuzz input for the content loaders: its first line names the loader ("apps", "chat",
// "level:Level3", ...; see ContentFuzzKinds), the rest is the file that loader reads. Any other
// first line picks a loader by its first byte, so that the fuzzer reaches them all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzing {

// Every loader a first line may name.
const std::vector<std::string>& ContentFuzzKinds();
// The real content as fuzz inputs: each file under content/ that a loader reads, with the
// first line that names that loader.
struct FuzzSeed {
    std::string name;   // a file name for the corpus
    std::string bytes;  // first line and file
};
std::vector<FuzzSeed> ContentFuzzSeeds();
// Reads `size` bytes as described above; problems are expected, nothing else is.
void LoadFuzzedContent(const uint8_t* data, size_t size);

}  // namespace fuzzing
