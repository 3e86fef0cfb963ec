#pragma once
#include <glm/vec3.hpp>

namespace eng {

class Collider;

// A half-line in world space; the direction need not be of unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Where a ray met a collider: distance along the ray in world units.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

}  // namespace eng
