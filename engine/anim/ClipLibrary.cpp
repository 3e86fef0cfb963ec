/*
 * Builds ready-made animation clips out of small formulas instead of stored keyframes. A factory
 * captures its parameters by value in a lambda that turns a clip time in seconds into a
 * PoseOffset, then passes it to Make with a length, a loop flag and the channels it drives. The
 * samplers keep no state between calls, so the result depends only on the time and the captured
 * values. Shared curves shape most of the motion, and looping movements are built so that the end
 * of a cycle meets its start.
 */
#include "engine/anim/ClipLibrary.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kTau = 6.28318530718f;

// 0 at the start and end of a cycle, 1 in its middle: a smooth bump.
float Bump(float t, float period) {
    // Half a period gives 1, and a quarter or three quarters gives 0.5.
    return 0.5f - 0.5f * std::cos(kTau * t / period);
}

float EaseInOut(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    // The slope is zero at both ends, so motion starts and stops softly; 0.25 gives about 0.156,
    // and 0.5 gives 0.5.
    return x * x * (3.0f - 2.0f * x);
}

glm::vec3 UnitAxis(glm::vec3 axis) {
    float length = glm::length(axis);
    // A zero axis falls back to z, as dividing by its length would give NaN angles.
    return length > 0.0f ? axis / length : glm::vec3(0, 0, 1);
}

// Returns a pointer to a non-const clip so that HammerSwing can still add its event before handing
// the clip out as const.
std::shared_ptr<AnimationClip> Make(const char* name, float duration, bool loop, int channels,
                                    AnimationClip::Sampler sampler) {
    return std::make_shared<AnimationClip>(name, std::max(duration, 1e-3f), loop, channels,
                                           std::move(sampler));
}
}  // namespace

ClipLibrary::Clip ClipLibrary::Still(float duration) {
    return Make("still", duration, true, kChannelNone, [](float) { return PoseOffset{}; });
}

