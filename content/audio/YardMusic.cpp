#include "content/audio/YardMusic.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using Shape = eng::WaveTable::Shape;

// Layers a section may hold.
enum Layer : unsigned {
    kPad = 1u << 0,
    kBass = 1u << 1,
    kArp = 1u << 2,
    kLead = 1u << 3,
    kBells = 1u << 4,
    kDrums = 1u << 5,
};

// A chord: its root (MIDI, in the octave above middle C's) and whether its third is minor.
struct Chord {
    int root;
    bool minor;
};

// Four-bar progressions in C major.
constexpr Chord kProgressions[][4] = {
    {{60, false}, {69, true}, {65, false}, {67, false}},  // I  vi IV V
    {{69, true}, {65, false}, {60, false}, {67, false}},  // vi IV I  V
    {{65, false}, {67, false}, {64, true}, {69, true}},   // IV V  iii vi
    {{60, false}, {67, false}, {69, true}, {65, false}},  // I  V  vi IV
    {{62, true}, {67, false}, {60, false}, {69, true}},   // ii V  I  vi
};

struct Section {
    int progression;
    unsigned layers;
    uint32_t seed;  // the melody's and the arpeggio's own
};

// The arrangement: a slow build, a full stretch, a breather with bells, and a second build over
// other progressions, so no ten seconds sound like the ten before.
constexpr Section kSections[] = {
    {0, kPad, 11},
    {0, kPad | kBass, 12},
    {0, kPad | kBass | kArp, 13},
    {1, kPad | kBass | kArp | kLead, 14},
    {3, kPad | kBass | kArp | kLead | kDrums, 15},
    {1, kPad | kBass | kArp | kLead | kDrums, 16},
    {2, kPad | kBells | kArp, 17},
    {4, kPad | kBass | kBells, 18},
    {4, kPad | kBass | kArp | kLead, 19},
    {0, kPad | kBass | kArp | kLead | kDrums, 20},
    {3, kPad | kBass | kLead | kDrums, 21},
    {2, kPad | kBass | kArp | kBells | kDrums, 22},
    {1, kPad | kArp | kBells, 23},
    {3, kPad | kBass | kArp, 24},
    {0, kPad | kBass | kArp | kLead, 25},
    {4, kPad | kBass | kArp | kLead | kDrums, 26},
    {2, kPad | kBass | kLead | kDrums | kBells, 27},
    {1, kPad | kBass | kArp | kLead | kDrums, 28},
    {3, kPad | kBass | kArp | kBells, 29},
    {2, kPad | kBells | kBass, 30},
};
constexpr int kSectionCount = static_cast<int>(sizeof(kSections) / sizeof(kSections[0]));
constexpr int kLoopSection = 1;  // the intro plays once

// The C major pentatonic scale in semitones above C.
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};

float Hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::array<int, 3> Triad(const Chord& c) {
    return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
}

// The whole mix's level: about -21 dBFS, a bed under the yard's sounds.
constexpr float kLevel = 1.25f;

// A small generator of its own, so the music never draws from the game's random numbers.
uint32_t NextRandom(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

}  // namespace

double YardMusic::CycleSeconds() {
    const double bar = 4.0 * 60.0 / kBeatsPerMinute;
    return bar * kBarsPerSection * (kSectionCount - kLoopSection);
}

int YardMusic::SectionCount() {
    return kSectionCount;
}

int YardMusic::LoopSection() {
    return kLoopSection;
}

void YardMusic::Begin(int sampleRate) {
    rate = std::max(sampleRate, 1);
    framesPerStep = rate * 60.0 / kBeatsPerMinute / 4.0;
    untilStep = 0.0;
    section = 0;
    bar = 0;
    step = 0;
    played = 0;
    voices.assign(40, eng::SynthVoice{});
    PlanMelody();
}

