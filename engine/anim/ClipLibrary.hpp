#pragma once
#include "engine/anim/AnimationClip.hpp"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace eng {

// The stock code-defined clips the yard's figures and HUD use. Every looping clip starts and
// ends at the rest pose, so switching states never jumps. Turns are meant about the x, y or z
// axis (offsets are Euler angles).
class ClipLibrary {
public:
    using Clip = std::shared_ptr<const AnimationClip>;

    // No movement at all: the rest pose.
    static Clip Still(float duration = 1.0f);
    // A slow breathing scale, for figures standing by.
    static Clip Idle(float amount = 0.03f, float period = 2.0f);
    // Rises by height and comes back down, over and over.
    static Clip Bob(float height = 0.15f, float period = 1.0f);
    // Once: swells to peak times its size and settles back.
    static Clip Pop(float peak = 1.25f, float duration = 0.3f);
    // Once: grows from nothing with a small overshoot.
    static Clip Appear(float duration = 0.4f);
    // Once: swells a little, then shrinks to nothing and stays hidden.
    static Clip Vanish(float duration = 0.5f);
    // A steady heartbeat of the scale.
    static Clip Pulse(float amount = 0.08f, float period = 0.8f);
    // A quick shake about an axis for the first shakeFraction of every period, then a rest.
    static Clip Wiggle(float degrees = 12.0f, float period = 1.2f, glm::vec3 axis = {0, 0, 1},
                       float shakeFraction = 0.5f);
    // A walker's roll from foot to foot with a small bounce on every step.
    static Clip WalkSway(float degrees = 6.0f, float bounce = 0.05f, float stepPeriod = 0.5f);
    // A hammer lifted slowly and brought down fast about an axis; raises the event "strike"
    // at each impact.
    static Clip HammerSwing(float degrees = 70.0f, float period = 0.6f, glm::vec3 axis = {1, 0, 0});
    // Hops of the given height with a squash on landing and a turn of the body, in a loop.
    static Clip Celebrate(float height = 0.5f, float period = 0.8f);
    // A small nod about the x axis, as a figure that talks or checks something.
    static Clip Nod(float degrees = 8.0f, float period = 0.7f);
    // Turns steadily about an axis, one full turn per period.
    static Clip Spin(float period = 2.0f, glm::vec3 axis = {0, 1, 0});
    // Once: moves from one offset to another with an ease in and out, and holds there
    // (a gate going up or down).
    static Clip Move(const PoseOffset& from, const PoseOffset& to, float duration,
                     int channels = kChannelPosition | kChannelRotation);
    // Blinks the tint between two colours.
    static Clip Flash(const glm::vec4& from, const glm::vec4& to, float period = 0.8f);
};

}  // namespace eng
