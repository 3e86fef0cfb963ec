#include "engine/anim/ParticleEffect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kTau = 6.28318530718f;
// At most this many particles of a continuous stream are born in one step (after a stall).
constexpr int kMaxStreamPerStep = 64;

// Any two axes at right angles to dir, for turning a cone around it.
void Basis(const glm::vec3& dir, glm::vec3& u, glm::vec3& v) {
    glm::vec3 helper = std::fabs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, dir));
    v = glm::cross(dir, u);
}
}  // namespace

void ParticleEffect::Play() {
    if (resting) {
        restClock = GetTime().Clock(useUnscaledTime);  // the new cycle counts from now
    }
    playPending = false;
    playing = true;
    emitting = true;
    cycleTime = 0.0f;
    rateCarry = 0.0f;
    Emit(settings.burstCount);
    // A lone burst has nothing more to emit; a stream or a repeating cycle goes on.
    bool streams = settings.rate > 0.0f && (settings.duration > 0.0f || settings.loop);
    bool repeats = settings.loop && settings.duration > 0.0f;
    emitting = streams || repeats;
}

void ParticleEffect::Stop(bool clear) {
    playPending = false;
    playing = false;
    emitting = false;
    if (clear) {
        particles.clear();
    }
}

void ParticleEffect::Emit(int count) {
    if (!GetEngine().presenting) {
        return;  // unseen, nothing is born (the effect's cycle still runs)
    }
    int room = std::max(settings.maxParticles, 0) - static_cast<int>(particles.size());
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    // Where the effect stands in the world, once for the whole batch.
    const bool world = settings.worldSpace;
    const glm::quat turn = world ? transform->Rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 origin = world ? transform->Position() : glm::vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        Spawn(turn, origin);
    }
}

void ParticleEffect::AppendDraws(std::vector<ParticleDraw>& out) const {
    for (const Particle& p : particles) {
        float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        ParticleDraw d;
        d.position = settings.worldSpace ? p.position : transform->TransformPoint(p.position);
        d.size =
            std::max(glm::mix(settings.sizeStart, settings.sizeEnd, life), 0.0f) * p.sizeFactor;
        d.rotationDegrees = p.rotationDegrees;
        d.colour = ColourAt(life) * p.tint;
        if (settings.coins) {
            // The spin turns the coin about its upright axis: its face narrows to its edge and
            // back. The rim is drawn first, the face inside it.
            d.round = true;
            d.squash = std::max(std::abs(std::cos(glm::radians(p.rotationDegrees))), 0.12f);
            d.rotationDegrees = 0.0f;
            ParticleDraw rim = d;
            rim.colour = glm::vec4(glm::vec3(d.colour) * 0.62f, d.colour.a);
            out.push_back(rim);
            d.size *= 0.78f;
            d.colour =
                glm::vec4(glm::min(glm::vec3(d.colour) * 1.08f, glm::vec3(1.0f)), d.colour.a);
        }
        out.push_back(d);
    }
}

void ParticleEffect::GatherDraws(const Engine& engine, int layer, std::vector<ParticleDraw>& out) {
    for (const auto& object : engine.Objects()) {
        if (!object->IsAlive() || !object->ActiveInHierarchy()) {
            continue;
        }
        object->ForEachComponent<const ParticleEffect>([&](const ParticleEffect* effect) {
            if (effect->layer == layer && effect->Enabled()) {
                effect->AppendDraws(out);
            }
        });
    }
}

void ParticleEffect::Simulate(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    if (playPending) {
        Play();
    }
    // Age and move the particles; the dead go (order is kept so draws do not flicker). Frames
    // no one sees have none: the effect only keeps its cycle, which the game may ask about.
    if (!GetEngine().presenting) {
        particles.clear();
    }
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    size_t alive = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            continue;
        }
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotationDegrees += p.spinDegrees * dt;
        if (alive != i) {
            particles[alive] = p;
        }
        ++alive;
    }
    particles.resize(alive);

    if (!emitting) {
        return;
    }
    const float before = cycleTime;
    cycleTime += dt;
    if (settings.rate > 0.0f) {
        // Only the part of this step inside the stream's window emits.
        float end = settings.duration > 0.0f ? settings.duration : cycleTime;
        float streamed = std::min(cycleTime, end) - std::min(before, end);
        rateCarry += settings.rate * streamed;
        int whole = static_cast<int>(rateCarry);
        rateCarry -= static_cast<float>(whole);
        Emit(std::min(whole, kMaxStreamPerStep));
    }
    if (settings.duration > 0.0f && cycleTime >= settings.duration) {
        if (settings.loop) {
            cycleTime = std::fmod(cycleTime, settings.duration);
            Emit(settings.burstCount);
        } else {
            emitting = false;
        }
    }
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) {
        playPending = true;  // on the next update, once the builder has set the look
    }
}

