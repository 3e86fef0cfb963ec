#pragma once
#include <array>
#include <vector>

namespace eng {

// One cycle of a wave, built from its partials and kept once per octave of pitch, so a tone
// read from it holds no partial above the output's Nyquist frequency and nothing folds back
// into the audible range as aliasing (a naive square or saw puts its mirror images about 18 dB
// under the tone; these sit below -80 dB).
class WaveTable {
public:
    enum class Shape { Sine, Triangle, Square, Saw };

    // The shared tables of a shape, made on first use (about 1 ms each).
    static const WaveTable& Of(Shape shape);

    // The cycle to read for a tone of hz played at rate: the richest one whose partials stay
    // under 45 % of the rate.
    const std::vector<float>& CycleFor(float hz, int rate) const;
    // The value of a cycle at phase (in cycles, [0, 1)), linearly interpolated.
    static float Read(const std::vector<float>& cycle, float phase);

    // Samples in one cycle.
    static constexpr int kSize = 2048;
    // The richest cycle holds 512 partials, the plainest one; each table between halves them.
    static constexpr int kTables = 10;
    static constexpr int kMostPartials = 512;

private:
    explicit WaveTable(Shape shape);

    std::array<std::vector<float>, kTables> cycles;  // [0] richest
};

}  // namespace eng
