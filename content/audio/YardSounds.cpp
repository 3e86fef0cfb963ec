/*
 * Synthesises the effects on the first call, then shares that one set.
 */
#include "content/audio/YardSounds.hpp"

namespace content {

const YardSounds& YardSounds::Get() {
    // Filled in field order; all are Clip, so a swapped pair would still compile.
    static const YardSounds sounds{
        eng::AudioSynth::Coin(),    eng::AudioSynth::Click(),    eng::AudioSynth::Hammer(),
        eng::AudioSynth::LevelUp(), eng::AudioSynth::CraneHum(), eng::AudioSynth::Purchase(),
        eng::AudioSynth::Launch(),  eng::AudioSynth::Sale(),     eng::AudioSynth::Reward()};
    return sounds;
}

}  // namespace content
