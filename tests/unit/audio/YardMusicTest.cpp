#include "content/audio/YardMusic.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using content::YardMusic;

// A coarse rate keeps minutes of music cheap to make in a test.
constexpr int kRate = 8000;

std::vector<float> Render(double seconds) {
    YardMusic music;
    music.Begin(kRate);
    std::vector<float> pcm(static_cast<size_t>(seconds * kRate));
    for (size_t at = 0; at < pcm.size(); at += 512) {
        const size_t n = std::min<size_t>(512, pcm.size() - at);
        EXPECT_EQ(music.Render(pcm.data() + at, n), n);  // music never ends by itself
    }
    return pcm;
}

double Rms(const std::vector<float>& pcm, double from, double to) {
    double sum = 0.0;
    const auto a = static_cast<size_t>(from * kRate);
    const auto b = static_cast<size_t>(to * kRate);
    for (size_t i = a; i < b; ++i) {
        sum += double(pcm[i]) * pcm[i];
    }
    return std::sqrt(sum / double(b - a));
}

TEST(YardMusicTest, PlaysMinutesWithoutRepeatingASectionAndFadesIn) {
    const double section = 4.0 * 4.0 * 60.0 / YardMusic::kBeatsPerMinute;
    ASSERT_GE(YardMusic::CycleSeconds(), 180.0);
    const std::vector<float> pcm = Render(YardMusic::CycleSeconds() + section);

    // Fades in from silence instead of starting at full level.
    EXPECT_LT(Rms(pcm, 0.0, 0.5), 0.1 * Rms(pcm, 5.0, 9.0));
    float peak = 0.0f;
    for (float s : pcm) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 0.95f);
    EXPECT_GT(peak, 0.1f);

    // No section of the arrangement repeats another: each differs by at least a layer or a line.
    const size_t len = static_cast<size_t>(section * kRate);
    const int sections = YardMusic::SectionCount();
    for (int a = 1; a < sections; ++a) {
        for (int b = a + 1; b < sections; ++b) {
            double diff = 0.0;
            double energy = 0.0;
            for (size_t i = 0; i < len; ++i) {
                const double x = pcm[a * len + i];
                const double y = pcm[b * len + i];
                diff += (x - y) * (x - y);
                energy += x * x + y * y;
            }
            EXPECT_GT(diff, 0.03 * energy) << "sections " << a << " and " << b;
        }
    }
    // And it is the same on every run.
    EXPECT_EQ(Render(12.0), std::vector<float>(pcm.begin(), pcm.begin() + 12 * kRate));
}

}  // namespace
