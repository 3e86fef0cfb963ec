#pragma once
#include "engine/physics/Ray.hpp"

#include <limits>

namespace eng {

class Engine;

// Queries against the colliders of the scene.
class Physics {
public:
    // The nearest collider the ray meets within maxDistance; false when none.
    static bool Raycast(const Engine& engine, const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace eng
