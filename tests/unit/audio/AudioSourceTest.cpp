/*
 * Checks an audio source from two sides: what is heard, by pulling samples from a mixer attached
 * to the engine, and whether it reports itself as playing, which follows engine steps. The two
 * clocks are independent here: pulling does not advance the engine, and stepping does not consume
 * samples. Constant clips make every sample show the gain directly, so levels can be read from a
 * single value.
 */
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using eng::AudioClip;
using eng::AudioMixer;
using eng::AudioSource;

constexpr float kDt = 1.0f / 60.0f;

// A constant clip lasting the given seconds.
std::shared_ptr<const AudioClip> Flat(float level, float seconds) {
    return std::make_shared<AudioClip>(
        "flat", std::vector<float>(static_cast<size_t>(seconds * 44100.0f), level));
}

struct AudioSourceFixture : ::testing::Test {
    void SetUp() override {
        // Attached before the source is made, so the source has a mixer from the start.
        engine.audio = &mixer;
        source = engine.CreateGameObject("sound")->AddComponent<AudioSource>();
    }
    // Members are destroyed in reverse order, the mixer before the engine, so the engine must let
    // go of its pointer first.
    void TearDown() override { engine.audio = nullptr; }
    // The first sample of a pulled buffer after letting one buffer absorb any glide.
    float Level() {
        // Each call uses up 128 frames, about 3 ms at 44100 Hz, so a clip must be long enough to
        // outlast the calls made on it.
        std::vector<float> out(64);
        mixer.Mix(out.data(), out.size(), 1);
        mixer.Mix(out.data(), out.size(), 1);
        return out[0];
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) {
            engine.Step(kDt);
        }
    }

    eng::Engine engine;
    AudioMixer mixer;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceFixture, PlaysItsClipAtItsVolumeAndMute) {
    source->clip = Flat(0.8f, 1.0f);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_FLOAT_EQ(Level(), 0.4f);
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(Level(), 0.8f);
    // Mute leaves the stored volume alone, which is why unmuting returns to 0.8.
    source->SetMute(true);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());  // muted is still playing
    source->SetMute(false);
    EXPECT_FLOAT_EQ(Level(), 0.8f);
    // An excessive volume is clamped to 1 when set, as the getter shows.
    source->SetVolume(7.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceFixture, IsPlayingFollowsRealTimeNotTheTimeScale) {
    source->clip = Flat(0.1f, 0.5f);
    source->Play();
    engine.time.timeScale = 4.0f;
    // At four times speed this is 1.6 s of scaled time, well past the 0.5 s clip, yet the source
    // must still be playing.
    Run(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    Run(0.15f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    Run(2.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->SetLoop(false);  // the pass under way ends it
    // A pass has at most 0.5 s left when looping is turned off, so 0.55 s covers it wherever it
    // stood.
    Run(0.55f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceFixture, OneShotsLayerOverTheClipAndStopEndsEverything) {
    source->clip = Flat(0.25f, 2.0f);
    source->Play();
    source->PlayOneShot(Flat(0.5f, 0.2f), 0.5f);
    // The clip gives 0.25 and the one-shot 0.5 * 0.5 = 0.25. If the replay below left the earlier
    // play running, the sum would be 0.75 with three voices.
    EXPECT_FLOAT_EQ(Level(), 0.5f);
    source->Play();  // replays the clip, cutting its earlier play only
    EXPECT_FLOAT_EQ(Level(), 0.5f);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    source->Stop();
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->gameObject->SetActive(false);  // hiding the object silences it
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceFixture, PlayOnEnableStartsTheMusicWhenShown) {
    eng::GameObject* music = engine.CreateGameObject("music");
    // Hidden before the component is added, so that the clip, loop and flag are all set by the
    // time it is first shown.
    music->SetActive(false);
    auto* bed = music->AddComponent<AudioSource>();
    bed->clip = Flat(0.3f, 1.0f);
    bed->SetLoop(true);
    bed->playOnEnable = true;
    music->SetActive(true);
    // Playing is expected straight from SetActive, with no engine step between.
    EXPECT_TRUE(bed->IsPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.3f);
}

// Uses its own engine with no mixer attached: each call must still be accepted, and the playing
// state must run on time.
TEST(AudioSourceSilentTest, WithoutAMixerItKeepsTimeAndStaysSilent) {
    eng::Engine engine;
    auto* source = engine.CreateGameObject("sound")->AddComponent<AudioSource>();
    source->clip = Flat(1.0f, 0.2f);
    source->Play();
    source->PlayOneShot(Flat(1.0f, 0.1f));
    source->SetVolume(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    // Fifteen steps are 0.25 s, just past the 0.2 s clip.
    for (int i = 0; i < 15; ++i) {
        engine.Step(kDt);
    }
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