void YardMusic::PlanMelody() {
    const Section& s = kSections[section];
    uint32_t state = s.seed * 2654435761u;
    // Rhythms of one bar (sixteenths that start a note), picked per bar.
    static constexpr uint16_t kRhythms[] = {
        0b1000100010001000, 0b1000001010001000, 0b1010001010000000,
        0b1000100000101000, 0b1001001000100000, 0b1000000010101010,
    };
    int degree = 2 + static_cast<int>(NextRandom(state) % 3);  // where in the scale it starts
    for (int b = 0; b < kBarsPerSection; ++b) {
        const uint16_t rhythm = kRhythms[NextRandom(state) % 6];
        const std::array<int, 3> chord = Triad(kProgressions[s.progression][b]);
        for (int k = 0; k < kStepsPerBar; ++k) {
            melody[static_cast<size_t>(b)][static_cast<size_t>(k)] = -1;
            if (!(rhythm & (1u << (kStepsPerBar - 1 - k)))) {
                continue;
            }
            // A walk of small steps over two octaves of the scale.
            const int move = static_cast<int>(NextRandom(state) % 5) - 2;
            degree = std::clamp(degree + move, 0, 9);
            int note = 72 + 12 * (degree / 5) + kPentatonic[degree % 5];
            if (k == 0) {
                // The bar's first note sits on the chord: the nearest chord tone.
                int best = note;
                int bestGap = 99;
                for (int tone : chord) {
                    for (int octave = 0; octave <= 2; ++octave) {
                        const int candidate = tone % 12 + 60 + 12 * octave;
                        if (candidate >= 67 && std::abs(candidate - note) < bestGap) {
                            bestGap = std::abs(candidate - note);
                            best = candidate;
                        }
                    }
                }
                note = best;
            }
            melody[static_cast<size_t>(b)][static_cast<size_t>(k)] = note;
        }
    }
    // The section's last bar ends on a held note, so phrases breathe.
    for (int k = 12; k < kStepsPerBar; ++k) {
        melody[kBarsPerSection - 1][static_cast<size_t>(k)] = k == 12 ? 72 : -1;
    }
}

void YardMusic::Play(const eng::NotePlan& plan) {
    auto slot = std::find_if(voices.begin(), voices.end(),
                             [](const eng::SynthVoice& v) { return v.Done(); });
    if (slot == voices.end()) {
        slot = std::max_element(
            voices.begin(), voices.end(),
            [](const eng::SynthVoice& a, const eng::SynthVoice& b) { return a.Age() < b.Age(); });
    }
    noiseSeed = noiseSeed * 747796405u + 2891336453u;
    slot->Start(plan, rate, noiseSeed);
}

