/*
 * Builds the stock looks as plain ParticleSettings values that a ParticleEffect later plays. Each
 * preset starts from the struct's defaults and overrides only what its look needs, so changing a
 * default also changes the presets that leave it alone. No state is shared between calls.
 */
#include "engine/anim/ParticlePresets.hpp"

namespace eng {

namespace {
// Keeps the hue and zeroes only alpha, so blending towards it thins the colour without darkening
// it.
glm::vec4 Faded(glm::vec4 c) {
    c.a = 0.0f;
    return c;
}
}  // namespace

ParticleSettings ParticlePresets::Coins(int count) {
    ParticleSettings s;
    const glm::vec4 gold{1.0f, 0.82f, 0.2f, 1.0f};
    s.burstCount = count;
    s.spreadDegrees = 35.0f;
    s.speedMin = 3.0f;
    s.speedMax = 5.0f;
    s.gravity = {0.0f, -12.0f, 0.0f};
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.1f;
    s.sizeStart = 0.28f;
    s.sizeEnd = 0.22f;
    s.sizeJitterMin = 0.85f;
    s.sizeJitterMax = 1.15f;
    // For coins the angle sets the drawn width through its cosine, so this spin flips them instead
    // of turning them in the view plane.
    s.spinMin = -360.0f;
    s.spinMax = 360.0f;
    s.colourOverLife = {{0.0f, gold}, {0.75f, gold}, {1.0f, Faded(gold)}};
    s.coins = true;
    return s;
}

ParticleSettings ParticlePresets::Smoke(const glm::vec4& colour, int count) {
    ParticleSettings s;
    s.burstCount = count;
    s.radius = 0.2f;
    s.spreadDegrees = 25.0f;
    s.speedMin = 0.4f;
    s.speedMax = 0.9f;
    s.gravity = {0.0f, 0.3f, 0.0f};  // warm air rises
    s.drag = 0.8f;
    s.lifetimeMin = 1.5f;
    s.lifetimeMax = 2.5f;
    s.sizeStart = 0.4f;
    s.sizeEnd = 1.4f;
    s.sizeJitterMin = 0.8f;
    s.sizeJitterMax = 1.2f;
    s.spinMin = -30.0f;
    s.spinMax = 30.0f;
    // Starting transparent keeps puffs from popping in; one living 2 s reaches full colour after
    // 0.3 s.
    s.colourOverLife = {{0.0f, Faded(colour)}, {0.15f, colour}, {1.0f, Faded(colour)}};
    return s;
}

ParticleSettings ParticlePresets::Sparks(int count) {
    ParticleSettings s;
    s.burstCount = count;
    s.spreadDegrees = 70.0f;
    s.speedMin = 3.0f;
    s.speedMax = 6.0f;
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.5f;
    s.sizeStart = 0.08f;
    s.sizeEnd = 0.02f;
    s.colourOverLife = {{0.0f, {1.0f, 1.0f, 0.7f, 1.0f}},
                        {0.5f, {1.0f, 0.6f, 0.1f, 1.0f}},
                        {1.0f, {0.9f, 0.2f, 0.0f, 0.0f}}};
    return s;
}

ParticleSettings ParticlePresets::Confetti(int count) {
    ParticleSettings s;
    s.burstCount = count;
    // Emit cuts a burst to the room left under maxParticles, so a count of 300 needs the cap
    // raised to 300.
    s.maxParticles = count > 200 ? count : 200;
    s.radius = 0.1f;
    s.spreadDegrees = 40.0f;
    s.speedMin = 4.0f;
    s.speedMax = 7.0f;
    s.gravity = {0.0f, -4.0f, 0.0f};
    s.drag = 1.5f;  // paper stalls and flutters
    s.lifetimeMin = 1.5f;
    s.lifetimeMax = 2.5f;
    s.sizeStart = 0.15f;
    s.sizeEnd = 0.15f;
    s.sizeJitterMin = 0.7f;
    s.sizeJitterMax = 1.2f;
    s.spinMin = -540.0f;
    s.spinMax = 540.0f;
    // White keys leave the palette tint unchanged, since the two are multiplied.
    s.colourOverLife = {{0.0f, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    s.palette = {{0.95f, 0.26f, 0.21f, 1.0f},
                 {1.0f, 0.76f, 0.03f, 1.0f},
                 {0.3f, 0.69f, 0.31f, 1.0f},
                 {0.13f, 0.59f, 0.95f, 1.0f},
                 {0.61f, 0.15f, 0.69f, 1.0f}};
    return s;
}

ParticleSettings ParticlePresets::Trail(const glm::vec4& colour) {
    ParticleSettings s;
    s.burstCount = 0;
    s.rate = 30.0f;
    // With duration left at 0, Play emits a stream only if loop is set.
    s.loop = true;
    s.speedMin = 0.0f;
    s.speedMax = 0.1f;
    s.spreadDegrees = 180.0f;
    s.gravity = glm::vec3(0.0f);
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.45f;
    s.sizeStart = 0.3f;
    s.sizeEnd = 0.0f;
    s.colourOverLife = {{0.0f, colour}, {1.0f, Faded(colour)}};
    return s;
}

// Times, drag and spin stay, so paths keep their shape and pace. Size jitter already multiplies
// the scaled size; scaling it too would apply factor twice.
ParticleSettings ParticlePresets::Scaled(ParticleSettings look, float factor) {
    look.radius *= factor;
    look.speedMin *= factor;
    look.speedMax *= factor;
    look.gravity *= factor;
    look.sizeStart *= factor;
    look.sizeEnd *= factor;
    return look;
}

}  // namespace eng
