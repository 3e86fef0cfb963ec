#pragma once
#include <cstddef>
#include <set>
#include <utility>

namespace eng {

class Collider;
class Engine;

// Tells objects when a collider enters a trigger: after each frame's updates, every pair of an
// enabled trigger and another enabled collider (on another object) that newly overlap gets
// OnTriggerEnter on both objects' components, once, until the pair has been apart again. The
// trigger's object is told first.
class TriggerSystem {
public:
    void Process(Engine& engine);
    // Number of trigger pairs that overlap now.
    size_t TouchingCount() const { return touching.size(); }

private:
    // Pairs by the creation numbers of their colliders, lower first: never dangling.
    std::set<std::pair<long long, long long>> touching;
};

}  // namespace eng