void ParticleEffect::OnDisable() {
    Stop(true);
}

void ParticleEffect::Update() {
    const Time& time = GetTime();
    const float dt = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    if (resting) {
        // Back in the loop: the unseen frames before this one move the cycle on at once.
        const bool stillEmitting = IsEmitting();
        const double rested = std::max(RestedTime() - dt, 0.0);
        resting = false;
        emitting = stillEmitting;
        if (emitting && settings.duration > 0.0f) {
            cycleTime = static_cast<float>(std::fmod(cycleTime + rested, settings.duration));
        } else if (emitting) {
            cycleTime += static_cast<float>(rested);
        }
    }
    Simulate(dt);
    if (!GetEngine().presenting && particles.empty() && !playPending) {
        // Unseen, nothing is born: only the cycle's clock would run, and it can be read off.
        resting = true;
        restClock = GetTime().Clock(useUnscaledTime);
        RestWhileUnseen();
    }
}

double ParticleEffect::RestedTime() const {
    return resting ? std::max(GetTime().Clock(useUnscaledTime) - restClock, 0.0) : 0.0;
}

bool ParticleEffect::IsEmitting() const {
    if (!resting || !emitting || settings.loop || !(settings.duration > 0.0f)) {
        return emitting;  // a loop or an endless stream emits until stopped
    }
    return static_cast<double>(cycleTime) + RestedTime() < settings.duration;
}

void ParticleEffect::Spawn(const glm::quat& turn, const glm::vec3& origin) {
    Random& random = GetEffectsRandom();
    const ParticleSettings& s = settings;

    Particle p;
    if (s.radius > 0.0f) {
        // A point in the ball: a random direction at a distance that fills it evenly.
        float z = random.Range(-1.0f, 1.0f);
        float a = random.Range(0.0f, kTau);
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        float d = s.radius * std::cbrt(random.Value());
        p.position = origin + turn * (glm::vec3(r * std::cos(a), r * std::sin(a), z) * d);
    } else {
        p.position = origin;
    }

    glm::vec3 axis =
        glm::length(s.direction) > 0.0f ? glm::normalize(s.direction) : glm::vec3(0, 1, 0);
    // Uniform over the cone's cap: cos of the angle from the axis spread evenly.
    float spread = glm::radians(std::clamp(s.spreadDegrees, 0.0f, 180.0f));
    float cosAngle = 1.0f - random.Value() * (1.0f - std::cos(spread));
    float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
    float around = random.Range(0.0f, kTau);
    glm::vec3 u;
    glm::vec3 v;
    Basis(axis, u, v);
    glm::vec3 dir = axis * cosAngle + (u * std::cos(around) + v * std::sin(around)) * sinAngle;
    p.velocity = turn * dir * random.Range(s.speedMin, s.speedMax);

    p.lifetime = std::max(random.Range(s.lifetimeMin, s.lifetimeMax), 1e-3f);
    p.sizeFactor = random.Range(s.sizeJitterMin, s.sizeJitterMax);
    p.spinDegrees = random.Range(s.spinMin, s.spinMax);
    p.rotationDegrees = s.spinMax > s.spinMin ? random.Range(0.0f, 360.0f) : 0.0f;
    if (!s.palette.empty()) {
        p.tint =
            s.palette[static_cast<size_t>(random.Range(0, static_cast<int>(s.palette.size())))];
    }
    particles.push_back(p);
}

glm::vec4 ParticleEffect::ColourAt(float lifeFraction) const {
    const auto& keys = settings.colourOverLife;
    if (keys.empty()) {
        return glm::vec4(1.0f);
    }
    if (lifeFraction <= keys.front().at) {
        return keys.front().colour;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (lifeFraction <= keys[i].at) {
            float span = keys[i].at - keys[i - 1].at;
            float k = span > 0.0f ? (lifeFraction - keys[i - 1].at) / span : 1.0f;
            return glm::mix(keys[i - 1].colour, keys[i].colour, k);
        }
    }
    return keys.back().colour;
}

}  // namespace eng
