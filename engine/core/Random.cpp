/*
 * Steps a 64-bit state once per draw and scrambles the old state into 32 bits, which both Range
 * overloads scale to their interval.
 */
#include "engine/core/Random.hpp"

namespace eng {

void Random::Seed(uint64_t seed) {
    state = 0;
    // The increment must be odd for the state to pass through all 2^64 values before it repeats.
    inc = (seed << 1u) | 1u;
    NextUint();
    state += seed;
    NextUint();
}

uint32_t Random::NextUint() {
    uint64_t old = state;
    state = old * 6364136223846793005ull + inc;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // With rot 0 the mask turns a shift by 32, which would be undefined, into a shift by 0.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    constexpr float kSteps = 16777215.0f;
    float t = static_cast<float>(NextUint() >> 8u) / kSteps;
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        // An empty range spends no draw, so the sequence stays where it was.
        return min;
    }
    // Widened before subtracting, because max - min can overflow an int.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Multiply-shift keeps the bias below 2^-32 without a rejection loop.
    uint64_t pick = (static_cast<uint64_t>(NextUint()) * span) >> 32u;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

}  // namespace eng
