#pragma once
#include "engine/anim/Particle.hpp"
#include "engine/anim/ParticleDraw.hpp"
#include "engine/anim/ParticleSettings.hpp"
#include "engine/scene/Component.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace eng {

class Engine;

// A particle effect on an object: bursts and streams of simple particles simulated on the CPU
// from the engine's frame time and its random generator for looks, handed to the renderer as a
// draw list. While no frames are shown none are born: the game never depends on particles.
class ParticleEffect : public Component {
public:
    static constexpr int kLayerWorld = 0;
    static constexpr int kLayerHud = 1;

    ParticleEffect() = default;
    explicit ParticleEffect(const ParticleSettings& look) : settings(look) {}

    ParticleSettings settings;
    // Plays whenever the object is shown (from the first update after it is enabled).
    bool playOnEnable = true;
    // Count real steps instead of scaled game time (HUD effects).
    bool useUnscaledTime = false;
    // Which pass draws it: the yard or the HUD canvas.
    int layer = kLayerWorld;

    // Starts a new emission cycle with its burst; particles already flying keep going.
    void Play();
    // Stops emitting; the particles in the air live out their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    // Emits count particles now, outside the emission cycle.
    void Emit(int count);
    // Played and not stopped, while it still emits or has particles alive.
    bool IsPlaying() const { return playing && (IsEmitting() || !particles.empty()); }
    bool IsEmitting() const;
    // Anything left to show: emitting or particles in the air.
    bool IsAlive() const { return IsEmitting() || !particles.empty(); }

    const std::vector<Particle>& Particles() const { return particles; }
    // Appends this effect's particles as the renderer draws them (world positions).
    void AppendDraws(std::vector<ParticleDraw>& out) const;
    // The draws of every active effect of a layer in the engine.
    static void GatherDraws(const Engine& engine, int layer, std::vector<ParticleDraw>& out);

    // Moves the simulation on by dt seconds; Update calls it with the frame time.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // One particle, from the effect's world rotation and position (or none, in local space).
    void Spawn(const glm::quat& turn, const glm::vec3& origin);
    glm::vec4 ColourAt(float lifeFraction) const;
    // Resting: the cycle's time since restClock.
    double RestedTime() const;

    std::vector<Particle> particles;
    float cycleTime = 0.0f;
    float rateCarry = 0.0f;
    bool playing = false;
    bool emitting = false;
    bool playPending = false;
    // Out of the frame loop while unseen with nothing in the air; its cycle counts from restClock.
    bool resting = false;
    double restClock = 0.0;
};

}  // namespace eng
