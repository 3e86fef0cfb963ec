/*
 * Checks the mixer sample by sample, pulling small buffers by hand in place of an audio device.
 * Calls such as Start, SetGain and Stop wait as commands until a Mix call takes them up, so a test
 * makes its changes, pulls, then compares samples or counts voices. The order of pulls matters,
 * because read positions and gain glides carry over from one buffer to the next.
 */
#include "engine/audio/AudioMixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using eng::AudioClip;
using eng::AudioMixer;

std::shared_ptr<const AudioClip> ClipOf(std::vector<float> samples, int rate = 44100) {
    return std::make_shared<AudioClip>("test", std::move(samples), rate);
}

std::vector<float> Pull(AudioMixer& mixer, size_t frames, int channels = 1) {
    // The fill of -9 lies outside the mixed range of -1 to 1, so a sample that Mix leaves
    // unwritten fails the comparison.
    std::vector<float> out(frames * static_cast<size_t>(channels), -9.0f);
    mixer.Mix(out.data(), frames, channels);
    return out;
}

TEST(AudioMixerTest, MixesAClipAtItsVolumeIntoEveryChannelThenFallsSilent) {
    AudioMixer mixer;
    mixer.Start(ClipOf({0.5f, -0.25f, 1.0f, -1.0f}), 0.5f, false);
    std::vector<float> out = Pull(mixer, 3, 2);
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.25f, -0.125f, -0.125f, 0.5f, 0.5f}));
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    out = Pull(mixer, 3, 2);
    EXPECT_EQ(out, (std::vector<float>{-0.5f, -0.5f, 0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(AudioMixerTest, SumsVoicesClipsTheSumAndLoopsAcrossBuffers) {
    AudioMixer mixer;
    mixer.Start(ClipOf({0.75f, 0.75f}), 1.0f, false);
    mixer.Start(ClipOf({0.5f, -0.5f}), 1.0f, false);
    // 0.75 + 0.5 is 1.25, cut to 1.0, while 0.75 - 0.5 stays 0.25.
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{1.0f, 0.25f}));

    eng::VoiceId loop = mixer.Start(ClipOf({0.1f, 0.2f, 0.3f}), 1.0f, true);
    std::vector<float> a = Pull(mixer, 4);
    // The first four frames wrap the three-sample loop and play sample 0 again, so this buffer
    // must begin at sample 1.
    std::vector<float> b = Pull(mixer, 4);
    EXPECT_EQ(a, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f}));
    EXPECT_EQ(b, (std::vector<float>{0.2f, 0.3f, 0.1f, 0.2f}));
    // Clearing the loop doesn't cut the voice: with its read position at sample 2 it still plays
    // 0.3, then ends.
    mixer.SetLoop(loop, false);
    EXPECT_EQ(Pull(mixer, 4), (std::vector<float>{0.3f, 0.0f, 0.0f, 0.0f}));
}

TEST(AudioMixerTest, GainAndStopGlideOverOneBuffer) {
    AudioMixer mixer;
    eng::VoiceId v = mixer.Start(ClipOf(std::vector<float>(100, 1.0f)), 1.0f, true);
    // This pull starts the voice at full level, so the change below glides from 1: four frames,
    // down 0.25 each.
    Pull(mixer, 4);
    mixer.SetGain(v, 0.0f);
    EXPECT_EQ(Pull(mixer, 4), (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    mixer.SetGain(v, 2.0f);  // clamped to full level
    Pull(mixer, 4);
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{1.0f, 1.0f}));

    mixer.SetMasterGain(0.5f);
    Pull(mixer, 4);
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0.5f, 0.5f}));

    mixer.Stop(v);
    // A stop glides too: from 0.5 over two frames, 0.25 then 0, and the voice is gone after that
    // buffer.
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0.25f, 0.0f}));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixerTest, ResamplesClipsOfAnotherRate) {
    AudioMixer mixer(44100);
    mixer.Start(ClipOf({0.0f, 0.5f, 1.0f}, 22050), 1.0f, false);
    // An output frame moves half a clip sample, so odd frames fall midway between two: frame 1 is
    // 0.25, and frame 5 lies between the last sample, 1.0, and silence, giving 0.5.
    std::vector<float> out = Pull(mixer, 7);
    std::vector<float> expected{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.5f, 0.0f};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    }
}