void YardMusic::Step() {
    const Section& s = kSections[section];
    const Chord chord = kProgressions[s.progression][bar];
    const std::array<int, 3> triad = Triad(chord);
    const float beat = 60.0f / kBeatsPerMinute;

    if ((s.layers & kPad) && step == 0) {
        // Each section voices its chords in its own inversion.
        const int inversion = static_cast<int>(s.seed % 3);
        for (size_t i = 0; i < triad.size(); ++i) {
            const int note = triad[i] + (static_cast<int>(i) < inversion ? 12 : 0);
            eng::NotePlan pad;
            pad.hz = Hz(note - 12);
            pad.level = 0.045f;
            pad.seconds = beat * 3.8f;
            pad.attack = 0.35f;
            pad.halfLife = 4.0f;
            pad.release = 0.7f;
            pad.shape = Shape::Triangle;
            pad.detuneCents = 8.0f;
            Play(pad);
        }
    }
    // Bass lines: on the beats with a pickup, pushed off-beats, or a walk up the chord.
    static constexpr uint16_t kBassRhythms[] = {0b1000000010000010, 0b1000001000100000,
                                                0b1000100010001000};
    const int bassLine = static_cast<int>((s.seed / 3) % 3);
    if ((s.layers & kBass) && (kBassRhythms[bassLine] & (1u << (kStepsPerBar - 1 - step)))) {
        const int walk[] = {0, 4, 7, 12};
        const int interval = bassLine == 2 ? walk[step / 4] - (chord.minor && step / 4 == 1 ? 1 : 0)
                                           : (step == 14 ? 7 : 0);
        eng::NotePlan bass;
        bass.hz = Hz(chord.root - 24 + interval);
        bass.level = 0.16f;
        bass.seconds = bassLine == 2 || step == 14 ? beat * 0.8f : beat * 1.4f;
        bass.attack = 0.008f;
        bass.halfLife = 0.6f;
        bass.release = 0.08f;
        bass.shape = Shape::Triangle;
        Play(bass);
    }
    if ((s.layers & kArp) && step % 2 == 0) {
        static constexpr int kPatterns[][8] = {
            {0, 1, 2, 1, 0, 2, 1, 2},
            {0, 2, 1, 2, 0, 1, 2, 1},
            {2, 1, 0, 1, 2, 0, 1, 0},
            {0, 1, 2, 0, 1, 2, 0, 2},
        };
        const int pattern = static_cast<int>(s.seed % 4);
        eng::NotePlan pluck;
        pluck.hz = Hz(triad[static_cast<size_t>(kPatterns[pattern][step / 2])] + 12);
        pluck.level = 0.04f;
        pluck.seconds = beat * 0.45f;
        pluck.attack = 0.003f;
        pluck.halfLife = 0.14f;
        pluck.release = 0.05f;
        pluck.shape = Shape::Triangle;
        Play(pluck);
    }
    if (s.layers & kLead) {
        const int note = melody[static_cast<size_t>(bar)][static_cast<size_t>(step)];
        if (note >= 0) {
            eng::NotePlan lead;
            lead.hz = Hz(note);
            lead.level = 0.03f;
            lead.seconds = beat * (step == 12 && bar == kBarsPerSection - 1 ? 1.0f : 0.4f);
            lead.attack = 0.01f;
            lead.halfLife = 0.35f;
            lead.release = 0.12f;
            lead.shape = Shape::Square;
            Play(lead);
            eng::NotePlan body = lead;  // a soft sine under it rounds the square off
            body.level = 0.035f;
            body.shape = Shape::Sine;
            Play(body);
        }
    }
    if ((s.layers & kBells) && (step == 0 || step == 10) && bar % 2 == 0) {
        const int note = triad[static_cast<size_t>((bar / 2 + step / 10) % 3)] + 24;
        for (float ratio : {1.0f, 2.76f}) {
            eng::NotePlan bell;
            bell.hz = Hz(note) * ratio;
            bell.level = ratio == 1.0f ? 0.05f : 0.015f;
            bell.seconds = 1.5f;
            bell.attack = 0.002f;
            bell.halfLife = ratio == 1.0f ? 0.45f : 0.15f;
            bell.release = 0.3f;
            Play(bell);
        }
    }
    if (s.layers & kDrums) {
        if (step == 0 || step == 8) {
            eng::NotePlan kick;
            kick.hz = 48.0f;
            kick.level = 0.2f;
            kick.seconds = 0.18f;
            kick.attack = 0.001f;
            kick.halfLife = 0.06f;
            kick.release = 0.04f;
            kick.dropFrom = 3.0f;
            kick.dropSeconds = 0.06f;
            Play(kick);
        }
        if (step % 4 == 2) {
            eng::NotePlan shaker;
            shaker.level = 0.05f;
            shaker.seconds = 0.04f;
            shaker.attack = 0.002f;
            shaker.halfLife = 0.015f;
            shaker.release = 0.02f;
            shaker.noise = 1.0f;
            shaker.noiseCorner = 9000.0f;
            Play(shaker);
        }
    }

    if (++step == kStepsPerBar) {
        step = 0;
        if (++bar == kBarsPerSection) {
            bar = 0;
            if (++section == kSectionCount) {
                section = kLoopSection;
            }
            PlanMelody();
        }
    }
}

size_t YardMusic::Render(float* out, size_t frames) {
    const double fadeFrames = kFadeInSeconds * rate;
    for (size_t i = 0; i < frames; ++i) {
        if (untilStep <= 0.0) {
            Step();
            untilStep += framesPerStep;
        }
        untilStep -= 1.0;
        float sum = 0.0f;
        for (eng::SynthVoice& v : voices) {
            if (!v.Done()) {
                sum += v.Next();
            }
        }
        sum *= kLevel;
        if (played < fadeFrames) {
            const float x = static_cast<float>(played / fadeFrames);
            sum *= x * x;  // an ear-friendly curve: slow at first
        }
        // A soft knee above 0.5 so a crowded moment rounds off instead of clipping.
        const float a = std::fabs(sum);
        if (a > 0.5f) {
            sum = std::copysign(0.5f + (a - 0.5f) / (1.0f + 2.0f * (a - 0.5f)), sum);
        }
        out[i] = sum;
        ++played;
    }
    return frames;
}

}  // namespace content
