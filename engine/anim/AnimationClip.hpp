#pragma once
#include "engine/anim/PoseOffset.hpp"

#include <functional>
#include <string>
#include <vector>

namespace eng {

// A code-defined animation: a function of time giving the pose offset, a length, looping or
// played once, and named events at set times (a hammer's strike).
class AnimationClip {
public:
    using Sampler = std::function<PoseOffset(float seconds)>;

    // A moment of the clip that the animator reports to its listener when playback passes it.
    struct Event {
        float time = 0.0f;
        std::string name;
    };

    // channels is a mask of AnimChannel values: the parts of the pose the sampler drives.
    // Throws std::invalid_argument on a duration that is not positive.
    AnimationClip(std::string name, float duration, bool loop, int channels, Sampler sampler);

    const std::string& Name() const { return name; }
    float Duration() const { return duration; }
    bool Loops() const { return loop; }
    int Channels() const { return channels; }
    // The offset at a time in seconds: wrapped into the clip when it loops, held at the end
    // (or the start, for negative times) when it plays once.
    PoseOffset Sample(float seconds) const;

    // Adds an event at a time within [0, duration]; keeps the events in time order.
    AnimationClip& AddEvent(float time, std::string eventName);
    const std::vector<Event>& Events() const { return events; }

private:
    std::string name;
    float duration;
    bool loop;
    int channels;
    Sampler sampler;
    std::vector<Event> events;
};

}  // namespace eng
