#pragma once
#include "engine/physics/Ray.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {

// A box in world space: a centre and three half-edge vectors (a scaled, turned, possibly
// sheared parallelepiped, as a local box looks after its object's transform).
struct OrientedBox {
    glm::vec3 centre{0.0f};
    glm::vec3 halfAxes[3] = {{0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.5f}};

    // The local box (centre, full size) carried into world space by the matrix.
    static OrientedBox FromLocal(const glm::mat4& localToWorld, const glm::vec3& localCentre,
                                 const glm::vec3& localSize);

    // Half the extent of the world-aligned bounds on each axis.
    glm::vec3 AabbHalfExtents() const;
    // Distance along the ray to the first point inside the box (0 if the origin is inside),
    // or a negative value when the ray misses.
    float Raycast(const Ray& ray) const;
    // Whether the two boxes share any point (separating axis test).
    bool Overlaps(const OrientedBox& other) const;
    // The two halves of Overlaps, for a caller that tests many pairs: whether world-aligned
    // bounds (centres and AabbHalfExtents) lie apart, and the box test once they do not.
    static bool BoundsApart(const glm::vec3& centreA, const glm::vec3& halfA,
                            const glm::vec3& centreB, const glm::vec3& halfB);
    bool OverlapsWithinBounds(const OrientedBox& other) const;
};

}  // namespace eng
