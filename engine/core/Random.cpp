#include "engine/core/Random.hpp"

namespace eng {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
    // 24 bits: every float in [0, 1] this yields is exact, and 1 itself is reachable.
    const float u = static_cast<float>(engine_() >> 8) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * u;
}

}  // namespace eng
