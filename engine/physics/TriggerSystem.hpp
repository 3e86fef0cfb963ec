#pragma once
#include "engine/physics/OrientedBox.hpp"

#include <glm/vec3.hpp>

#include <cstddef>
#include <utility>
#include <vector>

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
    using Key = std::pair<long long, long long>;
    // Tests colliders i and j (i < j), noting the pair when it overlaps.
    void TestPair(size_t i, size_t j);

    // Pairs by the creation numbers of their colliders, lower first (never dangling), sorted.
    std::vector<Key> touching;
    // Scratch of one pass, kept so a frame allocates nothing.
    std::vector<Collider*> colliders;
    std::vector<size_t> triggerIndices;
    std::vector<OrientedBox> boxes;
    std::vector<glm::vec3> bounds;  // half extents of each box's world-aligned bounds
    std::vector<Key> now;
    std::vector<std::pair<Collider*, Collider*>> entered;
};

}  // namespace eng
