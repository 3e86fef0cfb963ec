#include "engine/audio/WaveTable.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The amplitude of partial n (from 1) of a shape; 0 for partials it does not have.
double Partial(WaveTable::Shape shape, int n) {
    switch (shape) {
        case WaveTable::Shape::Sine:
            return n == 1 ? 1.0 : 0.0;
        case WaveTable::Shape::Triangle:
            // Odd partials falling as 1/n², alternating in sign.
            return n % 2 == 1 ? ((n / 2) % 2 == 0 ? 1.0 : -1.0) / (double(n) * n) : 0.0;
        case WaveTable::Shape::Square:
            return n % 2 == 1 ? 1.0 / n : 0.0;
        case WaveTable::Shape::Saw:
            return 1.0 / n;
    }
    return 0.0;
}

}  // namespace

const WaveTable& WaveTable::Of(Shape shape) {
    // Function-local statics: made once, safely, by whichever thread asks first.
    static const WaveTable sine(Shape::Sine);
    static const WaveTable triangle(Shape::Triangle);
    static const WaveTable square(Shape::Square);
    static const WaveTable saw(Shape::Saw);
    switch (shape) {
        case Shape::Sine:
            return sine;
        case Shape::Triangle:
            return triangle;
        case Shape::Square:
            return square;
        case Shape::Saw:
            break;
    }
    return saw;
}

WaveTable::WaveTable(Shape shape) {
    // The partials are summed in rising order; each table is the running sum at the moment
    // its count of partials is reached, so all tables together cost one pass over the richest.
    constexpr double kTau = 6.283185307179586;
    std::vector<double> sum(kSize, 0.0);
    int next = kTables - 1;  // the plainest table, one partial
    for (int n = 1; n <= kMostPartials && next >= 0; ++n) {
        const double amplitude = Partial(shape, n);
        if (amplitude != 0.0) {
            // sin(n·x) at every sample by rotating a phasor: cheap and exact enough in doubles.
            const double step = kTau * n / kSize;
            const double c = std::cos(step);
            const double s = std::sin(step);
            double re = 1.0;
            double im = 0.0;
            for (int i = 0; i < kSize; ++i) {
                sum[static_cast<size_t>(i)] += amplitude * im;
                const double r = re * c - im * s;
                im = re * s + im * c;
                re = r;
            }
        }
        while (next >= 0 && n == (kMostPartials >> next)) {
            double peak = 0.0;
            for (double v : sum) {
                peak = std::max(peak, std::fabs(v));
            }
            std::vector<float>& cycle = cycles[static_cast<size_t>(next)];
            cycle.resize(kSize);
            for (int i = 0; i < kSize; ++i) {
                cycle[static_cast<size_t>(i)] =
                    static_cast<float>(peak > 0.0 ? sum[static_cast<size_t>(i)] / peak : 0.0);
            }
            --next;
        }
    }
}

const std::vector<float>& WaveTable::CycleFor(float hz, int rate) const {
    const double limit = 0.45 * rate / std::max(static_cast<double>(hz), 1.0);
    for (int t = 0; t < kTables; ++t) {
        if ((kMostPartials >> t) <= limit) {
            return cycles[static_cast<size_t>(t)];
        }
    }
    return cycles[kTables - 1];  // a tone near Nyquist: its fundamental alone
}

float WaveTable::Read(const std::vector<float>& cycle, float phase) {
    const float at = (phase - std::floor(phase)) * kSize;
    const int i = std::min(static_cast<int>(at), kSize - 1);
    const float frac = at - static_cast<float>(i);
    const float a = cycle[static_cast<size_t>(i)];
    const float b = cycle[static_cast<size_t>((i + 1) % kSize)];
    return a + (b - a) * frac;
}

}  // namespace eng
