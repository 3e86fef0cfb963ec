/*
 * Maps a playback time into the clip before asking the sampler for a pose, and keeps the clip's
 * events sorted by time.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

AnimationClip::AnimationClip(std::string clipName, float clipDuration, bool loops, int clipChannels,
                             Sampler clipSampler)
    : name(std::move(clipName)),
      duration(clipDuration),
      loop(loops),
      channels(clipChannels),
      sampler(std::move(clipSampler)) {
    // The negated test also catches NaN, which compares false with 0.
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        throw std::invalid_argument("Animation clip '" + name + "' needs a positive duration");
    }
    if (!sampler) {
        throw std::invalid_argument("Animation clip '" + name + "' has no sampler");
    }
}

PoseOffset AnimationClip::Sample(float seconds) const {
    if (seconds >= 0.0f && seconds < duration) {
        return sampler(seconds);  // already within the clip: wrapping and clamping change nothing
    }
    float t = seconds;
    if (loop) {
        t = std::fmod(seconds, duration);
        // fmod keeps the sign of its first argument: with a duration of 1, -0.25 stays -0.25 and
        // becomes 0.75 here.
        if (t < 0.0f) {
            t += duration;
        }
    } else {
        t = std::clamp(seconds, 0.0f, duration);
    }
    return sampler(t);
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName) {
    if (!(time >= 0.0f && time <= duration)) {
        throw std::invalid_argument("Event '" + eventName + "' lies outside clip '" + name + "'");
    }
    Event e{time, std::move(eventName)};
    // upper_bound finds the place after events of equal time, so they keep the order in which they
    // were added.
    auto at = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float v, const Event& x) { return v < x.time; });
    events.insert(at, std::move(e));
    return *this;
}

}  // namespace eng