TEST(AudioMixerTest, UnpulledTheQueueStaysBoundedAndKeepsTheLoopingVoices) {
    AudioMixer mixer;
    eng::VoiceId music = mixer.Start(ClipOf({0.25f}), 1.0f, true);
    eng::VoiceId ambience = mixer.Start(ClipOf({0.125f}), 1.0f, false);
    mixer.SetLoop(ambience, true);  // turned into a loop later: kept too
    // An hour of coin sounds and volume changes with no device pulling.
    auto coinClip = ClipOf({0.5f, 0.5f});
    eng::VoiceId previous = 0;
    for (int i = 0; i < 20000; ++i) {
        eng::VoiceId coin = mixer.Start(coinClip, 1.0f, false);
        if (previous) {
            mixer.Stop(previous);
        }
        previous = coin;
        mixer.SetGain(music, (i % 2) ? 0.5f : 1.0f);
    }
    // The loop issued about 60,000 commands, so this holds only if outdated ones leave the queue
    // while nothing pulls.
    EXPECT_LT(mixer.PendingCommands(), 2100u);
    std::vector<float> out = Pull(mixer, 4);
    // With the music gliding from 1.0 to 0.5 over four frames, frame 2 is at 0.625; the two-sample
    // coin is over by then.
    EXPECT_EQ(out[2], 0.0f + 0.25f * 0.625f + 0.125f);  // the last coin ended, music gliding
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    out = Pull(mixer, 4);
    EXPECT_EQ(out[0], 0.25f * 0.5f + 0.125f);  // the last gain of the music held

    // A stop of everything in the queue also drops what came before it.
    for (int i = 0; i < 3000; ++i) {
        // Looping voices are the kind the queue must keep, so 3000 of them would break the bound
        // if StopAll didn't clear them.
        mixer.Start(coinClip, 1.0f, true);
    }
    mixer.StopAll();
    mixer.SetMasterGain(0.5f);
    for (int i = 0; i < 8000; ++i) {
        mixer.SetGain(music, 1.0f);
    }
    EXPECT_LT(mixer.PendingCommands(), 2100u);
    Pull(mixer, 4);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixerTest, AClipIsCleanedOnTheWayIn) {
    auto clip = ClipOf({2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(clip->Samples(), (std::vector<float>{1.0f, -1.0f, 0.0f}));
    const int16_t pcm[] = {16384, -32768};
    auto fromInt = AudioClip::FromInt16("i16", pcm, 2);
    EXPECT_EQ(fromInt->Samples(), (std::vector<float>{0.5f, -1.0f}));
    EXPECT_THROW(AudioClip("bad", {}, 0), std::invalid_argument);
}

}  // namespace

namespace {

// A stream that counts up from 0.1 and ends after a given number of frames.
class CountingStream : public eng::AudioStream {
public:
    explicit CountingStream(size_t length) : length(length) {}
    void Begin(int rate) override { begunAt = rate; }
    size_t Render(float* out, size_t frames) override {
        // The cap keeps made from passing length, so the unsigned subtraction can't wrap. A return
        // below frames signals the end: with 4 asked and 1 left, it writes one frame and returns
        // 1.
        size_t n = std::min(frames, length - made);
        for (size_t i = 0; i < n; ++i) {
            out[i] = 0.1f;
        }
        made += n;
        return n;
    }
    size_t length;
    size_t made = 0;
    int begunAt = 0;
};

TEST(AudioMixerTest, AStreamPlaysAtItsGainUntilItEndsAndAFadeOutSilencesEverything) {
    AudioMixer mixer(22050);
    auto stream = std::make_shared<CountingStream>(5);
    mixer.StartStream(stream, 0.5f);
    std::vector<float> out = Pull(mixer, 4);
    EXPECT_EQ(stream->begunAt, 22050);
    EXPECT_EQ(out, (std::vector<float>{0.05f, 0.05f, 0.05f, 0.05f}));
    out = Pull(mixer, 4);
    EXPECT_EQ(out, (std::vector<float>{0.05f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.ActiveVoices(), 0);

    // Quitting: the master level falls to silence over the asked time instead of cutting off.
    mixer.StartStream(std::make_shared<CountingStream>(100000), 1.0f);
    Pull(mixer, 64);
    mixer.FadeOut(0.01f);  // 220 frames
    out = Pull(mixer, 110);
    EXPECT_NEAR(out[0], 0.1f, 0.001f);
    // After 110 of the 220 frames the master level is half, so 0.1 has fallen to about 0.05.
    EXPECT_NEAR(out[109], 0.05f, 0.002f);
    EXPECT_GT(out[50], out[100]);
    out = Pull(mixer, 200);
    EXPECT_NEAR(out[115], 0.0f, 1e-6f);  // 220 frames after the fade began
    EXPECT_EQ(out[199], 0.0f);
}

}  // namespace
