#pragma once
#include "engine/audio/WaveTable.hpp"

#include <cstdint>
#include <vector>

namespace eng {

// How one synthesised note sounds: its pitch, level and envelope, the wave it is read from, and
// the optional touches that make drums and pads (a pitch drop, noise, a detuned twin).
struct NotePlan {
    float hz = 440.0f;
    float level = 0.1f;
    float seconds = 0.5f;   // how long the key is held; the release follows
    float attack = 0.005f;  // rise to full level
    float halfLife = 0.0f;  // decay while held (0: none)
    float release = 0.05f;  // fall to silence after the key is let go
    WaveTable::Shape shape = WaveTable::Shape::Sine;
    float detuneCents = 0.0f;  // a second oscillator this far above: a slow chorus (0: none)
    float dropFrom = 1.0f;     // the pitch starts this many times higher and falls to hz
    float dropSeconds = 0.0f;
    float noise = 0.0f;  // share of filtered noise mixed in, 0..1
    float noiseCorner = 4000.0f;
};

// One playing note of a synthesiser: band-limited oscillators through an envelope, made one
// sample at a time. Plain state only, so a music stream can keep a pool of them.
class SynthVoice {
public:
    void Start(const NotePlan& plan, int rate, uint32_t noiseSeed);
    // The next sample; 0 once the note has died away.
    float Next();
    bool Done() const { return done; }
    // Frames since the note started (the oldest note is the one taken when all are busy).
    uint64_t Age() const { return frame; }

private:
    NotePlan plan;
    const std::vector<float>* cycle = nullptr;
    float rate = 44100.0f;
    float phase = 0.0f;
    float twinPhase = 0.0f;
    float twinRatio = 1.0f;
    float decay = 1.0f;
    float decayPerFrame = 1.0f;
    float low = 0.0f;
    float lowK = 0.0f;
    uint32_t noiseState = 1;
    uint64_t frame = 0;
    uint64_t attackFrames = 1;
    uint64_t heldFrames = 0;
    uint64_t releaseFrames = 1;
    bool done = true;
};

}  // namespace eng
