#include "engine/audio/AudioSynth.hpp"

#include "engine/audio/WaveTable.hpp"
#include "engine/core/Random.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

size_t Frames(float seconds) {
    return static_cast<size_t>(std::max(seconds, 0.0f) * kRate);
}

WaveTable::Shape ShapeOf(AudioSynth::Wave wave) {
    switch (wave) {
        case AudioSynth::Wave::Sine:
            return WaveTable::Shape::Sine;
        case AudioSynth::Wave::Square:
            return WaveTable::Shape::Square;
        case AudioSynth::Wave::Triangle:
            return WaveTable::Shape::Triangle;
        case AudioSynth::Wave::Saw:
            break;
    }
    return WaveTable::Shape::Saw;
}

// The wave's value at phase (cycles, [0, 1)) for a tone of hz, band-limited to the clip rate.
float Oscillator(AudioSynth::Wave wave, float phase, float hz) {
    return WaveTable::Read(WaveTable::Of(ShapeOf(wave)).CycleFor(hz, AudioClip::kSampleRate),
                           phase);
}

float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Adds a note into out from frame start: an attack ramp, then an exponential decay with the
// given half-life, ended by a short release at the note's end. Frames past the end of out
// wrap to its start when wrap is set (for seamless loops), else they are dropped.
struct Note {
    float hz = 440.0f;
    float level = 0.3f;
    float seconds = 1.0f;
    float attack = 0.005f;
    float halfLife = 0.0f;  // 0: no decay, a held note
    AudioSynth::Wave wave = AudioSynth::Wave::Sine;
};

void AddNote(std::vector<float>& out, size_t start, const Note& n, bool wrap) {
    const size_t length = Frames(n.seconds);
    const size_t attack = std::max<size_t>(Frames(n.attack), 1);
    const size_t release = std::min<size_t>(Frames(0.02f), length);
    const float decayPerFrame =
        n.halfLife > 0.0f ? std::pow(0.5f, 1.0f / (n.halfLife * kRate)) : 1.0f;
    float decay = 1.0f;
    float phase = 0.0f;
    const float step = n.hz / kRate;
    const std::vector<float>& cycle =
        WaveTable::Of(ShapeOf(n.wave)).CycleFor(n.hz, AudioClip::kSampleRate);
    for (size_t i = 0; i < length; ++i) {
        size_t at = start + i;
        if (at >= out.size()) {
            if (!wrap || out.empty()) {
                break;
            }
            at %= out.size();
        }
        float env = decay;
        if (i < attack) {
            env *= static_cast<float>(i) / static_cast<float>(attack);
        }
        if (i + release >= length) {
            env *= static_cast<float>(length - i) / static_cast<float>(release);
        }
        out[at] += n.level * env * WaveTable::Read(cycle, phase);
        phase += step;
        phase -= std::floor(phase);
        decay *= decayPerFrame;
    }
}

// Scales the loudest sample to peak (quiet clips are left as they are).
void Normalise(std::vector<float>& pcm, float peak) {
    float top = 0.0f;
    for (float s : pcm) {
        top = std::max(top, std::fabs(s));
    }
    if (top > peak) {
        for (float& s : pcm) {
            s *= peak / top;
        }
    }
}
// Scales the clip so its loudest sample is exactly peak, louder or quieter: the big moments
// are set to their level, not left where their partials happened to sum.
void NormaliseTo(std::vector<float>& pcm, float peak) {
    float top = 0.0f;
    for (float s : pcm) {
        top = std::max(top, std::fabs(s));
    }
    if (top > 0.0f) {
        for (float& s : pcm) {
            s *= peak / top;
        }
    }
}
}  // namespace

AudioSynth::Clip AudioSynth::Tone(float hz, float seconds, Wave wave, float level) {
    std::vector<float> pcm(Frames(seconds), 0.0f);
    Note n;
    n.hz = hz;
    n.level = level;
    n.seconds = seconds;
    n.wave = wave;
    AddNote(pcm, 0, n, false);
    return std::make_shared<AudioClip>("tone", std::move(pcm));
}

