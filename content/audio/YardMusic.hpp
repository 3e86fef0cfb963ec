#pragma once
#include "engine/audio/AudioStream.hpp"
#include "engine/audio/SynthVoice.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace content {

// The yard's music, played as it is made: an easy-going tune in C major at 96 beats a minute,
// arranged in four-bar sections that bring its pad, bass, arpeggio, melody, bells and light
// drums in and out over chord progressions that change from section to section, each section
// with a melody of its own. It plays 3 min 20 s before its arrangement comes round again (the
// quiet intro is not repeated), fades in over its first seconds, and is the same on every run.
class YardMusic : public eng::AudioStream {
public:
    static std::shared_ptr<eng::AudioStream> Make() { return std::make_shared<YardMusic>(); }

    static constexpr float kBeatsPerMinute = 96.0f;
    static constexpr int kStepsPerBar = 16;  // sixteenth notes
    static constexpr int kBarsPerSection = 4;
    static constexpr float kFadeInSeconds = 4.0f;

    // Seconds until the arrangement repeats.
    static double CycleSeconds();
    // Sections in the arrangement, and the one that follows the last.
    static int SectionCount();
    static int LoopSection();

    void Begin(int rate) override;
    size_t Render(float* out, size_t frames) override;

private:
    void Step();
    void PlanMelody();
    void Play(const eng::NotePlan& plan);

    int rate = 44100;
    double framesPerStep = 0.0;
    double untilStep = 0.0;  // frames left before the next sixteenth
    int section = 0;
    int bar = 0;
    int step = 0;
    uint64_t played = 0;
    uint32_t noiseSeed = 7;
    // The current section's melody: per bar and sixteenth, a note (MIDI) or -1.
    std::array<std::array<int, kStepsPerBar>, kBarsPerSection> melody{};
    std::vector<eng::SynthVoice> voices;
};

}  // namespace content
