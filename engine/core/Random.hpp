#pragma once
// Seeded random numbers, identical on every platform (the standard library's distributions are
// not, so the mapping from raw bits is done here).

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint32_t seed = 1) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }

    // A whole number in [min, max): max itself is never returned; min when max <= min.
    int Range(int min, int max);
    // A real number in [min, max], both ends included.
    float Range(float min, float max);
    // A real number in [0, 1].
    float Value() { return Range(0.f, 1.f); }

private:
    std::mt19937 engine_;
};

}  // namespace eng
