#pragma once
#include "engine/audio/AudioSynth.hpp"

namespace content {

// The yard's sound effects, synthesised once for the whole run: the clips are the same every
// time and never change, so a yard scene built again (a restart, a sale of the company) takes
// the ones already made instead of spending a tenth of a second making them anew.
class YardSounds {
public:
    using Clip = eng::AudioSynth::Clip;

    Clip coin;
    Clip click;
    Clip hammer;
    Clip levelUp;
    Clip craneHum;
    Clip purchase;
    Clip launch;
    Clip sale;
    Clip reward;

    static const YardSounds& Get();
};

}  // namespace content
