/*
 * Renders one note a sample at a time. Start turns the plan's times and pitches into frame counts
 * and per-frame factors and resets the running state; Next reads the wave, shapes it with the
 * envelope and moves on one frame, giving zeros once the release has run out.
 */
#include "engine/audio/SynthVoice.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

void SynthVoice::Start(const NotePlan& s, int sampleRate, uint32_t noiseSeed) {
    plan = s;
    rate = static_cast<float>(std::max(sampleRate, 1));
    // The richest cycle the highest pitch of the note allows (a pitch drop starts above hz).
    const float top = s.hz * std::max(s.dropFrom, 1.0f) * (s.detuneCents > 0.0f ? 1.06f : 1.0f);
    cycle = &WaveTable::Of(s.shape).CycleFor(top, sampleRate);
    phase = 0.0f;
    twinPhase = 0.37f;  // out of step with the first, so the pair does not start doubled
    twinRatio = std::pow(2.0f, s.detuneCents / 1200.0f);
    decay = 1.0f;
    // The factor that halves the level every halfLife seconds: at 0.5 s and 44100 Hz, 22050
    // multiplications bring it to 0.5.
    decayPerFrame = s.halfLife > 0.0f ? std::pow(0.5f, 1.0f / (s.halfLife * rate)) : 1.0f;
    low = 0.0f;
    lowK = 1.0f - std::exp(-6.2831853f * s.noiseCorner / rate);
    // Xorshift never leaves zero, so a zero seed becomes 1.
    noiseState = noiseSeed ? noiseSeed : 1u;
    frame = 0;
    // At least one frame, as Next divides by it.
    attackFrames = std::max<uint64_t>(static_cast<uint64_t>(s.attack * rate), 1);
    heldFrames = static_cast<uint64_t>(std::max(s.seconds, 0.0f) * rate);
    releaseFrames = std::max<uint64_t>(static_cast<uint64_t>(s.release * rate), 1);
    done = false;
}

float SynthVoice::Next() {
    if (done) {
        return 0.0f;
    }
    float env = decay;
    if (frame < attackFrames) {
        env *= static_cast<float>(frame) / static_cast<float>(attackFrames);
    }
    // The release scales what attack and decay leave, so a note let go during its attack does not
    // jump to full level.
    if (frame >= heldFrames) {
        const uint64_t into = frame - heldFrames;
        if (into >= releaseFrames) {
            done = true;
            return 0.0f;
        }
        env *= 1.0f - static_cast<float>(into) / static_cast<float>(releaseFrames);
    }
    float hz = plan.hz;
    if (plan.dropSeconds > 0.0f && plan.dropFrom != 1.0f) {
        const float t = std::min(static_cast<float>(frame) / (plan.dropSeconds * rate), 1.0f);
        // Falls by equal ratios, not equal steps: with dropFrom 4, halfway through the drop the
        // pitch is 4^0.5 = 2 times hz.
        hz *= std::pow(plan.dropFrom, 1.0f - t);
    }
    float tone = WaveTable::Read(*cycle, phase);
    phase += hz / rate;
    phase -= std::floor(phase);
    if (plan.detuneCents > 0.0f) {
        tone = 0.5f * (tone + WaveTable::Read(*cycle, twinPhase));
        twinPhase += hz * twinRatio / rate;
        twinPhase -= std::floor(twinPhase);
    }
    float sample = tone;
    if (plan.noise > 0.0f) {
        // xorshift32: plain, fast and the same on every run.
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        const float white = static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
        low += lowK * (white - low);
        sample = (1.0f - plan.noise) * tone + plan.noise * low;
    }
    decay *= decayPerFrame;
    ++frame;
    return plan.level * env * sample;
}

}  // namespace eng
