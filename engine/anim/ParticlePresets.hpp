#pragma once
#include "engine/anim/ParticleSettings.hpp"

#include <glm/vec4.hpp>

namespace eng {

// The stock looks of the yard's effects, in world units (scale them for the HUD canvas).
class ParticlePresets {
public:
    // A fountain of spinning gold coins that fall back and fade.
    static ParticleSettings Coins(int count = 12);
    // Soft puffs that rise, swell and thin out; darker for engine smoke.
    static ParticleSettings Smoke(const glm::vec4& colour = {0.85f, 0.85f, 0.85f, 0.7f},
                                  int count = 8);
    // Quick hot sparks thrown wide, for a hammer strike or a weld.
    static ParticleSettings Sparks(int count = 16);
    // Bright paper squares in several colours that flutter down.
    static ParticleSettings Confetti(int count = 60);
    // A steady stream of fading dots left behind a moving object.
    static ParticleSettings Trail(const glm::vec4& colour = {0.6f, 0.9f, 1.0f, 0.8f});
    // The same look at another size: distances, speeds, sizes and gravity times factor
    // (the HUD canvas counts in reference pixels).
    static ParticleSettings Scaled(ParticleSettings look, float factor);
};

}  // namespace eng
