#pragma once
#include <cstdint>

namespace eng {

// The one seedable random generator (PCG32), so a seed replays the same game on every platform.
class Random {
public:
    static constexpr uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;
    explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextUint();
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // An int in [min, max), the upper end excluded; min when the range is empty.
    int Range(int min, int max);
    // A float in [0, 1], both ends included.
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint64_t state = 0;
    uint64_t inc = 1;
};

}  // namespace eng