AudioSynth::Clip AudioSynth::Chime(float hz) {
    std::vector<float> pcm(Frames(1.2f), 0.0f);
    // Partials of a small bell: the hum, the strike note and two bright overtones.
    const float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f};
    const float levels[] = {0.35f, 0.2f, 0.12f, 0.06f};
    const float halfLives[] = {0.35f, 0.25f, 0.15f, 0.08f};
    for (int i = 0; i < 4; ++i) {
        Note n;
        n.hz = hz * ratios[i];
        n.level = levels[i];
        n.seconds = 1.2f;
        n.attack = 0.002f;
        n.halfLife = halfLives[i];
        AddNote(pcm, 0, n, false);
    }
    Normalise(pcm, 0.7f);
    return std::make_shared<AudioClip>("chime", std::move(pcm));
}

AudioSynth::Clip AudioSynth::Coin() {
    std::vector<float> pcm(Frames(0.35f), 0.0f);
    Note first;
    first.hz = NoteHz(83);  // B5
    first.level = 0.25f;
    first.seconds = 0.07f;
    first.wave = Wave::Square;
    AddNote(pcm, 0, first, false);
    Note second = first;
    second.hz = NoteHz(88);  // E6
    second.seconds = 0.28f;
    second.halfLife = 0.08f;
    AddNote(pcm, Frames(0.07f), second, false);
    return std::make_shared<AudioClip>("coin", std::move(pcm));
}

AudioSynth::Clip AudioSynth::Click() {
    std::vector<float> pcm(Frames(0.03f), 0.0f);
    Note n;
    n.hz = 2000.0f;
    n.level = 0.5f;
    n.seconds = 0.03f;
    n.attack = 0.0005f;
    n.halfLife = 0.004f;
    n.wave = Wave::Triangle;
    AddNote(pcm, 0, n, false);
    return std::make_shared<AudioClip>("click", std::move(pcm));
}

AudioSynth::Clip AudioSynth::Whoosh(uint64_t seed) {
    Random random(seed);
    const size_t length = Frames(0.6f);
    std::vector<float> pcm(length, 0.0f);
    // White noise through a one-pole low-pass whose corner sweeps up and back down.
    float low = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(length);
        float bump = std::sin(3.14159265f * x);
        float corner = 300.0f + 2500.0f * bump;
        float k = 1.0f - std::exp(-kTau * corner / kRate);
        low += k * (random.Range(-1.0f, 1.0f) - low);
        pcm[i] = low * bump * bump;
    }
    Normalise(pcm, 0.5f);
    return std::make_shared<AudioClip>("whoosh", std::move(pcm));
}

AudioSynth::Clip AudioSynth::Hammer(uint64_t seed) {
    Random random(seed);
    std::vector<float> pcm(Frames(0.25f), 0.0f);
    // The knock: a few milliseconds of noise dying fast.
    const size_t knock = Frames(0.03f);
    for (size_t i = 0; i < knock && i < pcm.size(); ++i) {
        const float env = 1.0f - static_cast<float>(i) / static_cast<float>(knock);
        pcm[i] += 0.6f * env * env * random.Range(-1.0f, 1.0f);
    }
    // The clang: two inharmonic partials of the struck plate.
    const float partials[] = {620.0f, 1510.0f};
    const float levels[] = {0.3f, 0.15f};
    for (int i = 0; i < 2; ++i) {
        Note n;
        n.hz = partials[i];
        n.level = levels[i];
        n.seconds = 0.25f;
        n.attack = 0.001f;
        n.halfLife = 0.04f;
        n.wave = Wave::Triangle;
        AddNote(pcm, 0, n, false);
    }
    Normalise(pcm, 0.6f);
    return std::make_shared<AudioClip>("hammer", std::move(pcm));
}

AudioSynth::Clip AudioSynth::LevelUp() {
    std::vector<float> pcm(Frames(1.1f), 0.0f);
    // C - E - G - C, each a plucked square note, the last held and ringing.
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Note n;
        n.hz = NoteHz(notes[i]);
        n.level = 0.2f;
        n.seconds = i == 3 ? 0.8f : 0.2f;
        n.attack = 0.003f;
        n.halfLife = i == 3 ? 0.25f : 0.08f;
        n.wave = Wave::Square;
        AddNote(pcm, Frames(0.09f * static_cast<float>(i)), n, false);
        Note shine = n;
        shine.hz *= 2.0f;
        shine.level = 0.08f;
        shine.wave = Wave::Sine;
        AddNote(pcm, Frames(0.09f * static_cast<float>(i)), shine, false);
    }
    NormaliseTo(pcm, 0.7f);
    return std::make_shared<AudioClip>("levelup", std::move(pcm));
}

