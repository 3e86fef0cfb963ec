/*
 * Holds the generated sounds to limits that suit playback: long enough, audible, within -1 to 1,
 * and free of clicks. One-shot sounds are checked for quiet ends, while the looping music bed is
 * checked at the seam where its last sample meets its first. The samples are examined directly,
 * without a mixer.
 */
#include "engine/audio/AudioSynth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using eng::AudioSynth;

float Peak(const std::vector<float>& pcm) {
    float top = 0.0f;
    for (float s : pcm) {
        top = std::max(top, std::fabs(s));
    }
    return top;
}

TEST(AudioSynthTest, EveryClipIsAudibleInRangeAndStartsAndEndsQuietly) {
    std::vector<AudioSynth::Clip> clips = {AudioSynth::Tone(440.0f, 0.5f, AudioSynth::Wave::Square),
                                           AudioSynth::Chime(),
                                           AudioSynth::Coin(),
                                           AudioSynth::Click(),
                                           AudioSynth::Whoosh(),
                                           AudioSynth::Purchase(),
                                           AudioSynth::Launch(),
                                           AudioSynth::Sale(),
                                           AudioSynth::Reward(),
                                           AudioSynth::MusicBed()};
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->Name());
        const auto& pcm = clip->Samples();
        // An ASSERT rather than an EXPECT, because front() and back() below need a clip that isn't
        // empty.
        ASSERT_GT(pcm.size(), 100u);
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_GT(Peak(pcm), 0.05f);
        EXPECT_LE(Peak(pcm), 1.0f);
        if (clip->Name() != "music") {
            EXPECT_LT(std::fabs(pcm.front()), 0.01f);  // no click at either end
            EXPECT_LT(std::fabs(pcm.back()), 0.02f);
        }
    }
    // The same argument must give identical samples on repeated calls, and a different one must
    // change them.
    EXPECT_EQ(AudioSynth::Whoosh(3)->Samples(), AudioSynth::Whoosh(3)->Samples());
    EXPECT_NE(AudioSynth::Whoosh(3)->Samples(), AudioSynth::Whoosh(4)->Samples());
}

TEST(AudioSynthTest, TheMusicBedRunsFromItsEndIntoItsStartWithoutAJump) {
    auto music = AudioSynth::MusicBed();
    const auto& pcm = music->Samples();
    EXPECT_NEAR(music->LengthSeconds(), 9.6, 0.01);
    float largestStep = 0.0f;
    for (size_t i = 1; i < pcm.size(); ++i) {
        // The clip's own largest step between neighbours is the yardstick for the seam. The fixed
        // 0.05 limit below still applies if a big step inside the music makes that yardstick
        // loose.
        largestStep = std::max(largestStep, std::fabs(pcm[i] - pcm[i - 1]));
    }
    EXPECT_LE(std::fabs(pcm.front() - pcm.back()), largestStep);
    EXPECT_LT(std::fabs(pcm.front() - pcm.back()), 0.05f);
}

}  // namespace
