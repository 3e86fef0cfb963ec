#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace eng {

// How an effect emits and how its particles move, grow and fade: the look of coins, smoke,
// sparks or confetti.
struct ParticleSettings {
    // A colour of the colour-over-life curve at a fraction of a particle's life.
    struct ColourKey {
        float at = 0.0f;
        glm::vec4 colour{1.0f};
    };

    // Emission. Each cycle starts with a burst, then emits rate per second for duration
    // seconds; a looping effect starts a new cycle when one ends.
    int burstCount = 10;
    float rate = 0.0f;
    float duration = 0.0f;
    bool loop = false;
    int maxParticles = 200;

    // Where particles are born: within radius of the effect's origin.
    float radius = 0.0f;
    // Launch: a speed along a direction spread over a cone (degrees from the direction).
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadDegrees = 30.0f;
    float speedMin = 1.0f;
    float speedMax = 2.0f;
    // Motion: constant acceleration, and drag as the share of speed lost per second.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float drag = 0.0f;

    float lifetimeMin = 0.8f;
    float lifetimeMax = 1.2f;
    // Size over life runs from sizeStart to sizeEnd, times a per-particle factor in
    // [sizeJitterMin, sizeJitterMax].
    float sizeStart = 0.2f;
    float sizeEnd = 0.2f;
    float sizeJitterMin = 1.0f;
    float sizeJitterMax = 1.0f;
    float spinMin = 0.0f;  // degrees per second
    float spinMax = 0.0f;

    // Colour over life (keys in ascending order of at); empty means opaque white throughout.
    std::vector<ColourKey> colourOverLife;
    // Each particle picks one of these at birth as its tint; empty means white.
    std::vector<glm::vec4> palette;

    // Each particle a coin: a disc with a darker rim that flips as it spins, not a flat square.
    bool coins = false;

    // Particles born in the world stay behind a moving effect (a trail); otherwise they move
    // with it.
    bool worldSpace = true;
};

}  // namespace eng
