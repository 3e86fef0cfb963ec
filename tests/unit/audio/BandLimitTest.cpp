#include "engine/audio/AudioSynth.hpp"
#include "engine/audio/WaveTable.hpp"
#include "unit/audio/FrequencyProbe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using eng::AudioSynth;

// The loudest partial that is not a harmonic of hz, in dB under the fundamental: where a naive
// oscillator's partials above Nyquist fold back.
double WorstAliasDb(const std::vector<float>& pcm, double hz) {
    constexpr double kRate = 44100.0;
    const size_t count = 8192;
    const size_t from = pcm.size() / 2 - count / 2;
    const double fundamental = testaudio::PowerAt(pcm, from, count, hz, kRate);
    double worst = 0.0;
    for (int n = 2; n < 60; ++n) {
        // The image of partial n, folded about Nyquist as often as it takes.
        double f = std::fmod(n * hz, kRate);
        if (f > kRate / 2) {
            f = kRate - f;
        }
        const double nearest = std::round(f / hz) * hz;
        if (std::fabs(f - nearest) < 60.0) {
            continue;  // lands on a harmonic: not told apart
        }
        worst = std::max(worst, testaudio::PowerAt(pcm, from, count, f, kRate));
    }
    return 10.0 * std::log10(std::max(worst, 1e-30) / fundamental);
}

TEST(BandLimitTest, RichWavesHoldNoFoldedPartialsWithinFiftyDecibelsOfTheTone) {
    struct Case {
        AudioSynth::Wave wave;
        float hz;
    };
    for (const Case c :
         {Case{AudioSynth::Wave::Square, 1318.5f}, Case{AudioSynth::Wave::Square, 3135.0f},
          Case{AudioSynth::Wave::Saw, 987.8f}, Case{AudioSynth::Wave::Triangle, 2637.0f}}) {
        SCOPED_TRACE(c.hz);
        auto clip = AudioSynth::Tone(c.hz, 0.5f, c.wave, 0.5f);
        EXPECT_LT(WorstAliasDb(clip->Samples(), c.hz), -50.0);
    }
}

TEST(BandLimitTest, EveryTableIsOneNormalisedCycleAndRicherTablesServeLowerTones) {
    const auto& square = eng::WaveTable::Of(eng::WaveTable::Shape::Square);
    const auto& low = square.CycleFor(40.0f, 44100);
    const auto& high = square.CycleFor(8000.0f, 44100);
    EXPECT_NE(&low, &high);
    for (const auto* cycle : {&low, &high}) {
        ASSERT_EQ(cycle->size(), static_cast<size_t>(eng::WaveTable::kSize));
        float peak = 0.0f;
        for (float v : *cycle) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_NEAR(peak, 1.0f, 1e-4f);
    }
    // A tone near Nyquist gets its fundamental alone: a sine.
    const auto& plain = square.CycleFor(20000.0f, 44100);
    EXPECT_NEAR(eng::WaveTable::Read(plain, 0.25f), 1.0f, 1e-3f);
    EXPECT_NEAR(eng::WaveTable::Read(plain, 0.5f), 0.0f, 1e-2f);
}

}  // namespace
