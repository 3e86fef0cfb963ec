#pragma once
#include <cmath>
#include <vector>

namespace testaudio {

// Power of a windowed stretch of samples at one frequency (Goertzel's recurrence).
inline double PowerAt(const std::vector<float>& pcm, size_t from, size_t count, double hz,
                      double rate) {
    const double w = 2.0 * 3.141592653589793 * hz / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * i / (count - 1));
        const double s0 = pcm[from + i] * hann + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

}  // namespace testaudio