AudioSynth::Clip AudioSynth::Purchase() {
    std::vector<float> pcm(Frames(0.42f), 0.0f);
    Note thump;
    thump.hz = 150.0f;
    thump.level = 0.3f;
    thump.seconds = 0.12f;
    thump.attack = 0.002f;
    thump.halfLife = 0.03f;
    AddNote(pcm, 0, thump, false);
    const int notes[] = {76, 83};  // E5, B5
    for (int i = 0; i < 2; ++i) {
        Note n;
        n.hz = NoteHz(notes[i]);
        n.level = 0.2f;
        n.seconds = i == 0 ? 0.1f : 0.3f;
        n.attack = 0.003f;
        n.halfLife = i == 0 ? 0.05f : 0.09f;
        n.wave = Wave::Triangle;
        AddNote(pcm, Frames(0.07f * static_cast<float>(i)), n, false);
    }
    NormaliseTo(pcm, 0.5f);
    return std::make_shared<AudioClip>("purchase", std::move(pcm));
}

AudioSynth::Clip AudioSynth::Launch(uint64_t seed) {
    Random random(seed);
    const size_t length = Frames(2.2f);
    std::vector<float> pcm(length, 0.0f);
    // The horn: two saws a fifth apart, softened by a low-pass, swelling in and dying out.
    for (float hz : {98.0f, 146.8f}) {
        Note horn;
        horn.hz = hz;
        horn.level = 0.22f;
        horn.seconds = 1.3f;
        horn.attack = 0.12f;
        horn.halfLife = 2.0f;
        horn.wave = Wave::Saw;
        std::vector<float> voice(length, 0.0f);
        AddNote(voice, 0, horn, false);
        float low = 0.0f;
        for (size_t i = 0; i < length; ++i) {
            low += 0.06f * (voice[i] - low);
            pcm[i] += low * 2.0f;
        }
    }
    // The splash: noise through a falling low-pass, from the moment the hull meets the water.
    const size_t from = Frames(0.9f);
    float low = 0.0f;
    for (size_t i = from; i < length; ++i) {
        const float x = static_cast<float>(i - from) / static_cast<float>(length - from);
        const float corner = 3000.0f * (1.0f - x) + 300.0f;
        const float k = 1.0f - std::exp(-kTau * corner / kRate);
        low += k * (random.Range(-1.0f, 1.0f) - low);
        const float env = std::min(x * 25.0f, 1.0f) * (1.0f - x) * (1.0f - x);
        pcm[i] += 0.5f * low * env;
    }
    NormaliseTo(pcm, 0.6f);
    return std::make_shared<AudioClip>("launch", std::move(pcm));
}

AudioSynth::Clip AudioSynth::Sale() {
    std::vector<float> pcm(Frames(1.4f), 0.0f);
    // The register's bell: a major chord of bright partials.
    for (int note : {79, 83, 86, 91}) {  // G5 B5 D6 G6
        for (float ratio : {1.0f, 2.0f}) {
            Note n;
            n.hz = NoteHz(note) * ratio;
            n.level = ratio == 1.0f ? 0.12f : 0.04f;
            n.seconds = 1.3f;
            n.attack = 0.002f;
            n.halfLife = ratio == 1.0f ? 0.4f : 0.2f;
            AddNote(pcm, Frames(0.12f), n, false);
        }
    }
    // The coins: quick high blips, falling in before and with the bell.
    const int coins[] = {88, 91, 95, 93, 96, 100};
    for (int i = 0; i < 6; ++i) {
        Note n;
        n.hz = NoteHz(coins[i]);
        n.level = 0.1f;
        n.seconds = 0.12f;
        n.attack = 0.001f;
        n.halfLife = 0.03f;
        n.wave = Wave::Square;
        AddNote(pcm, Frames(0.05f * static_cast<float>(i)), n, false);
    }
    NormaliseTo(pcm, 0.8f);
    return std::make_shared<AudioClip>("sale", std::move(pcm));
}

