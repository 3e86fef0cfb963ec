#pragma once
#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <memory>

namespace eng {

// Makes the game's sounds at start-up from a few oscillators and noise, so no sound files ship.
// Every clip is the same on every run (the noise comes from a seeded generator).
class AudioSynth {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    enum class Wave { Sine, Square, Triangle, Saw };

    // A plain note with short fades at both ends so it does not click.
    static Clip Tone(float hz, float seconds, Wave wave = Wave::Sine, float level = 0.5f);
    // A bell-like ping: a few inharmonic partials dying away.
    static Clip Chime(float hz = 1046.5f);
    // The bright two-note blip of money coming in.
    static Clip Coin();
    // A tiny tick for buttons.
    static Clip Click();
    // A breath of filtered noise that swells and fades, for things flying past.
    static Clip Whoosh(uint64_t seed = 1);
    // A hammer on steel: a sharp knock of noise over a short ringing clang.
    static Clip Hammer(uint64_t seed = 2);
    // A rising major arpeggio with a bell on top, for a new level.
    static Clip LevelUp();
    // Money spent on something new: a quick rising pair over a soft thump.
    static Clip Purchase();
    // A ship leaving the slipway: a ship's horn in a low fifth, then a splash of water.
    static Clip Launch(uint64_t seed = 3);
    // A ship sold: a bright bell chord with a cascade of coins, the yard's big moment.
    static Clip Sale();
    // A reward collected: a sparkle of quick high notes rising into a chord.
    static Clip Reward();
    // A crane's motor: a low hum that swells and settles, with a clunk at the end.
    static Clip CraneHum();
    // A calm four-bar loop (pads, bass and a plucked arpeggio) whose end runs into its start.
    static Clip MusicBed();

private:
    static Clip MakeMusicBed();
};

}  // namespace eng