ClipLibrary::Clip ClipLibrary::Idle(float amount, float period) {
    return Make("idle", period, true, kChannelScale, [=](float t) {
        PoseOffset p;
        float b = Bump(t, period) * amount;
        // The sides shrink by half of what the height gains, which keeps the volume nearly
        // constant: at b = 0.03 the scale is 0.985, 1.03, 0.985.
        p.scale = glm::vec3(1.0f - 0.5f * b, 1.0f + b, 1.0f - 0.5f * b);
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::Bob(float height, float period) {
    return Make("bob", period, true, kChannelPosition, [=](float t) {
        PoseOffset p;
        p.position.y = height * Bump(t, period);
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::Pop(float peak, float duration) {
    return Make("pop", duration, false, kChannelScale, [=](float t) {
        PoseOffset p;
        // Half a sine wave, so the scale is 1 at both ends and peak at duration / 2; a peak below
        // 1 dips instead of swelling.
        float s = 1.0f + (peak - 1.0f) * std::sin(3.14159265f * t / duration);
        p.scale = glm::vec3(s);
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::Appear(float duration) {
    return Make("appear", duration, false, kChannelScale, [=](float t) {
        // An out-back curve: reaches about 1.1 at two thirds of the way, then settles on 1.
        float x = t / duration - 1.0f;
        constexpr float kBack = 1.70158f;
        // x runs from -1 to 0, so the scale starts at 1 - 2.70158 + 1.70158 = 0 and ends at 1.
        float s = 1.0f + (kBack + 1.0f) * x * x * x + kBack * x * x;
        PoseOffset p;
        // Rounding near the start could give a tiny negative scale, which would mirror the object.
        p.scale = glm::vec3(std::max(s, 0.0f));
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::Vanish(float duration) {
    return Make("vanish", duration, false, kChannelScale, [=](float t) {
        float x = t / duration;
        // Both branches give 1.2 at x = 0.3, so there is no jump; at x = 0.65 the scale is back
        // down to 0.6.
        float s = x < 0.3f ? 1.0f + 0.2f * EaseInOut(x / 0.3f)
                           : 1.2f * (1.0f - EaseInOut((x - 0.3f) / 0.7f));
        PoseOffset p;
        p.scale = glm::vec3(s);
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::Pulse(float amount, float period) {
    return Make("pulse", period, true, kChannelScale, [=](float t) {
        PoseOffset p;
        p.scale = glm::vec3(1.0f + amount * Bump(t, period));
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::Wiggle(float degrees, float period, glm::vec3 axis,
                                      float shakeFraction) {
    glm::vec3 unit = UnitAxis(axis);
    // The lower bound keeps the divisor of t / shake above zero for a positive period, and the
    // upper one keeps the shake within the cycle.
    float shake = std::clamp(shakeFraction, 0.05f, 1.0f) * period;
    return Make("wiggle", period, true, kChannelRotation, [=](float t) {
        PoseOffset p;
        if (t < shake) {
            // Three swings that die away, zero at both ends of the shake.
            float x = t / shake;
            // At x = 1/12 the sine peaks and the fade is 11/12, so 12 degrees swings to 11.
            float angle = degrees * std::sin(3.0f * kTau * x) * (1.0f - x);
            p.eulerDegrees = unit * angle;
        }
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::WalkSway(float degrees, float bounce, float stepPeriod) {
    float cycle = 2.0f * stepPeriod;  // one step on each foot
    return Make("walk", cycle, true, kChannelPosition | kChannelRotation, [=](float t) {
        PoseOffset p;
        float sway = std::sin(kTau * t / cycle);
        p.eulerDegrees.z = degrees * sway;
        // The absolute value gives two bounces per sway cycle: with a step of 0.5 s they peak at
        // 0.25 s and 0.75 s, when the lean is greatest.
        p.position.y = bounce * std::fabs(sway);
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::HammerSwing(float degrees, float period, glm::vec3 axis) {
    glm::vec3 unit = UnitAxis(axis);
    constexpr float kLiftEnd = 0.6f;
    constexpr float kImpact = 0.85f;
    auto clip = Make("hammer", period, true, kChannelRotation, [=](float t) {
        float x = t / period;
        float lift = 0.0f;
        // Lift climbs to 1 by 0.6 of the cycle, falls to 0 by 0.85 and stays there, so the loop
        // restarts without a jump.
        if (x < kLiftEnd) {
            lift = EaseInOut(x / kLiftEnd);
        } else if (x < kImpact) {
            float y = (x - kLiftEnd) / (kImpact - kLiftEnd);
            // Halfway through the fall y = 0.5 and lift is still 0.75, which leaves the greatest
            // speed for the impact.
            lift = 1.0f - y * y;  // accelerates into the strike
        }
        PoseOffset p;
        p.eulerDegrees = unit * (-degrees * lift);
        return p;
    });
    // Uses the same constant as the pose, so the event falls on the moment lift reaches 0: 0.51 s
    // for a period of 0.6 s.
    clip->AddEvent(kImpact * period, "strike");
    return clip;
}

ClipLibrary::Clip ClipLibrary::Celebrate(float height, float period) {
    constexpr float kAir = 0.7f;  // share of the cycle in the air; the rest is the landing squash
    return Make("celebrate", period, true, kChannelPosition | kChannelRotation | kChannelScale,
                [=](float t) {
                    float x = t / period;
                    PoseOffset p;
                    if (x < kAir) {
                        float a = x / kAir;
                        // A parabola that is 0 at take-off and landing and reaches height at a =
                        // 0.5.
                        p.position.y = height * 4.0f * a * (1.0f - a);
                        p.eulerDegrees.y = 20.0f * std::sin(kTau * a);
                    } else {
                        // Zero at both ends of the landing, so it joins the hop smoothly; midway
                        // the height is 0.88 and the sides are 1.12.
                        float squash = 0.12f * std::sin(3.14159265f * (x - kAir) / (1.0f - kAir));
                        p.scale = glm::vec3(1.0f + squash, 1.0f - squash, 1.0f + squash);
                    }
                    return p;
                });
}

ClipLibrary::Clip ClipLibrary::Nod(float degrees, float period) {
    return Make("nod", period, true, kChannelRotation, [=](float t) {
        PoseOffset p;
        // Bump is not negative, so the head tips to one side of rest and returns, without swinging
        // past it.
        p.eulerDegrees.x = degrees * Bump(t, period);
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::Spin(float period, glm::vec3 axis) {
    glm::vec3 unit = UnitAxis(axis);
    return Make("spin", period, true, kChannelRotation, [=](float t) {
        PoseOffset p;
        // The cycle ends at 360 degrees, the same orientation as 0, so the wrap does not show.
        p.eulerDegrees = unit * (360.0f * t / period);
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::Move(const PoseOffset& from, const PoseOffset& to, float duration,
                                    int channels) {
    return Make("move", duration, false, channels, [=](float t) {
        // The clamp inside EaseInOut holds the clip at to for times past duration.
        float k = EaseInOut(t / duration);
        PoseOffset p;
        p.position = glm::mix(from.position, to.position, k);
        // Angles are blended per component, not along the shortest turn: 0 to 350 degrees goes the
        // long way round.
        p.eulerDegrees = glm::mix(from.eulerDegrees, to.eulerDegrees, k);
        p.scale = glm::mix(from.scale, to.scale, k);
        p.tint = glm::mix(from.tint, to.tint, k);
        return p;
    });
}

ClipLibrary::Clip ClipLibrary::Flash(const glm::vec4& from, const glm::vec4& to, float period) {
    return Make("flash", period, true, kChannelTint, [=](float t) {
        PoseOffset p;
        // Starts at from, reaches to at half the period and fades back, so the colour has no hard
        // switch.
        p.tint = glm::mix(from, to, Bump(t, period));
        return p;
    });
}

}  // namespace eng