AudioSynth::Clip AudioSynth::Reward() {
    std::vector<float> pcm(Frames(1.2f), 0.0f);
    const int sparkle[] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i) {
        Note n;
        n.hz = NoteHz(sparkle[i]);
        n.level = 0.09f;
        n.seconds = 0.25f;
        n.attack = 0.002f;
        n.halfLife = 0.06f;
        n.wave = Wave::Triangle;
        AddNote(pcm, Frames(0.045f * static_cast<float>(i)), n, false);
    }
    for (int note : {72, 76, 79, 84}) {
        Note n;
        n.hz = NoteHz(note);
        n.level = 0.1f;
        n.seconds = 0.9f;
        n.attack = 0.01f;
        n.halfLife = 0.35f;
        n.wave = Wave::Triangle;
        AddNote(pcm, Frames(0.27f), n, false);
    }
    NormaliseTo(pcm, 0.65f);
    return std::make_shared<AudioClip>("reward", std::move(pcm));
}

AudioSynth::Clip AudioSynth::CraneHum() {
    const size_t length = Frames(1.0f);
    std::vector<float> pcm(length, 0.0f);
    // A saw at mains-like pitch, softened, whose level swells with the motor's load.
    float low = 0.0f;
    float phase = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(length);
        const float hz = 70.0f + 25.0f * std::sin(3.14159265f * x);
        phase += hz / kRate;
        phase -= std::floor(phase);
        low += 0.08f * (Oscillator(Wave::Saw, phase, hz) - low);
        const float swell = std::sin(3.14159265f * x);
        pcm[i] = 0.5f * low * swell;
    }
    Note clunk;
    clunk.hz = 140.0f;
    clunk.level = 0.35f;
    clunk.seconds = 0.15f;
    clunk.attack = 0.001f;
    clunk.halfLife = 0.03f;
    clunk.wave = Wave::Triangle;
    AddNote(pcm, Frames(0.85f), clunk, false);
    Normalise(pcm, 0.55f);
    return std::make_shared<AudioClip>("crane", std::move(pcm));
}

AudioSynth::Clip AudioSynth::MusicBed() {
    // The longest clip by far, and the same on every call: made once, shared by every scene.
    static const Clip bed = MakeMusicBed();
    return bed;
}

AudioSynth::Clip AudioSynth::MakeMusicBed() {
    // Four bars of 4/4 at 100 beats a minute over I - vi - IV - V in C major.
    constexpr float kBeat = 0.6f;
    constexpr int kBars = 4;
    const size_t length = Frames(kBeat * 4 * kBars);
    std::vector<float> pcm(length, 0.0f);
    const int chords[kBars][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < kBars; ++bar) {
        size_t barStart = Frames(kBeat * 4 * static_cast<float>(bar));
        for (int note : chords[bar]) {
            Note pad;
            pad.hz = NoteHz(note);
            pad.level = 0.08f;
            pad.seconds = kBeat * 4.2f;  // rings a little into the next bar (and round the loop)
            pad.attack = 0.3f;
            pad.halfLife = 2.5f;
            pad.wave = Wave::Triangle;
            AddNote(pcm, barStart, pad, true);
        }
        for (int beat : {0, 2}) {
            Note bass;
            bass.hz = NoteHz(chords[bar][0] - 24);
            bass.level = 0.22f;
            bass.seconds = kBeat * 1.8f;
            bass.attack = 0.01f;
            bass.halfLife = 0.5f;
            AddNote(pcm, barStart + Frames(kBeat * static_cast<float>(beat)), bass, true);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            Note pluck;
            pluck.hz = NoteHz(chords[bar][pattern[eighth]] + 12);
            pluck.level = 0.07f;
            pluck.seconds = kBeat;
            pluck.attack = 0.003f;
            pluck.halfLife = 0.12f;
            AddNote(pcm, barStart + Frames(kBeat * 0.5f * static_cast<float>(eighth)), pluck, true);
        }
    }
    Normalise(pcm, 0.45f);
    return std::make_shared<AudioClip>("music", std::move(pcm));
}

}  // namespace eng
